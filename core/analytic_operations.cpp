/*
 * Loads the shipped table on the first call and gives every later caller the same sorted records.
 */
#include "core/analytic_operations.h"

#include "platform/shipped.h"
#include "schema/fields.h"

#include <algorithm>

namespace zepo {

const Records& analyticOperations()
{
    static constexpr Field<qint64> razeni{"razeni"};
    static const Records all = [] {
        Records rows = shippedTable("typ_analytiky", {f::typ, f::operace, f::popis, f::nazev_typu, razeni});
        // Stable, so rows with an equal `razeni` keep the order in which they were read.
        std::ranges::stable_sort(rows, {}, [](const Record& row) { return row[razeni]; });
        return rows;
    }();
    return all;
}

} // namespace zepo
