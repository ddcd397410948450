#include "programy/firms/obdobi.h"

#include "core/context.h"
#include "programy/framework/binder.h"
#include "programy/framework/dialog_bands.h"
#include "programy/framework/icons.h"
#include "programy/framework/theme.h"
#include "programy/framework/workspace.h"

namespace zepo {

Obdobi::Obdobi(const Opening& opening)
    : Pform(opening, Kind::Modal), m_year(context().obdobirok), m_closingPeriod(context().ultimodatum)
{
    setWindowTitle("Účetní období");
    setHelpId(166);
    setWindowStyle({.closeBox = false, .resizable = false, .remembered = false, .characters = {64, 0}});

    const bool hasClosingPeriod = context().isDoubleEntry();
    QString info =
        "Vyberte účetní období ve kterém bude povoleno účtování. V ostatních obdobích je povoleno doklady jen prohlížet.";
    if (hasClosingPeriod)
        info += "\nUzávěrkové období se používá pro účtování uzávěrkových operací na konci účetního roku.";

    Binder ui(*this);
    QWidget& choice = fields({{
        "Rok",
        ui.spinner(m_year, 0, 9999)
            .named("obdobirok")
            .tip("Účetní období")
            .status("Účetní období ve kterém bude povoleno účtování"),
        ui.check(m_closingPeriod, "Uzávěrkové období")
            .named("ultimodatum")
            .tip("Období pro uzávěrkové operace (mezi 31.12 a 1.1)")
            .status(
                "Umožní účtování v tzv. uzávěrkovém období (Ultimo datum U31.12.) při přechodu do dalšího účetního období")
            .visibleWhen([hasClosingPeriod] { return hasClosingPeriod; }),
    }});
    auto& ok = ui.button("&OK", [this] { apply(); }).picture("ok");
    setContent(bands({headBand(icon("obdobi"), label("Účetní období"), {note(info)}),
                      band(Look::DialogMiddle, choice), buttonBand({stretch(), ok})}),
               false);
    setDefaultButton(ok);
}

void Obdobi::cancel()
{
    if (leaveControl())
        apply();
}

void Obdobi::apply()
{
    context().ultimodatum = m_closingPeriod;
    workspace().call("OtevriObdobi", {m_year});
    zavrit();
}

} // namespace zepo
