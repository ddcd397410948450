/*
 * Builds grid columns that already fit the firm: each method sets caption, width, tip and number
 * picture, and many then ask the context whether the firm pays VAT, keeps double-entry books or
 * has open entries in a code list. The shared builders are `amount`, `converted`, `account` and
 * `forPayers`, on which the named columns rest. Settings are chained and a later one replaces an
 * earlier one, so a form can still change what it gets. The answers are taken when the column is
 * made; a list that is already open does not follow later changes to the firm's settings.
 */
#include "programy/documents/document_columns.h"

#include "core/context.h"
#include "core/pairing.h"
#include "core/vat.h"
#include "programy/documents/document_view.h"
#include "programy/framework/list_fields.h"
#include "programy/framework/lookups.h"

namespace zepo {
namespace {

constexpr int vatAccounts = 343;

} // namespace

GridColumn DocumentColumns::date(const QString& caption, const QString& tip) const
{
    // Both conditions are needed: without double-entry books, or for a head without `ultimo`, the
    // plain date of the kind is shown. The marked date is one character wider to hold its mark.
    const bool marked = m_context.isDoubleEntry() && m_kind.head->has(f::ultimo);
    return (marked ? col(f::udatum, caption, 11) : col(m_kind.date, caption, 10)).tip(tip).sorted();
}

GridColumn DocumentColumns::doklad() const
{
    return col(f::doklad, "Dokl", 4).tip("Číselná řada (druh dokladu)");
}

GridColumn DocumentColumns::cislo() const
{
    return col(f::cislo, "Číslo", 9).tip("Číslo dokladu").picture("999 99999").blankZero();
}

GridColumn DocumentColumns::partner(const QString& caption) const
{
    return col(partnerName(m_kind), caption, 24).stretch();
}

GridColumn DocumentColumns::variabilni() const
{
    return col(f::variabilni, "Variabilní", 11).tip("Variabilní symbol");
}

GridColumn DocumentColumns::splatnost() const
{
    return col(f::splatnost, "Splatnost", 10).tip("Datum splatnosti");
}

GridColumn DocumentColumns::zaplaceno() const
{
    return col(f::zaplaceno, "Zaplaceno", 10).tip("Datum zaplacení");
}

GridColumn DocumentColumns::zustatek() const
{
    return amount(f::zustatek, "Zůstatek");
}

GridColumn DocumentColumns::headAccount() const
{
    // The same field name as in `ucet()`. The grid decides whose account it is, so use this one
    // for heads and the other for rows.
    return account(f::ucet, "Účet", "Účet dokladu").hidden();
}

GridColumn DocumentColumns::mena() const
{
    // Starts hidden. `DocumentList` and `showCurrenciesOfRows` bring it out once a record in
    // another currency is listed.
    return col(f::mena, "Měna", 5).tip("Měna dokladu").hidden();
}

GridColumn DocumentColumns::kurz() const
{
    return col(f::kurz, "Kurs", 9).tip("Kurs měny").picture("999 999.9999").hidden();
}

GridColumn DocumentColumns::zustatekcz() const
{
    return converted(f::zustatekcz, "Zůstatek");
}

GridColumn DocumentColumns::vytisten() const
{
    return col(f::vytisten, "Příkaz", 6).tip("Příkaz k úhradě").status("Příkaz k úhradě vytištěn").hidden();
}

GridColumn DocumentColumns::poznamka() const
{
    return col(f::poznamka, "Poznámka", 30).hidden();
}

GridColumn DocumentColumns::zaklad() const
{
    return amount(f::zaklad, "Základ");
}

GridColumn DocumentColumns::celkem() const
{
    return amount(f::celkem, "Celkem");
}

GridColumn DocumentColumns::zakladcz() const
{
    return converted(f::zakladcz, "Základ");
}

GridColumn DocumentColumns::dphcz() const
{
    // Needs no `forPayers`, as `converted` hides it for everyone. `showCurrenciesOfRows` shows it
    // only beside a visible `dph`, which a non-payer's grid does not start with.
    return converted(f::dphcz, "DPH").shadedIf(isReverseCharge);
}

GridColumn DocumentColumns::celkemcz() const
{
    return converted(f::celkemcz, "Celkem");
}

GridColumn DocumentColumns::amount(const Field<Money>& field, const QString& name)
{
    return col(field, name, 11).picture("999 999 999.99").tip(name + " v měně");
}

GridColumn DocumentColumns::converted(const Field<Money>& field, const QString& name)
{
    // The second `tip` replaces the one from `amount`. "Základ" gives the caption "Základ CZK" and
    // the tip "Základ ve vztažné měně", not "Základ CZK v měně".
    return amount(field, name + " CZK").tip(name + " ve vztažné měně").hidden().readOnly();
}

GridColumn DocumentColumns::text() const
{
    // `popis` is used only when the kind has a table of rows and that table lacks `text`. A kind
    // without rows falls back to `text`, and the test of the pointer must stay first.
    const bool hasPopis = m_kind.rows && !m_kind.rows->has(f::text);
    return col(hasPopis ? f::popis : f::text, "Popis", 20).tip("Popis účetního případu").stretch();
}

GridColumn DocumentColumns::mnozstvi() const
{
    return col(f::mnozstvi, "Množství", 8).tip("Množství jednotek").picture("99 999.99");
}

GridColumn DocumentColumns::kusova() const
{
    return col(f::kusova, "Kusová cena", 12).picture("999 999 999.9999");
}

GridColumn DocumentColumns::sleva() const
{
    return col(f::sleva, "Sleva", 6).tip("Řádková sleva").picture("999.99").hidden();
}

GridColumn DocumentColumns::paidDocument() const
{
    // Changes only what the cell shows; the record keeps the full `parovano`, by which documents
    // are linked.
    return col(f::parovano, "Úhrada fa.", 15).tip("Hrazený doklad").text([](const Record& row) {
        return shownPairedDocument(row[f::parovano]).trimmed();
    });
}

GridColumn DocumentColumns::rozdilkurz() const
{
    return col(f::rozdilkurz, "Kurzový rozdíl", 13).picture("999 999 999.99").hidden();
}

GridColumn DocumentColumns::ucet_kurz() const
{
    return account(f::ucet_kurz, "Účet", "Účet kurzového rozdílu").hidden();
}

GridColumn DocumentColumns::zbozi() const
{
    return col(f::zbozi, "Zboží", 9)
        .tip("Číslo zboží")
        .pick(lookups::zbozi)
        .hidden(!lookups::zbozi.hasOpenEntries(m_context.db()));
}

GridColumn DocumentColumns::lokace() const
{
    // Asks for open goods, not for open locations, so that this column comes and goes together
    // with `zbozi`.
    return col(f::lokace, "Sklad", 5)
        .tip("Skladová lokace")
        .pick(lookups::lokace)
        .hidden(!lookups::zbozi.hasOpenEntries(m_context.db()));
}

GridColumn DocumentColumns::stredisko(const Field<QString>& field) const
{
    return col(field, "Stř.", 4)
        .tip("Středisko")
        .pick(lookups::strediska)
        .hidden(!lookups::strediska.hasOpenEntries(m_context.db()));
}

GridColumn DocumentColumns::zakazka() const
{
    return col(f::zakazka, "Zak.", 8)
        .tip("Zakázka")
        .pick(lookups::zakazky)
        .hidden(!lookups::zakazky.hasOpenEntries(m_context.db()));
}

GridColumn DocumentColumns::hiddenWhileEmpty(GridColumn column, const Table& codeList) const
{
    // Replaces whatever the column said about being hidden, so `stredisko()` passed through here
    // shows again when all centres are closed but some exist. The table's name is joined into the
    // text because SQL cannot bind a name as a parameter.
    return column.hidden(!m_context.db().exists("SELECT 1 FROM " + codeList.name()));
}

GridColumn DocumentColumns::dph_proc() const
{
    return forPayers(col(f::dph_proc, "DPH%", 5).tip("Sazba DPH").picture("99").blankZero());
}

GridColumn DocumentColumns::dph_radek() const
{
    return forPayers(col(f::dph_radek, "Druh", 4).tip("Druh DPH").shadedIf(isReverseCharge));
}

GridColumn DocumentColumns::dph() const
{
    return forPayers(amount(f::dph, "DPH").shadedIf(isReverseCharge));
}

GridColumn DocumentColumns::ucet_dph() const
{
    // The later `pick` takes the place of the whole chart that `account` offers, which narrows the
    // choice for this column.
    return forPayers(account(f::ucet_dph, "Účet", "Účet DPH")
                         .pick(lookups::osnova.with(vatAccounts))
                         .shadedIf(isReverseCharge));
}

GridColumn DocumentColumns::forPayers(GridColumn column) const
{
    // A payer gets the column back untouched, so one that was hidden before stays hidden. For a
    // non-payer it must be the outermost call, or a later `hidden(false)` would bring the column
    // back.
    return m_context.isVatPayer() ? column : column.hidden().readOnly();
}

GridColumn DocumentColumns::predkontac() const
{
    return col(f::predkontac, "Kontace", 8).onlyIf(m_context.isDoubleEntry());
}

GridColumn DocumentColumns::ucet() const
{
    return account(f::ucet, "Účet", "Účet základu");
}

GridColumn DocumentColumns::account(const Field<QString>& field, const QString& caption,
                                    const QString& tip) const
{
    // All account columns go through here, so the chart lookup and the limit to double-entry books
    // are kept in one place.
    return col(field, caption, 7).tip(tip).account().pick(lookups::osnova).onlyIf(m_context.isDoubleEntry());
}

Tint moduleTint(const Record& row)
{
    const QString modul = row[f::modul];
    // Any other module, an empty one included, stays without a tint.
    return modul == u"B" ? Tint::Blue : modul == u"P" ? Tint::Red : modul == u"I" ? Tint::Green : Tint::None;
}

} // namespace zepo
