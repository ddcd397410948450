/*
 * Moves rows through the marks none, chosen and done, and picks out the chosen ones.
 */
#include "programy/payments/row_mark.h"

#include "schema/fields.h"

namespace zepo {

void cycleMark(Record& row)
{
    // Adding 1 relies on consecutive marks: 0 becomes 1, 1 becomes 2, and 2 returns to 0.
    row.set(f::prikaz, row[f::prikaz] == mark::done ? mark::none : row[f::prikaz] + 1);
}

Records chosenRows(const Records& rows)
{
    Records chosen;
    std::ranges::copy_if(rows, std::back_inserter(chosen),
                         [](const Record& row) { return row[f::prikaz] == mark::chosen; });
    return chosen;
}

void markChosenDone(Records& rows)
{
    for (Record& row : rows) {
        if (row[f::prikaz] == mark::chosen)
            row.set(f::prikaz, mark::done);
    }
}

} // namespace zepo
