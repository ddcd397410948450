/*
 * Sums the rows of the chosen entries by analytic category in one query, then regroups the sums by
 * tax operation.
 */
#include "programy/journals/category_totals.h"

#include "core/analytic_operations.h"
#include "programy/documents/series_sums.h"
#include "schema/fields.h"

namespace zepo {

Records categoryTotals(Database& db, const Records& entries)
{
    // Every `p_v` other than 'P' counts as minus: 500 received and 200 paid out give 300.
    const Records sums = db.rows(R"(
        SELECT r.analytika, a.popis, a.operace, sum(iif(m.p_v = 'P', 1, -1) * r.celkemcz) AS SumCelkem,
               sum(iif(m.p_v = 'P', 1, -1) * r.zakladcz) AS zakladcz,
               sum(iif(m.p_v = 'P', 1, -1) * (r.celkemcz - r.zakladcz)) AS dphcz
        FROM denik_m m JOIN denik_r r USING (spojeni) JOIN analytika a ON a.zkratka = r.analytika
        WHERE m.spojeni IN (SELECT value FROM json_each(?))
        GROUP BY r.analytika ORDER BY r.analytika COLLATE czech)",
                                 keysAsJson(entries));
    Records lines;
    // The outer loop orders the operations, and within each the query's Czech order holds. A
    // category whose operation is not listed drops out.
    for (const Record& operation : analyticOperations()) {
        for (const Record& line : sums) {
            if (line[f::operace] == operation[f::operace])
                lines.emplace_back(line).put(f::nazev_typu, operation[f::nazev_typu]);
        }
    }
    return lines;
}

} // namespace zepo
