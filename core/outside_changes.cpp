/*
 * Tells a user's changes to a document from those that the program itself writes into stored
 * documents. Columns fall into three groups: those written from outside, the balances, and a
 * record's own columns, which are all the others. Only a difference in an own column counts as
 * somebody's edit, both when values are taken over and when a document is checked for changes.
 */
#include "core/outside_changes.h"

#include <algorithm>

namespace zepo {
namespace {

const std::vector<AnyField> writtenFromOutside{f::prikaz, f::parovano, f::dodaci};
/// Payments move these, and every save works them out anew.
const std::vector<AnyField> balance{f::zustatek, f::zustatekcz, f::zaplaceno};

bool isOwnColumn(const AnyField& field)
{
    return std::ranges::count(writtenFromOutside, field) + std::ranges::count(balance, field) == 0;
}

// Sets the values that the edit started from against the stored ones, so the user's own changes do
// not count.
bool isEditedElsewhere(const Record& edited, const Record& stored)
{
    return std::ranges::any_of(stored.table()->columns(), [&](const Column& column) {
        return edited.storedValue(column.field) != stored.value(column.field) && isOwnColumn(column.field);
    });
}

bool differs(const Record& read, const Record& now)
{
    return std::ranges::any_of(now.table()->columns(), [&](const Column& column) {
        return read.value(column.field) != now.value(column.field) && isOwnColumn(column.field);
    });
}

void keepIn(Record& edited, const Record& stored)
{
    // Taking over values from a record that somebody else has edited would mix two versions of it.
    if (isEditedElsewhere(edited, stored))
        return;
    // The list serves heads and rows alike; `has` passes over the columns that a table lacks.
    for (const AnyField& field : writtenFromOutside) {
        if (stored.has(field) && !edited.changed(field))
            edited.setValue(field, stored.value(field));
    }
}

} // namespace

void keepOutsideChanges(DocumentData& edited, const DocumentData& stored)
{
    keepIn(edited.head, stored.head);
    for (Record& row : edited.rows) {
        const auto same = std::ranges::find(stored.rows, row.rowId(), &Record::rowId);
        // A row that is new in the edit, or has been deleted from the books, has no counterpart
        // and stays as it is.
        if (same != stored.rows.end())
            keepIn(row, *same);
    }
}

bool isChangedSince(const DocumentData& read, const std::optional<DocumentData>& now)
{
    if (!now)
        return true;
    // Rows are compared pairwise in their order, so a different order counts as a change too.
    return differs(read.head, now->head) || read.rows.size() != now->rows.size()
           || !std::ranges::equal(read.rows, now->rows,
                                  [](const Record& was, const Record& is) { return !differs(was, is); });
}

} // namespace zepo
