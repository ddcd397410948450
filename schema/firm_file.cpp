/*
 * Creates a firm's database file from nothing, or opens an existing one and hands it out only
 * after its identity, length and write access have been checked.
 */
#include "schema/firm_file.h"

#include "schema/builder.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace zepo {

QString firmFile(const QString& folder)
{
    return folder + "/DATA.sqlite";
}

std::unique_ptr<Database> createFirmFile(const QString& path)
{
    QFile::remove(path);
    auto db = std::make_unique<Database>(path, Database::Mode::Create);
    buildFirmDatabase(*db);
    return db;
}

std::unique_ptr<Database> openFirmFile(const QString& path)
{
    auto db = std::make_unique<Database>(path);
    if (db->scalar<qint64>("PRAGMA application_id") != firmApplicationId)
        throw DatabaseError::fromSqlite(SQLITE_NOTADB, {});

    // SQLite notices missing pages by itself, but not a last page that is incomplete.
    const QFileInfo file(path);
    // With pages of 4096 bytes, a file of 10000 bytes leaves a remainder of 1808 and is refused.
    if (file.size() % db->scalar<qint64>("PRAGMA page_size") != 0)
        throw DatabaseError::fromSqlite(SQLITE_CORRUPT, {});
    // The folder counts too, because SQLite creates its journal beside the database.
    if (!file.isWritable() || !QFileInfo(file.path()).isWritable())
        throw DatabaseError::fromSqlite(SQLITE_READONLY, {});
    return db;
}

} // namespace zepo
