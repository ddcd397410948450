/*
 * Compares a date with the firm's first and last allowed day, both of which are allowed
 * themselves.
 */
#include "core/allowed_range.h"

#include "platform/date.h"
#include "schema/fields.h"
#include "schema/tables.h"

namespace zepo {

bool isInAllowedRange(Database& db, QDate date)
{
    // Without a row an empty record stands in, and each limit that is not set falls back on its
    // own default below.
    const Record firm = db.first("SELECT povol_od, povol_do FROM firma").value_or(Record(t::firma));
    const QDate from = firm[f::povol_od].isValid() ? firm[f::povol_od] : firstDayOfYear(1990);
    const QDate to = firm[f::povol_do].isValid() ? firm[f::povol_do] : lastDayOfYear(2050);
    return from <= date && date <= to;
}

} // namespace zepo
