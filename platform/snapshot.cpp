#include "platform/snapshot.h"

#include "platform/files.h"

#include <QTemporaryDir>

#include <sqlite3.h>

namespace zepo {

QByteArray snapshotOf(Database& db)
{
    // Not sqlite3_serialize, which puts zeros in place of the pages that it fails to read.
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw Error("Nelze vytvořit dočasnou složku: " + folder.errorString());
    Database copy(folder.filePath("snapshot"), Database::Mode::Create);
    copy.exec("PRAGMA synchronous = OFF");
    overwrite(copy, db);
    return readFile(copy.path());
}

void overwrite(Database& target, Database& source)
{
    sqlite3_backup* copying = sqlite3_backup_init(target.handle(), "main", source.handle(), "main");
    if (!copying)
        throw DatabaseError::fromSqlite(sqlite3_errcode(target.handle()), sqlite3_errmsg(target.handle()));
    const int result = sqlite3_backup_step(copying, -1);
    sqlite3_backup_finish(copying);
    if (result != SQLITE_DONE)
        throw DatabaseError::fromSqlite(result, sqlite3_errstr(result));
}

} // namespace zepo
