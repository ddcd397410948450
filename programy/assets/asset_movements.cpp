/*
 * Orders the movements of an asset and derives its running residual value and disposal date from
 * them. The results depend on row order, so rows should pass through orderedMovements() first.
 */
#include "programy/assets/asset_movements.h"

#include "platform/shipped.h"
#include "schema/fields.h"
#include "schema/tables.h"

#include <algorithm>

namespace zepo {

const Records& pohyb_im::all()
{
    static const Records kinds = shippedTable("pohyb_im", {f::kod, f::text});
    return kinds;
}

Record assetMovement(QDate date, const QString& kind, Money amount)
{
    return Record(t::im_r).set(f::datum, date).set(f::kod, kind).set(f::pohyb, amount);
}

bool isIncompleteMovement(const Record& row)
{
    return !row[f::datum].isValid() || row[f::kod].isEmpty();
}

bool movementPrecedes(const Record& first, const Record& second)
{
    const auto razeni = [](const Record& row) {
        // The flag comes first because an empty QDate compares lower than any real one. On equal
        // dates A precedes O.
        return std::tuple(!row[f::datum].isValid(), row[f::datum], row[f::kod]);
    };
    return razeni(first) < razeni(second);
}

Records orderedMovements(Records rows)
{
    std::erase_if(rows, isIncompleteMovement);
    std::ranges::stable_sort(rows, movementPrecedes);
    return rows;
}

void runResiduals(Records& rows)
{
    Money residual;
    // Movements of 1000, -200 and -300 give residuals of 1000, 800 and 500.
    for (Record& row : rows)
        row.set(f::zustatek, residual += row[f::pohyb]);
}

QDate disposalDate(const Records& rows)
{
    // Later rows overwrite earlier ones, so the row order decides.
    QDate date;
    for (const Record& row : rows) {
        if (row[f::kod] == pohyb_im::disposal)
            date = row[f::datum];
    }
    return date;
}

} // namespace zepo
