/*
 * Turns SQLite's result codes into errors with a Czech text, a number and the kind of trouble with
 * the storage. `lastOf` collects the code, the message and the system's `errno` from a connection,
 * and `fromSqlite` chooses the error from them. For a file that could not be opened,
 * `systemErrorOf` may also try to make a new file beside the database, to tell a full disk from a
 * missing file.
 */
#include "platform/database_error.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace zepo {
namespace {

/// What the system answers when a new file is made in `folder`: 0, or its `errno`. Asked through the calls
/// of SQLite's own files, which the file just failed, and removed at once.
int errorOfNewFileIn(const QString& folder)
{
    sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
    // The table of system calls came with the third version of this interface; without it the
    // answer is 0, as if nothing had failed.
    if (!files || files->iVersion < 3 || !files->xGetSystemCall)
        return 0;
    const auto open = reinterpret_cast<int (*)(const char*, int, int)>(files->xGetSystemCall(files, "open"));
    const auto close = reinterpret_cast<int (*)(int)>(files->xGetSystemCall(files, "close"));
    const auto unlink = reinterpret_cast<int (*)(const char*)>(files->xGetSystemCall(files, "unlink"));
    if (!open || !close || !unlink)
        return 0;
    // The process number and this counter keep the names apart between processes and between
    // threads of one process.
    static QAtomicInteger<int> made;
    const QByteArray path =
        QDir(folder)
            .filePath(QString(".zepo-%1-%2.tmp").arg(getpid()).arg(made.fetchAndAddRelaxed(1)))
            .toLocal8Bit();
    // O_EXCL makes the call fail rather than open a file that already exists, so the `unlink`
    // below removes only what was made here.
    const int file = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0)
        return errno;
    close(file);
    unlink(path.constData());
    return 0;
}

} // namespace

DatabaseError DatabaseError::fromSqlite(int code, const QString& message, int systemError)
{
    const auto explained = [&](const QString& text) { return QString("%1 (%2)").arg(text, message); };

    // The constraints are told apart by the extended code, so they come before it is cut to its
    // low byte, where all of them are the same SQLITE_CONSTRAINT.
    if (code == SQLITE_CONSTRAINT_TRIGGER) {
        // A message that starts with neither word counts as a refused insert.
        const Trigger trigger = message.startsWith(u"delete")   ? Trigger::Delete
                                : message.startsWith(u"update") ? Trigger::Update
                                                                : Trigger::Insert;
        return {explained("Záznam má návaznost na jiné záznamy."), triggerFailed, trigger};
    }
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
        return {explained("Záznam s tímto klíčem již existuje."), duplicateKey};
    if (code == SQLITE_CONSTRAINT_DATATYPE)
        return {explained("Hodnota je jiného typu, než jaký sloupec přijímá."), wrongType};

    // The low byte is the primary code: SQLITE_IOERR_WRITE is 778, and 778 & 0xff is 10,
    // SQLITE_IOERR.
    const int primary = code & 0xff;
    const bool failedBeneath = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN;
    // A failed write or open whose `errno` means a lack of room is handled as SQLITE_FULL, so the
    // user reads about the disk and not about a missing file.
    switch (failedBeneath && storageOfSystemError(systemError) == Storage::Full ? SQLITE_FULL : primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {"Data právě používá jiný uživatel.", inUse, Trigger::None, Storage::Busy};
    case SQLITE_NOTADB:
        return {"Soubor není databází programu ZEPO.", primary, Trigger::None, Storage::Damaged};
    case SQLITE_CORRUPT:
        return {"Databáze je poškozená. Obnovte data ze zálohy.", primary, Trigger::None, Storage::Damaged};
    case SQLITE_FULL:
        return {"Na disku není dost místa.", SQLITE_FULL, Trigger::None, Storage::Full};
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return {"Do databáze nelze zapisovat. Soubor nebo jeho složka je jen pro čtení.", primary,
                Trigger::None, Storage::ReadOnly};
    case SQLITE_CANTOPEN:
        return {
            "Soubor databáze nelze otevřít. Zkontrolujte, že existuje a že do jeho složky smíte zapisovat.",
            primary, Trigger::None, Storage::CannotOpen};
    case SQLITE_IOERR:
        return {explained("Čtení z disku nebo zápis na disk se nezdařil."), primary, Trigger::None,
                Storage::InputOutput};
    default:
        return {explained("Databáze příkaz odmítla."), primary};
    }
}

DatabaseError DatabaseError::lastOf(sqlite3* handle, const QString& path)
{
    // Read straight after the failure, since the next call on the connection may replace its code
    // and message.
    const int code = sqlite3_extended_errcode(handle);
    return fromSqlite(code, QString::fromUtf8(sqlite3_errmsg(handle)), systemErrorOf(handle, code, path));
}

int DatabaseError::systemErrorOf(sqlite3* handle, int code, const QString& path)
{
    const int primary = code & 0xff;
    if (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN)
        return 0;
    const int told = sqlite3_system_errno(handle);
    // An input or output error has its true `errno` already, and a database in memory has no
    // folder to try; only a failed opening goes on to the test.
    if (primary == SQLITE_IOERR || storageOfSystemError(told) == Storage::Full || path.isEmpty()
        || path == u":memory:")
        return told;
    // A file that SQLite fails to create it tries once more for reading only, and keeps the errno of that:
    // a disk without room for one more file seems to lack the file. All its files lie beside the main one.
    const int created = errorOfNewFileIn(QFileInfo(path).absolutePath());
    // The test is believed only about a lack of room. If SQLite told ENOENT and the new file fails
    // with ENOSPC, the latter is returned; if the new file succeeds, ENOENT stays.
    return storageOfSystemError(created) == Storage::Full ? created : told;
}

} // namespace zepo
