#pragma once

#include "platform/error.h"

#include <QString>

#include <memory>

class QTemporaryDir;

// What the program writes for a while lies in one folder of its own in the temporary folder that TMPDIR
// names, or in the system's own where TMPDIR names no folder that the user may write in, readable by the
// user alone, and there in a folder for each process, named by its id and held by a lock
// while the process runs. What a process that was killed has left is removed at a later start.

namespace zepo {

/// A folder for one piece of work of this process, removed with this object.
class WorkingFolder {
public:
    WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    ~WorkingFolder();

    bool isValid() const;
    QString errorString() const;
    /// What kind of failure kept the folder from being made, by which the user is told what to do.
    Storage storage() const;
    QString path() const;
    QString filePath(const QString& name) const;
    /// A folder that is kept stays after the process, until the next start of the program.
    void setAutoRemove(bool remove);

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_error;
    Storage m_storage = Storage::None;
};

/// `error` as the user is to be told it of work in a working folder for the data in `data`, a file or a
/// folder: a full disk is the temporary folder's own (`Storage::TemporaryFull`) when that is not the disk of
/// the data, since making room beside the data would not help.
Error inWorkingFolder(const Error& error, const QString& data);

/// The folder of this process, in which its working folders lie. Throws `Error` when it cannot be made,
/// or when the program's folder is not the user's alone.
QString processWorkingFolder();

/// Removes the folders of processes that no longer run, and with them what they left. The program
/// calls it as it starts, and the first working folder of each process too.
void removeAbandonedWorkingFolders();

} // namespace zepo
