#include "platform/snapshot.h"

#include "platform/files.h"
#include "platform/lock_wait.h"
#include "platform/working_folder.h"

#include <QScopeGuard>

#include <memory>
#include <sqlite3.h>

namespace zepo {

QByteArray snapshotOf(Database& db, const std::function<void(int percent)>& copied)
{
    // Not sqlite3_serialize, which puts zeros in place of the pages that it fails to read.
    const WorkingFolder folder;
    if (!folder.isValid())
        throw inWorkingFolder(
            Error("Nelze vytvořit dočasnou složku: " + folder.errorString(), 0, folder.storage()), db.path());
    try {
        Database copy(folder.filePath("snapshot"), Database::Mode::Create);
        copy.exec("PRAGMA synchronous = OFF");
        overwrite(copy, db, copied);
        return readFile(copy.path());
    } catch (const Error& error) {
        // Only the copy is written, in the temporary folder.
        if (error.storage() != Storage::Full)
            throw;
        throw inWorkingFolder(error, db.path());
    }
}

void overwrite(Database& target, Database& source, const std::function<void(int percent)>& copied)
{
    // However many steps it takes, the copy is one transaction of the target, which finishing it before
    // the end rolls back.
    constexpr int pagesAtOnce = 2048;
    std::unique_ptr<sqlite3_backup, decltype(&sqlite3_backup_finish)> copying(
        sqlite3_backup_init(target.handle(), "main", source.handle(), "main"), &sqlite3_backup_finish);
    if (!copying)
        throw DatabaseError::lastOf(target.handle(), target.path());
    const auto waited = qScopeGuard([] { LockWait::over(); });
    // Another program that wrote the source between two steps would start the copy again: its bar would go
    // back, and a file written often enough would never be copied. Read as one, as the copy in one step is,
    // the source stays as it was at the start until the copy is made.
    const bool reading = copied && sqlite3_get_autocommit(source.handle());
    const auto read = qScopeGuard([&] {
        if (reading && !sqlite3_get_autocommit(source.handle()))
            sqlite3_exec(source.handle(), "COMMIT", nullptr, nullptr, nullptr);
    });
    if (reading)
        source.execScript("BEGIN; SELECT count(*) FROM sqlite_schema");
    int result = SQLITE_OK;
    while ((result = sqlite3_backup_step(copying.get(), copied ? pagesAtOnce : -1)) == SQLITE_OK) {
        const int total = sqlite3_backup_pagecount(copying.get());
        copied(total > 0 ? int(100 * qint64(total - sqlite3_backup_remaining(copying.get())) / total) : 100);
    }
    if (result != SQLITE_DONE) {
        // The target learns what failed beneath only once the copy is finished.
        copying.reset();
        throw DatabaseError::fromSqlite(result, sqlite3_errstr(result),
                                        DatabaseError::systemErrorOf(target.handle(), result, target.path()));
    }
}

} // namespace zepo
