#include "core/outside_changes.h"

#include <algorithm>

namespace zepo {
namespace {

const std::vector<AnyField> writtenFromOutside{f::prikaz, f::parovano, f::dodaci};
/// Payments move these, and every save works them out anew.
const std::vector<AnyField> balance{f::zustatek, f::zustatekcz, f::zaplaceno};

bool isEditedElsewhere(const Record& edited, const Record& stored)
{
    return std::ranges::any_of(stored.table()->columns(), [&](const Column& column) {
        const AnyField& field = column.field;
        return edited.storedValue(field) != stored.value(field)
               && std::ranges::count(writtenFromOutside, field) + std::ranges::count(balance, field) == 0;
    });
}

void keepIn(Record& edited, const Record& stored)
{
    if (isEditedElsewhere(edited, stored))
        return;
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
        if (same != stored.rows.end())
            keepIn(row, *same);
    }
}

} // namespace zepo
