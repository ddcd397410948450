/*
 * Edits the single record of the open firm on five pages and writes it back together with the
 * firm's name in the configuration. The pages are bound through ui to m_firma, so the entries
 * collect there and nothing reaches the database before ulozit(). That method runs check() first,
 * then both writes in one nested save, and finally reopens the firm and its period so that the
 * rest of the program works with the new values. Choosing a bank account is the one entry that
 * changes other fields, through takeBankSeries().
 */
#include "programy/firms/firma_edit.h"

#include "core/firm_creation.h"
#include "core/open_firm.h"
#include "programy/firms/administrator.h"
#include "programy/firms/vat_status.h"
#include "programy/framework/lookups.h"
#include "programy/framework/picture_field.h"
#include "programy/framework/saving.h"
#include "programy/framework/workspace.h"
#include "schema/tables.h"

namespace zepo {

// The record with key "1" must exist, because value() throws on an empty result. m_firma has to be
// declared before ui in the class, since ui is constructed with a reference to it.
FirmaEdit::FirmaEdit(const Opening& opening)
    : Editace(opening), m_firma(db().find(t::firma, "1").value()), ui(*this, m_firma)
{
    setWindowTitle("Nastavení firmy");
    setHelpId(131);
    // An empty value gets the first of the two shapes offered on the accounting page. This changes
    // only the record in memory and is stored if the user saves.
    if (m_firma[f::countkonto].isEmpty())
        m_firma.set(f::countkonto, "999 99");

    setBody(column({
        heading(bookkeeping()),
        pages({
            {"&Nacionále", "Obecné údaje", identityPage()},
            {"&Doplňující údaje", "Kontaktní údaje", contactsPage()},
            {"Úč&tování", "Nastavení účtování o DPH", accountingPage()},
            {"&Období", "Povolené období účtování", periodPage()},
            {"&Logo", "Logo se tiskne na vydávaných dokladech", logoPage()},
        }),
    }));
}

// The non-profit flag is consulted for double entry alone; tax records get their heading whatever
// the flag says.
QString FirmaEdit::bookkeeping() const
{
    if (!context().isDoubleEntry())
        return "Daňová evidence";
    return m_firma[f::neziskova] ? "Podvojné účetnictví - nezisková organizace" : "Podvojné účetnictví";
}

QWidget& FirmaEdit::identityPage()
{
    const QString registration = "Údaj o zápisu v obch.registru / živnost.úřadě";
    return fields({
        {"Název", ui.text(f::firma_nazev).wide().tip("Název firmy")},
        {ui.text(f::podnikatel).wide().tip("Název firmy - podnikatel")},
        {"Ulice", ui.text(f::adresa).chars(30).wide().tip("Ulice (část obce)"), "č.",
         ui.text(f::cislo_text).chars(14).tip("Číslo popisné / orientační")},
        {"PSČ / Město", ui.text(f::psc).picture("999 99").tip("PSČ"),
         ui.text(f::mesto).chars(30).wide().tip("Město")},
        {"IČO", ui.say(f::ico).tip("Identifikační číslo organizace"), "DIČ",
         ui.text(f::dic).chars(14).tip("Daňové identifikační číslo")},
        {"Údaj o zápisu", ui.text(f::zapis1).wide().tip(registration)},
        {ui.text(f::zapis2).wide().tip(registration)},
        {"Stát / Měna", ui.pick(f::stat, lookups::staty).upper().tip("Zkratka státu"),
         ui.sayEntry(f::stat, lookups::staty, f::nazev_zeme).chars(28),
         ui.pick(f::mena, lookups::meny.with("firma")).upper().tip("Měna ve které firma účtuje")},
    });
}

QWidget& FirmaEdit::contactsPage()
{
    // The choices are the number series of module 'B'. The stored value is the code alone, while
    // the list shows code and description, and takeBankSeries() later finds the series by that
    // code.
    Choices accounts;
    for (const Record& series : db().select(t::druhdokladu, "modul = 'B' ORDER BY kod COLLATE czech"))
        accounts.push_back({series[f::kod], series[f::kod] + "   " + series[f::popis]});

    // The account number, bank code, bank name, specific symbol, IBAN and SWIFT are only displayed
    // here. Their values come from the chosen series, so they are maintained there and copied when
    // the choice changes.
    return fields({
        {"E-mail", ui.text(f::e_mail).wide().tip("e-mailová adresa")},
        {"Web", ui.text(f::web).wide().tip("Webové stránky")},
        {"Telefon", ui.text(f::telefon).chars(25).tip("Telefon"), "Fax",
         ui.text(f::fax).chars(14).tip("Fax")},
        {"Aktivní účet", ui.combo(f::aktivni, withEmpty(accounts))
                             .chars(25)
                             .onChange([this] { takeBankSeries(); })
                             .tip("Bankovní účet pro tisk na dokladech - zadává se v číselných řadách")},
        {"Číslo účtu", ui.say(f::cislo_uctu).tip("Číslo bankovního účtu"), "Kód banky",
         ui.say(f::kod_banky).picture("@LZ 9999").tip("Kód banky")},
        {"Peněžní ústav", ui.say(f::pen_ustav).chars(25).tip("Název peněžního ústavu"), "Specifický",
         ui.say(f::specificky).tip("Specifický symbol ")},
        {"IBAN", ui.say(f::iban).tip("IBAN"), "SWIFT", ui.say(f::swift).tip("SWIFT (BIC)")},
    });
}

// Tax records get the VAT controls alone. The clearing account and the shape of the analytic
// accounts are added for double entry.
QWidget& FirmaEdit::accountingPage()
{
    QWidget& vat = vatStatusControls(*this, ui, m_firma);
    if (!context().isDoubleEntry())
        return vat;
    return column({vat, fields({
                            {"účet interního zúčtování DPH při nákupu z EU",
                             ui.pick(f::proti_dph, lookups::osnova)
                                 .tip("Použije se jako protiúčet pro vnitřní přeúčtování DPH")},
                            {"Tvar analytiky účtů", ui.combo(f::countkonto, verbatim({"999 99", "999 999"}))
                                                        .tip("Počet číslic analytiky účtů")},
                        })});
}

QWidget& FirmaEdit::periodPage()
{
    // Both dates may stay empty, and check() compares them only when the end date is filled in.
    return column({
        fields({
            {"Povol účtování od", ui.date(f::povol_od).tip("Počáteční datum povoleného účtování")},
            {"Povol účtování do", ui.date(f::povol_do).tip("Poslední datum povoleného účtování")},
        }),
        note(
            "Program kontroluje datum dokladu proti otevřenému účetnímu roku. Zde můžete účtování ještě omezit na zadané "
            "rozmezí, například po podání daňového přiznání nebo přiznání k DPH.\n\n"
            "Nevyplněné datum znamená, že z této strany účtování omezeno není; „Povol účtování do“ tedy může zůstat prázdné.\n\n"
            "Doklady mimo toto rozmezí lze prohlížet, ale jejich změny nelze uložit."),
    });
}

QWidget& FirmaEdit::logoPage()
{
    // The PictureField object ends with this function; the page is built from the widgets it hands
    // out.
    const PictureField logo(*this, m_firma, f::logo,
                            {.name = "logo",
                             .importTip = "Vyberte obrázek pro logo",
                             .deleteTip = "Vymaže obrázek pro logo",
                             .exportTip = "Uloží obrázek loga na disk",
                             .importInstruction = "Importovat logo",
                             .unsupported = "Logo (obrázek) není v podporovaném formátu.",
                             .exportFilter = "Logo|*.%1",
                             .fileName = f::firma_nazev});
    QWidget& picture = logo.picture();
    picture.setToolTip("Logo se tiskne na vystavovaných dokladech");
    return column({
        label("Vyberte obrázek ve formátu BMP, JPG nebo GIF."),
        logo.buttons(),
        picture,
        note("Logo se tiskne na některých vystavovaných dokladech, např. faktura vydaná a pod.\n"
             "Obrázek načtete nebo zrušíte tlačítky pro výběr obrázku.\n\n"
             "Skutečný vzhled může být ovlivněn vlastnostmi a nastavením tiskárny."),
    });
}

// Copies the bank details from the chosen series into the firm. When no series matches, for
// example after the empty choice, a blank record takes its place and the copy clears the old
// details instead of leaving those of the previous account.
void FirmaEdit::takeBankSeries()
{
    const Record series = db().find(t::druhdokladu, "modul = 'B' AND kod = ?", m_firma[f::aktivni])
                              .value_or(Record(t::druhdokladu));
    // The bank's name is set separately because the series keeps it under another field, its
    // description.
    m_firma.copy(series, {f::cislo_uctu, f::kod_banky, f::specificky, f::iban, f::swift})
        .set(f::pen_ustav, series[f::popis]);
}

// Tests run from the user's right to the values, and the first failure ends the check, so one
// message is shown at a time. Failures in a value go through refuse() with the field concerned.
bool FirmaEdit::check()
{
    if (!administratorOnly(context(), "Nemůžete měnit data firmy", "Upravovat data firmy",
                           "může měnit data firmy"))
        return false;
    if (const auto error = firmNameFormError(m_firma[f::firma_nazev]))
        return refuse(f::firma_nazev, *error);
    // The range is tested only with a valid end date. From 5 March to 4 March is refused, while
    // the same day on both sides passes and leaves a single day open.
    if (m_firma[f::povol_do].isValid() && m_firma[f::povol_od] > m_firma[f::povol_do])
        return refuse(f::povol_od, inputError("Rozmezí povolení účtování je neplatné.",
                                              "Počáteční datum je větší než koncové datum."));
    // This test needs the configuration, so it comes after the checks that need only the record.
    // It is given the bookkeeping type and the folder name of the open firm along with the new
    // name.
    if (const auto error =
            firmNameTakenError(context(), m_firma[f::firma_nazev], context().oschook.typucetnictvi,
                               QDir(context().pathfirma).dirName()))
        return refuse(f::firma_nazev, *error);
    return true;
}

void FirmaEdit::ulozit()
{
    if (!check())
        return;
    // The name is trimmed on a copy, so the record behind the form stays as the user typed it if
    // the save fails.
    Record firma = m_firma;
    firma.set(f::firma_nazev, firma[f::firma_nazev].trimmed());
    // The firm's own write is the inner one: when it fails, the renaming is rolled back with it.
    const bool saved = ulozittabulky(context(), context().konfig(), [&] {
        // The configuration is renamed only when it has an entry for the open folder and the name
        // was changed. Other edits leave it untouched.
        Konfig konfig(context());
        if (const auto entry = konfig.firmAt(context().pathfirma); entry && firma.changed(f::firma_nazev))
            konfig.renameFirm(*entry, firma[f::firma_nazev]);
        db().update(firma);
    });
    // After a failed save the form stays open with its entries, and the firm isn't reopened.
    if (!saved)
        return;

    // The order counts: the firm is opened again from the stored record, then its period, then the
    // overviews are refreshed, and the form closes last.
    otevrifirmu(context());
    workspace().call("OtevriObdobi", {context().obdobirok});
    workspace().aktualizujPrehledy();
    zavrit();
}

} // namespace zepo
