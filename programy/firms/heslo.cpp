#include "programy/firms/heslo.h"

#include "core/konfig.h"
#include "platform/password.h"
#include "programy/framework/binder.h"
#include "programy/framework/dialog_bands.h"
#include "programy/framework/icons.h"
#include "programy/framework/theme.h"

namespace zepo {

constexpr int attempts = 3;

Heslo::Heslo(const Opening& opening) : Pform(opening, Kind::Modal)
{
    setWindowTitle("Přihlášení");
    setHelpId(138);
    setWindowStyle({.closeBox = false, .resizable = false, .remembered = false});
    setRightClickMenu({});
    setNavratovykod(1);

    Binder ui(*this);
    auto& password =
        ui.text(m_password).password().limit(18).chars(22).named("heslo").tip("Zadejte svoje heslo");
    auto& ok = ui.button("&OK", [this] { submit(); }).picture("ok");
    setLook(&ok, Look::Primary);
    QWidget& boxes = fields({
        {"Uživatel",
         ui.text(m_id).upper().limit(20).chars(22).named("uzivatel").tip("Zadejte svoje přihlašovací jméno")},
        {"Heslo", password},
    });
    setContent(bands({headBand(icon("heslo"), label("Přihlaste se do programu"), {boxes}),
                      buttonBand({stretch(), ok})}),
               false);
    // Enter goes from the id to the password, and submits only from there.
    connect(&password, &QLineEdit::returnPressed, &ok, &QAbstractButton::click, Qt::QueuedConnection);
}

void Heslo::cancel()
{
    if (leaveControl())
        submit();
}

void Heslo::submit()
{
    const auto user = Konfig(context()).findUser(m_id.trimmed());
    if (user && edheslo::verify(m_password, user->passwordHash)) {
        context().oschook.iduser = user->id;
        closeWith(0);
    } else if (++m_failures < attempts) {
        messagebox(inputError("Neplatné ID uživatele nebo heslo !"));
        m_id.clear();
        m_password.clear();
        refresh();
        focusFirst();
    } else {
        messagebox(inputError("Bohužel ID uživatele nebo heslo opět nesouhlasí!\nProgram bude ukončen."));
        zavrit();
    }
}

} // namespace zepo
