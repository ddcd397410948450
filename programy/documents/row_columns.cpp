#include "programy/documents/row_columns.h"

#include "core/vat.h"
#include "programy/documents/row_vat.h"
#include "programy/framework/lookups.h"

namespace zepo {
namespace {

constexpr int vatAccounts = 343;

GridColumn amount(const Field<Money>& field, const QString& caption, const QString& tip)
{
    return col(field, caption, 11).picture("999 999 999.99").tip(tip);
}

GridColumn converted(const Field<Money>& field, const QString& name)
{
    return amount(field, name + " CZK", name + " ve vztažné měně").hidden().readOnly();
}

} // namespace

GridColumn RowColumns::zbozi() const
{
    return col(f::zbozi, "Zboží", 9)
        .tip("Číslo zboží")
        .pick(lookups::zbozi)
        .hidden(!lookups::zbozi.hasOpenEntries(m_document.db()));
}

GridColumn RowColumns::lokace() const
{
    return col(f::lokace, "Sklad", 5)
        .tip("Skladová lokace")
        .pick(lookups::lokace)
        .hidden(!lookups::zbozi.hasOpenEntries(m_document.db()));
}

GridColumn RowColumns::stredisko(const Field<QString>& field) const
{
    return col(field, "Stř.", 4)
        .tip("Středisko")
        .pick(lookups::strediska)
        .hidden(!lookups::strediska.hasOpenEntries(m_document.db()));
}

GridColumn RowColumns::zakazka() const
{
    return col(f::zakazka, "Zak.", 8)
        .tip("Zakázka")
        .pick(lookups::zakazky)
        .hidden(!lookups::zakazky.hasOpenEntries(m_document.db()));
}

GridColumn RowColumns::text() const
{
    return col(textField(Record(*m_document.kind.rows)), "Popis", 20).tip("Popis účetního případu").stretch();
}

GridColumn RowColumns::mnozstvi() const
{
    return col(f::mnozstvi, "Množství", 8).tip("Množství jednotek").picture("99 999.99");
}

GridColumn RowColumns::kusova() const
{
    return col(f::kusova, "Kusová cena", 12).picture("999 999 999.9999");
}

GridColumn RowColumns::sleva() const
{
    return col(f::sleva, "Sleva", 6).tip("Řádková sleva").picture("999.99").hidden();
}

GridColumn RowColumns::zaklad() const
{
    return amount(f::zaklad, "Základ", "Základ v měně");
}

GridColumn RowColumns::celkem() const
{
    return amount(f::celkem, "Celkem", "Celkem v měně");
}

GridColumn RowColumns::zakladcz() const
{
    return converted(f::zakladcz, "Základ");
}

GridColumn RowColumns::dphcz() const
{
    return converted(f::dphcz, "DPH").shadedIf(isReverseCharge);
}

GridColumn RowColumns::celkemcz() const
{
    return converted(f::celkemcz, "Celkem");
}

GridColumn RowColumns::dph_proc() const
{
    const auto rates = [&document = m_document](const Record& row) {
        Choices choices;
        for (const qint64 rate : offeredVatRates(document.db(), row[f::dph_proc]))
            choices.push_back({rate, QString::number(rate)});
        return choices;
    };
    return forPayers(col(f::dph_proc, "DPH%", 5).tip("Sazba DPH").picture("99").choices(rates));
}

GridColumn RowColumns::dph_radek() const
{
    const auto kinds = [&document = m_document](const Record& row) {
        Choices choices;
        for (const VatKind& kind : offeredVatKinds(document, row))
            choices.push_back({kind.kod, kind.kod.isEmpty() ? kind.nazev : kind.kod + " - " + kind.nazev});
        return choices;
    };
    return forPayers(col(f::dph_radek, "Druh", 4).tip("Druh DPH").choices(kinds).shadedIf(isReverseCharge));
}

GridColumn RowColumns::dph() const
{
    return forPayers(amount(f::dph, "DPH", "DPH v měně").shadedIf(isReverseCharge));
}

GridColumn RowColumns::ucet_dph() const
{
    return forPayers(account(f::ucet_dph, "Účet", "Účet DPH")
                         .pick(lookups::osnova.with(vatAccounts))
                         .shadedIf(isReverseCharge));
}

GridColumn RowColumns::predkontac() const
{
    return col(f::predkontac, "Kontace", 8)
        .pick(lookups::predkontace.with(m_document.modul()))
        .onlyIf(m_document.context.isDoubleEntry());
}

GridColumn RowColumns::ucet() const
{
    return account(f::ucet, "Účet", "Účet základu");
}

GridColumn RowColumns::account(const Field<QString>& field, const QString& caption, const QString& tip) const
{
    return col(field, caption, 7)
        .tip(tip)
        .account()
        .pick(lookups::osnova)
        .onlyIf(m_document.context.isDoubleEntry());
}

GridColumn RowColumns::forPayers(GridColumn column) const
{
    return m_document.context.isVatPayer() ? column : column.hidden().readOnly();
}

} // namespace zepo
