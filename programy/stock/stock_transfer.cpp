/*
 * Keeps transfer rows consistent while they are typed and checks them before saving. Goods bring
 * their average price, and the quantity is made positive because the two locations give the
 * direction. The check of the source location must allow for what the stored row has already taken
 * from it.
 */
#include "programy/stock/stock_transfer.h"

#include "core/checks.h"
#include "core/vat.h"
#include "programy/documents/goods.h"

namespace zepo {
namespace {

constexpr Field<QString> bothLocations[] = {f::zlokace, f::dolokace};

/// What the stored row has taken from the location that it draws on now.
Decimal takenFromSource(const Record& row)
{
    // If the stored row moved 5 from a location and is now raised to 7, those 5 have already left
    // it, so only 2 more are needed there. With other goods or another source nothing has been
    // taken yet, and the result is 0.
    const bool drawsAsStored = !row.isNew() && !row.changed(f::zbozi) && !row.changed(f::zlokace);
    return drawsAsStored ? quantityOrOne(row.stored(f::mnozstvi)) : 0;
}

} // namespace

StockTransfer::StockTransfer(Context& context) : StockDocument(context, kinds::zbtrans)
{
    followGoodsAtAveragePrice();
    onRowChange(f::zbozi, [this](Record& row) { takeOnlyLocation(row); });
    // A typed -3 becomes 3 before the price is worked out, so `cena` follows the positive
    // quantity.
    onRowChange(f::mnozstvi,
                [](Record& row) { priceStockRow(row.set(f::mnozstvi, row[f::mnozstvi].abs())); });
    for (const Field<QString>& location : bothLocations)
        requireCell(location);
}

void StockTransfer::takeOnlyLocation(Record& row) const
{
    for (const Field<QString>& location : bothLocations) {
        if (hasGoods(row) && row[location].isEmpty())
            row.set(location, db().scalar<QString>("SELECT min(kod) FROM lokace HAVING count(*) = 1"));
    }
}

void StockTransfer::checkRow(Record& row)
{
    if (!hasGoods(row))
        return;
    const StockIssue issue{row[f::zlokace], row[f::mnozstvi], takenFromSource(row)};
    require(kontZbozi(context, row[f::zbozi], issue), row, f::zbozi);
    for (const Field<QString>& location : bothLocations)
        checkLocation(*this, row, location);
    // Two empty locations do not count as the same one here; the constructor requires both cells.
    if (!row[f::zlokace].isEmpty() && row[f::zlokace] == row[f::dolokace]) {
        // The row's position in the contiguous `rows`, counted from 1: the third has offset 2 and
        // gives 3. It works only while `row` refers to an element of `rows` and not to a copy.
        const auto number = &row - rows.data() + 1;
        object(inputError("Zboží nelze převést do lokace, ze které vychází.",
                          "Převodka přesouvá zboží z jedné lokace na jinou. Ve sloupci 'Do skladu' zadejte "
                          "jinou lokaci než ve sloupci 'Ze skladu'.",
                          QString("Řádek %1: %2\n%3").arg(number).arg(row[f::zbozi].trimmed(), row[f::text])),
               row, f::dolokace);
    }
    checkQuantityGiven(row);
}

} // namespace zepo
