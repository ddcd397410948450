/*
 * Shows the list of business partners and doubles as the pick list from which another form chooses
 * one. `partners` describes the list, its columns and its editor; `Adresar` hands that to
 * `Ciselnik` and adds links, contact commands and a page of the partner's documents. Opened as a
 * pick list, it takes a typed name and a restriction as arguments, and these decide the filter and
 * how a new partner starts. Printing and deletion run the base class first and then add to its
 * result.
 */
#include "core/context.h"
#include "core/event_log.h"
#include "platform/database.h"
#include "platform/text.h"
#include "programy/addressbook/forms.h"
#include "programy/addressbook/padresar.h"
#include "programy/addressbook/partner_documents_page.h"
#include "programy/framework/ciselnik.h"
#include "programy/framework/filter_grid.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/grid_header.h"
#include "programy/framework/partner_contact.h"
#include "schema/tables.h"

namespace zepo {
namespace {

// The name column carries the sort order, and `standOnTyped` seeks the typed beginning in that
// same column. The e-mail column takes up the width left over.
GridColumns partnerColumns()
{
    return {
        markColumn(),
        col(f::firma_nazev, "Firma", 28).tip("Název firmy").sorted(),
        col(f::firma2, "Firma 2", 24).tip("Doplňující název firmy").hidden(),
        col(f::adresa, "Adresa", 17).tip("Adresa firmy"),
        col(f::psc, "PSČ", 6).hidden(),
        col(f::mesto, "Město", 16).tip("Město sídla firmy"),
        col(f::stat, "Stát", 4).tip("Stát sídla firmy").hidden(),
        col(f::ico, "IČO", 9).tip("IČO firmy"),
        col(f::dic, "DIČ", 12).tip("DIČ firmy"),
        col(f::kontakt, "Kontakt", 20).tip("Kontaktní osoba ve firmě").hidden(),
        col(f::ucet, "Číslo účtu", 18).tip("Bankovní účet"),
        col(f::telefon, "Telefon", 14).tip("Telefonní spojení").hidden(),
        col(f::fax, "Fax", 14).tip("Faxové spojení").hidden(),
        col(f::e_mail, "e-mail", 28).tip("e-mailová adresa").stretch(),
        col(f::web, "Web", 24).tip("Webové stránky").hidden(),
        col(f::skupina1, "Skupina 1", 8).hidden(),
        col(f::skupina2, "Skupina 2", 8).hidden(),
        col(f::mena, "Měna", 4).hidden(),
        col(f::prijemce1, "Příjemce 1", 20).hidden(),
        col(f::prijemce2, "Příjemce 2", 20).hidden(),
        col(f::kon_prij1, "Kon.příjemce 1", 20).tip("Konečný příjemce 1").hidden(),
        col(f::kon_prij2, "Kon.příjemce 2", 20).tip("Konečný příjemce 2").hidden(),
        col(f::doprava1, "Způsob dodávky 1", 20).hidden(),
        col(f::doprava2, "Způsob dodávky 2", 20).hidden(),
        col(f::fa_vydane, "Fa.vydané", 14).tip("Faktury vydané").status("Součet faktur vydaných").hidden(),
        col(f::fa_prijate, "Fa.přijaté", 14)
            .tip("Faktury přijaté")
            .status("Součet faktur přijatých")
            .hidden(),
        col(f::saldo_partnera, "Saldo", 14)
            .tip("Neuhrazené saldo")
            .status("Neuhrazené saldo z faktur vydaných a přijatých")
            .hidden(),
        col(f::poznamka, "Poznámka", 30).hidden(),
    };
}

// Rows are read from the view `padresar()`, while the table named for the records is `t::adresar`.
// The editor is given by name, which must equal the one `registerAdresarEdit` uses.
CodeList partners()
{
    return {
        .list = {.caption = "Adresář odběratelů a dodavatelů",
                 .helpId = 101,
                 .view = padresar(),
                 .key = f::cislo,
                 .columns = partnerColumns(),
                 .filter = shippedFilter("adresar"),
                 .pageTip = "Přehled odběratelů/dodavatelů podle výběru",
                 .afterDeletingLast = Grid::Step::First},
        .table = t::adresar,
        .editor = "adresar_edit",
        .title = f::firma_nazev,
    };
}

// A five-character postcode of a partner in CZ or SK gets a space after the third character, so
// 11000 prints as 110 00. One stored with its space has six characters and stays as it is, as do
// the postcodes of other countries.
QString printedPostcode(const Record& partner)
{
    QString psc = partner[f::psc];
    const bool czechStyle = QStringList{"", "CZ", "SK"}.contains(partner[f::stat]) && psc.size() == 5;
    return czechStyle ? psc.insert(3, u' ') : psc;
}

/// As a pick list it is called with the typed name and maybe with "Odberatel" or "Dodavatel".
class Adresar : public Ciselnik {
public:
    // Links and contact commands are offered in both uses of the form; what follows the
    // `isPickList` test applies to picking alone. The contact commands take the current row
    // through a function, so they act on the row that is current when they are run.
    explicit Adresar(const Opening& opening) : Ciselnik(opening, partners()), m_documents(*this)
    {
        offerLinks("A");
        offerPartnerContact(
            *this, [this] { return current(); }, [this] { return hasRows(); });
        if (!isPickList())
            return;
        // As wide as its columns, as far as the workspace has room, so that the account and the e-mail of a
        // partner are seen when one is chosen. The spare characters are the frame and the scroll bar.
        const int zero = grid().fontMetrics().horizontalAdvance(u'0');
        WindowStyle style = windowStyle();
        // The division rounds up, so that no column loses a part of a character: 1001 pixels at 8
        // per digit make 126 characters, and 132 with the spare ones. A window that is already
        // wider keeps its width.
        style.characters.setWidth(
            std::max(style.characters.width(), (grid().header().naturalWidth() + zero - 1) / zero + 6));
        setWindowStyle(style);
        offer(Command::tcmdvybrat, [this] { tcmdvybrat(); }).when([this] { return hasRows(); });
        const QString restriction = arguments()[1].as<QString>();
        narrowToPick(trimRight(arguments()[0].as<QString>()), restriction);
        // A partner made for an invoice is made as what the invoice needs, so that it can be saved at once.
        if (restriction == u"Odberatel" || restriction == u"Dodavatel")
            offerOnList(Command::tcmdnew, [this, restriction] {
                // The order of the arguments is fixed by the editor, which reads the restriction
                // from index 2. The empty number holds the place of the key, as a new partner has
                // none yet.
                callEditor("adresar_edit", {"N", Value::empty(FieldType::Integer), restriction});
            });
    }

    PrintData printData() override
    {
        PrintData data = Ciselnik::printData();
        // The spaced postcode goes into the print data under a field of its own, so the stored
        // `psc` stays beside it unchanged.
        for (Record& partner : data.list)
            partner.put(Field<QString>("smerovaci"), printedPostcode(partner));
        data.tables["Polozky"] = m_documents.documents();
        return data;
    }

private:
    /// The filter never hides the partner that was named, and a name typed in part is sought among all.
    void narrowToPick(const QString& typed, const QString& restriction)
    {
        // Only a full name finds a record here; a name typed in part gives nothing, and the tests
        // below then leave the kind filter alone.
        const std::optional<Record> named = db().find(t::adresar, "firma = ?", typed);
        // A closed partner could be hidden by this filter, so the condition is cleared when that
        // partner was named.
        if (named && (*named)[f::uzavreno])
            filter().setValue("Uzavřeno", {});
        // The kind filter is set when nothing was typed, or when the named partner is of that
        // kind. If a customer is wanted but the name belongs to a card marked only as a supplier,
        // the filter is not narrowed and the card can still be found.
        const auto suits = [&](const Field<bool>& kind) {
            return typed.isEmpty() || (named && (*named)[kind]);
        };
        if (restriction == u"Odberatel" && suits(f::je_odberatel))
            filter().setValue("Druh adresy", "Odběratel");
        if (restriction == u"Dodavatel" && suits(f::je_dodavatel))
            filter().setValue("Druh adresy", "Dodavatel");
    }

    void standOnTyped(const Value& typed) override
    {
        grid().locateBeginning(f::firma_nazev, trimRight(typed.as<QString>()));
    }
    QString choiceText(const Record& row) const override { return row[f::firma_nazev]; }

    Message deleteQuestion(const Record& partner) const override
    {
        QStringList lines{partner[f::firma_nazev], partner[f::firma2]};
        // A partner without a second name would otherwise leave a blank line in the footer.
        lines.removeAll(QString());
        // The separator belongs to the street, so a card with no street shows the city alone and
        // no leading comma. With both, the last line reads like "Dlouhá 5,  Praha".
        const QString street = partner[f::adresa].isEmpty() ? QString() : partner[f::adresa] + ",  ";
        Message message = Ciselnik::deleteQuestion(partner);
        message.text = "Opravdu vymazat kartu odběratele/dodavatele ?";
        message.expanded =
            "Vymazat kartu odběratele/dodavatele lze jen, pokud na ni není zaúčtován žádný doklad. Program provede kontrolu a pokud nalezne zaúčtovaný doklad s tímto odběratelem/dodavatelem ohlásí chybu.";
        message.footer = lines.join('\n') + '\n' + street + partner[f::mesto];
        return message;
    }

    void remove(const Record& partner) override
    {
        // The deletion comes first: if it throws, for instance because the card is in use, no
        // event claims that the partner was deleted.
        Ciselnik::remove(partner);
        logEvent(context(), "A", EventType::Deleted, partner[f::firma_nazev]);
    }

    PartnerDocumentsPage m_documents;
};

} // namespace

void registerAdresar(FormRegistry& registry)
{
    registry.add<Adresar>("adresar");
}

} // namespace zepo
