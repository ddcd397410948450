#pragma once

#include "core/context.h"

#include <vector>

// A backup is a cabinet named like PÚ12345678_20260131094501_1.cab. It holds a snapshot of
// DATA.sqlite and the name of the firm's folder.

namespace zepo {

/// Backs the open firm up into `folder`. Without one it makes a quick backup, and then thins out
/// the firm's older ones. False after a failure, of which the user has been told.
bool zalohovat(Context& context, const QString& folder = {});

/// A quick backup that deletes no older one. `stopWanted` is asked now and then while the archive is
/// written; true leaves no archive and throws `WorkCancelled`.
bool addQuickBackup(Context& context, const std::function<bool()>& stopWanted = {});

/// Logs that a backup was made. The backup stands whether or not its event can be written: when it cannot,
/// the user is told that the backup is made and why its event is not, and this gives false.
bool logBackup(Context& context, const QString& popis);

QString quickBackupFolder(const Context& context);

struct BackupFile {
    QString name;
    /// Invalid when the name does not tell.
    QDateTime made;
};

/// The archives in a folder that bear the open firm's mode and IČO, oldest first.
std::vector<BackupFile> listBackups(const Context& context, const QString& folder);

/// The entry of an archive that holds the firm's database.
extern const QString archivedDatabaseName;

/// Unpacks the database of an archive into the file `target`, on disk and a block at a time. False
/// when the archive holds none. Throws `CabinetError`, with `Storage::Full` when it would not fit.
bool unpackArchivedDatabase(const QString& archivePath, const QString& target);

/// Whether the file is an archive at all, as far as its first bytes tell.
bool isArchive(const QString& path);

/// The entries that hold changes of a database not yet written into it: a journal, a write-ahead log
/// or its index. The program's own archives have none. Throws `CabinetError`.
QStringList archivedJournals(const QString& archivePath);

/// The entries that an archive holds more than once, which the program's own archives never do: an
/// unpacker may give either of them.
QStringList archivedTwice(const QString& archivePath);

/// The name of the firm's folder that an archive was made of, when it tells. Throws `CabinetError`.
std::optional<QString> archivedFolder(const QString& archivePath);

} // namespace zepo
