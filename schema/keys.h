#pragma once

#include "platform/table.h"

// Surrogate keys come from the counters in `cisla`, so the key of a deleted record is not given
// out again before the next reorganisation.

namespace zepo {

/// The table's next key. No two workstations get the same, and none gets one that is in use.
qint64 newid(Database& db, const Table& table);
/// Sets the counter, so that the next key is `lastKey` + 1.
void newid(Database& db, const Table& table, qint64 lastKey);

/// The `Table::Defaults` of a table with a counter: a record whose key is 0 gets the next one.
void drawKey(Database& db, Record& record);
bool hasCounter(const Table& table);

/// The one statement that advances the table's counter.
QString advanceCounterSql(const Table& table);

} // namespace zepo
