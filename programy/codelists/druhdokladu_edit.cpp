/*
 * Edits one number series, with fields that depend on the module letter in `modul`. The
 * constructor settles that letter first, then builds the lines from it, adding a second group for
 * a bank. On saving, check() runs the tests in order and write() leaves the storing to
 * storeSeries(). The module functions that decide whether an account is shown also decide whether
 * it is checked, so the two stay in step.
 */
#include "programy/codelists/druhdokladu_edit.h"

#include "core/checks.h"
#include "programy/codelists/number_series.h"
#include "programy/framework/lookups.h"
#include "programy/framework/workspace.h"
#include "schema/fields.h"
#include "schema/tables.h"

#include <QLabel>

namespace zepo {
namespace {

Message missing(const QString& text)
{
    return inputError(text, "Nutný údaj pro funkci programu.");
}

} // namespace

DruhDokladuEditace::DruhDokladuEditace(const Opening& opening) : RecordEditor(opening, t::druhdokladu, f::kod)
{
    setObjectName("DruhDokladuEditace");
    setWindowTitle(caption);
    setHelpId(topic);
    // Both starting numbers are set to 1 whatever the module, even though only cash shows the
    // second one.
    if (record.isNew())
        record.set(f::modul, arguments()[2].as<QString>()).set(f::cislovat_p, 1).set(f::cislovat_v, 1);
    // Without a module there is no telling which fields to build, so the constructor ends before
    // it makes any.
    if (record[f::modul].isEmpty()) {
        zavrit();
        return;
    }

    // Each module has other fields, so no one size is worth keeping.
    setWindowStyle({.resizable = false, .remembered = false});
    // The same lines serve both layouts: a bank sets them in a group beside its connection
    // details, any other module uses them as the whole body.
    QWidget& series = fields(seriesLines());
    setBody(isBank() ? row({group("Číselná řada", series), group("Bankovní spojení", fields(bankLines()))})
                     : series);
}

std::vector<Items> DruhDokladuEditace::seriesLines()
{
    const QString modul = record[f::modul];
    const auto start = [this](const Field<qint64>& field) -> QWidget& {
        return ui.number(field).picture("99999").tip("Počáteční číslo účtování v roce");
    };
    std::vector<Items> lines{
        {"Kód dokladu", ui.text(f::kod).upper().tip("Kód číselné řady")},
        {isBank() ? "Název banky" : "Popis", ui.text(f::popis).tip("Popis číselné řady")},
    };
    if (seriesHasAccount(context(), modul))
        lines.push_back({"Číslo účtu", ui.pick(f::ucet, lookups::osnova).musibyt().tip("Účet číselné řady")});
    // The currency can be chosen while the series is new and is locked afterwards.
    if (seriesHasCurrency(context(), modul))
        lines.push_back({"Měna", ui.pick(f::mena, lookups::meny).tip("Měna dokladu").enabledWhen([this] {
                             return record.isNew();
                         })});
    lines.push_back({ui.check(f::uzavreno, "Uzavřeno").tip("Filtr uzavřeno")});
    lines.push_back({heading("Automaticky číslovat")});
    // Cash numbers its receipts and expenses separately, from `cislovat_p` and `cislovat_v`. Other
    // modules have a single run, which starts at `cislovat_p`, so that field serves both cases.
    lines.push_back({modul == u"P" ? "Příjmové doklady od" : "od", start(f::cislovat_p)});
    if (modul == u"P")
        lines.push_back({"Výdajové doklady od", start(f::cislovat_v)});
    return lines;
}

std::vector<Items> DruhDokladuEditace::bankLines()
{
    return {
        {"Číslo účtu", ui.text(f::cislo_uctu).tip("Číslo bankovního účtu")},
        {"Kód banky", ui.pick(f::kod_banky, lookups::banky).tip("Kód banky")},
        {"Specifický", ui.text(f::specificky).tip("Specifický symbol bankovního účtu")},
        {"SWIFT (BIC)", ui.text(f::swift).upper().tip("SWIFT (BIC) kód banky")},
        {"IBAN", ui.text(f::iban).upper().tip(
                     "Formát IBAN (pouze pro operace zahraničního platebně zúčtovacího styku)")},
    };
}

bool DruhDokladuEditace::isBank() const
{
    return record[f::modul] == u"B";
}

bool DruhDokladuEditace::check()
{
    // The first refusal ends the chain, so one objection is shown at a time. Uniqueness is tested
    // only on a code that is filled in and free of "_".
    return checkCode() && require(f::popis, "Není zadán popis.") && requireUniqueCode(f::kod)
           && checkAccount() && checkBank();
}

bool DruhDokladuEditace::checkCode()
{
    // The year-end closing writes its documents under the code "_".
    if (record[f::kod].contains('_'))
        return refuse(f::kod, inputError("Kód dokladu nesmí obsahovat znak '_' (podtržítko).",
                                         "Základní údaj nutný pro funkci programu."));
    // An empty code contains no underscore and so passes the test above; it is caught here.
    return require(f::kod, "Není zadán kód druhu dokladu (číselná řada).");
}

bool DruhDokladuEditace::checkAccount()
{
    // Such a module has no account field on the form, so an objection would leave the user nothing
    // to correct.
    if (!seriesHasAccount(context(), record[f::modul]))
        return true;
    if (record[f::ucet].isEmpty())
        return refuse(f::ucet, missing("Není zadán účet pro doklad."));
    // An account that is filled in must also pass kontUcet(); if it does not, the cursor goes back
    // to the field and the save stops.
    if (kontUcet(context(), record[f::ucet]))
        return true;
    focusField(f::ucet);
    return false;
}

bool DruhDokladuEditace::checkBank()
{
    // This applies to banks alone, as other modules do not show the field.
    if (isBank() && record[f::cislo_uctu].isEmpty())
        return refuse(f::cislo_uctu, missing("Není zadáno číslo účtu."));
    // The firm's settings would write their older copy of the account back.
    if (!workspace().findForm("firma_edit") || !isActiveBankSeries(db(), record))
        return true;
    messagebox(inputError(
        "Nelze změnit kód dokladu.",
        "Nemůžete měnit kód druhu bankovního dokladu když máte otevřen formulář 'Nastavení firmy'."));
    return false;
}

void DruhDokladuEditace::write(Record& series)
{
    storeSeries(db(), series);
}

} // namespace zepo
