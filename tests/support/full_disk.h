#pragma once

#include <QtGlobal>

#include <cerrno>
#include <functional>
#include <limits>
#include <sys/resource.h>

namespace zepo {

/// While it lives, no file of this process can grow beyond a few bytes, or beyond `bytes`, and a write
/// past that fails with EFBIG.
class NoRoom {
public:
    explicit NoRoom(qint64 bytes = 4);
    ~NoRoom();
    Q_DISABLE_COPY_MOVE(NoRoom)

private:
    rlimit m_usual{};
    void (*m_handler)(int);
};

/// Runs the action with `NoRoom`.
void withoutRoom(const std::function<void()>& action);

/// From now on the calling thread can make no folder: the system answers that the disk is full, as it
/// does when a full disk has no room for the folder's entry, and so even for a folder that is there. It
/// lasts as long as the thread, so it is for a thread of the test's own.
void noRoomForFoldersOnThisThread();

/// From now on every write of a block or more by the calling thread to a file fails with `answer`, as the
/// system fails it for a user over his quota (EDQUOT) or for a failing disk (EIO), where the free room of the
/// disk tells nothing. It lasts as long as the thread, as `noRoomForFoldersOnThisThread` does.
void failWritesOnThisThread(int answer);

/// While it lives, SQLite's files can grow by no more than `freeBytes` in all, and SQLite can make no more
/// than `freeFiles` new files. What goes beyond is refused with `answer`, as the system refuses it: ENOSPC
/// on a full disk or one without free entries for files, EDQUOT over the user's quota, EFBIG (to writes)
/// past the largest size of a file. One at a time.
class FullDisk {
public:
    static constexpr qint64 plenty = std::numeric_limits<qint64>::max();

    explicit FullDisk(qint64 freeBytes, int answer = ENOSPC, qint64 freeFiles = plenty);
    ~FullDisk();
    Q_DISABLE_COPY_MOVE(FullDisk)

    qint64 usedBytes() const;
    /// The files that SQLite has made meanwhile.
    qint64 usedFiles() const;

private:
    qint64 m_freeAtStart;
    qint64 m_freeFilesAtStart;
};

} // namespace zepo
