/*
 * Hands out record keys from one counter row per table, advanced and read back in a single
 * statement.
 */
#include "schema/keys.h"

#include "platform/database.h"
#include "schema/fields.h"

namespace zepo {

QString advanceCounterSql(const Table& table)
{
    // The larger of counter and table wins: a counter at 57 with a highest key of 40 gives 58, a
    // counter at 30 gives 41. Without a counter row, an empty table starts at 1.
    return QString(
               "INSERT INTO cisla (alias_tab, posl_cislo) VALUES ('%1', (SELECT ifnull(max(%2), 0) + 1 FROM %1)) "
               "ON CONFLICT (alias_tab) DO UPDATE SET posl_cislo = max(posl_cislo + 1, excluded.posl_cislo)")
        .arg(table.name(), table.key().front().name());
}

qint64 newid(Database& db, const Table& table)
{
    // `rows` runs the statement to its end, where a failure to commit shows.
    return db.rows(advanceCounterSql(table) + " RETURNING posl_cislo").front()[f::posl_cislo];
}

void newid(Database& db, const Table& table, qint64 lastKey)
{
    db.exec("REPLACE INTO cisla (alias_tab, posl_cislo) VALUES (?, ?)", table.name(), lastKey);
}

void drawKey(Database& db, Record& record)
{
    const AnyField& key = record.table()->key().front();
    // A key that is already set is kept and does not move the counter.
    if (record.value(key).isEmpty())
        record.setValue(key, newid(db, *record.table()));
}

bool hasCounter(const Table& table)
{
    // Having any defaults function counts as having a counter.
    return static_cast<bool>(table.defaults());
}

} // namespace zepo
