/*
 * Keeps the money amounts of a document consistent by registering rules on it. A typed cell
 * recalculates its own row at once; the derivations then run at every recompute, convert the rows
 * and add them up into the head. Derivations run in the order they were added and read what
 * earlier ones wrote, so VAT has to be folded into the base before the totals are taken.
 */
#include "programy/documents/amounts.h"

#include "core/currency.h"

namespace zepo {
namespace {

void totalRow(Record& row, const Rate& rate)
{
    row.set(f::zakladcz, prepoctiMenu(row[f::zaklad], rate, Rate()));
    // A row without a VAT field gets its converted base and no totals.
    if (!row.has(f::dph))
        return;
    // The order of the chain matters: `celkemcz` reads the `dphcz` set just before it. With 2500
    // and 525 it is 3025, under reverse charge 2500.
    row.set(f::dphcz, prepoctiMenu(row[f::dph], rate, Rate()))
        .set(f::celkem, rowTotal(row))
        .set(f::celkemcz, row[f::zakladcz] + (isReverseCharge(row) ? 0 : row[f::dphcz]));
}

void total(Document& document)
{
    Record& head = document.head;
    // What the program has made, such as a revaluation, has amounts that no rate explains.
    if (head.orEmpty(f::systemovy))
        return;
    const Rate rate = worthRate(document.context, head);
    for (Record& row : document.rows) {
        // Rows already stored keep their VAT. Dropping comes before `totalRow`, which would
        // otherwise count it.
        if (row.isNew() && !document.context.isVatPayer())
            dropVat(row);
        totalRow(row, rate);
    }
    if (head.has(f::celkem))
        head.set(f::celkem, sum(document.rows, f::celkem)).set(f::celkemcz, sum(document.rows, f::celkemcz));
}

} // namespace

VatMethod vatMethod(const Document& document)
{
    const QString direction = document.direction();
    // An agenda without a direction field uses the rate, even for purchases.
    const bool paysOut = document.agenda.direction && !direction.isEmpty() && !isMoneyIn(direction);
    return paysOut && document.db().scalar<bool>("SELECT koeficient FROM firma") ? VatMethod::Coefficient
                                                                                 : VatMethod::Rate;
}

void followAmounts(Document& document, RowChange onRate)
{
    const std::pair<AnyField, RowChange> changes[] = {
        {f::mnozstvi, RowChange::Price}, {f::kusova, RowChange::Price},  {f::sleva, RowChange::Price},
        {f::zaklad, RowChange::Zaklad},  {f::celkem, RowChange::Celkem}, {f::dph_proc, onRate},
    };
    // `change` is copied because the array is gone when the rule runs. The VAT method is worked
    // out at each change, so it follows the current direction.
    for (const auto& [field, change] : changes)
        document.onRowChange(field, [&document, change = change](Record& row) {
            prepoctiCastky(row, change, vatMethod(document));
        });
}

void keepTotals(Document& document)
{
    document.onRecompute([&document] { total(document); });
}

void keepTotalWithoutVat(Document& document)
{
    document.onRecompute([&document] {
        if (document.context.isVatPayer() || document.isViewOnly())
            return;
        for (Record& row : document.rows) {
            // Taken before `dropVat`, which removes part of it. A base of 100 with a total of 121
            // becomes a base of 121, and the next recompute finds them equal and changes nothing.
            const Money total = rowTotal(row);
            dropVat(row);
            if (total != row[f::zaklad])
                prepoctiCastky(row.set(f::zaklad, total), RowChange::Zaklad);
        }
    });
}

Money totalOf(const DocumentData& document)
{
    Money total;
    for (const Record& row : document.rows)
        total += rowTotal(row);
    return total;
}

void dropVat(Record& row)
{
    for (const AnyField& field :
         Fields{f::dph_proc, f::dph, f::dph_radek, f::ucet_dph, f::eu_dph, f::vratne_dph, f::proti_dph}) {
        // Tables differ in which of these fields they have.
        if (row.has(field))
            row.setValue(field, Value());
    }
}

} // namespace zepo
