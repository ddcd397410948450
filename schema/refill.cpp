#include "schema/refill.h"

#include "schema/keys.h"
#include "schema/relations.h"
#include "schema/tables.h"

#include <sqlite3.h>

namespace zepo {
namespace {

/// Only plain columns of plain tables count: a view could run anything.
bool sourceHas(Database& db, const Table& table, const AnyField& field)
{
    return db.exists("SELECT 1 FROM source.sqlite_schema WHERE type = 'table' AND rootpage > 0 AND name = ?",
                     table.name())
           && db.exists("SELECT 1 FROM pragma_table_info(?, 'source') WHERE name = ?", table.name(),
                        field.name());
}

qint64 largest(Database& db, const Table& table, const AnyField& field)
{
    if (!sourceHas(db, table, field))
        return 0;
    return db.scalar<qint64>(
        QString("SELECT CAST(max(%1) AS INTEGER) FROM source.%2").arg(field.name(), table.name()));
}

/// A key that a child still holds stays taken: a trip may name a cash-journal entry that was
/// deleted, and must not come to name a new one.
qint64 lastKey(Database& db, const Table& table)
{
    qint64 last = std::max<qint64>(0, largest(db, table, table.key().front()));
    for (const Relation& relation : relations()) {
        if (relation.parent == &table)
            last = std::max(last, largest(db, *relation.child, relation.field));
    }
    return last;
}

/// Keys that are left out or 0 are drawn by the table's trigger.
void copyTable(Database& db, const Table& table, const QDateTime& eventsAfter)
{
    const bool isLog = &table == &t::event;
    QStringList names;
    for (const Column& column : table.columns()) {
        if (sourceHas(db, table, column.field) && !(isLog && column.field == f::id))
            names << u'"' + column.field.name() + u'"';
    }
    if (names.isEmpty())
        return;

    if (hasCounter(table) && !isLog)
        newid(db, table, lastKey(db, table));
    const QString copy = "INSERT INTO main.%1 (%2) SELECT %2 FROM source.%1 WHERE %3 ORDER BY rowid";
    db.exec(copy.arg(table.name(), names.join(u", "), isLog ? "datum > ?" : "1"), eventsAfter);
}

/// A document is saved with a row at least. A template may have none, as the shipped ones do, and its
/// editor offers an empty row itself: one given here would be a row that the books did not have.
void giveEveryHeadARow(Database& db)
{
    const QString sql =
        "INSERT INTO main.%2 (spojeni) SELECT spojeni FROM main.%1 WHERE spojeni NOT IN (SELECT spojeni FROM main.%2)";
    for (const Relation& relation : relations()) {
        if (relation.field == f::spojeni && relation.onDelete == Rule::Cascade
            && relation.parent != &t::sablony_m)
            db.exec(sql.arg(relation.parent->name(), relation.child->name()));
    }
}

} // namespace

bool isCopied(const Table& table)
{
    return &table != &t::denik && &table != &t::obraty && &table != &t::zbozi_polozky && &table != &t::cisla;
}

void kopieZalohy(Database& target, const QString& sourcePath, const QDateTime& eventsAfter,
                 const std::function<void(const Table&, int percent)>& progress)
{
    target.exec("ATTACH ? AS source", sourcePath);
    Transaction transaction(target);
    int done = 0;
    for (const Table* table : firmTables()) {
        progress(*table, int(100 * done++ / std::ssize(firmTables())));
        if (!isCopied(*table))
            continue;
        try {
            copyTable(target, *table, eventsAfter);
        } catch (const DatabaseError& error) {
            // The target has just been built: what SQLite refuses is the source's. A full disk, a bound
            // passed or a stop wanted is not.
            const bool isSources = error.storage() == Storage::Damaged
                                   || (error.storage() == Storage::None && error.number() != SQLITE_INTERRUPT
                                       && error.number() != SQLITE_NOMEM);
            if (!isSources)
                throw;
            throw UncopiedTable(error, table->name());
        }
    }
    giveEveryHeadARow(target);
    transaction.commit();
    target.exec("DETACH source");
}

} // namespace zepo
