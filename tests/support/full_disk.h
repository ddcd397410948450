#pragma once

#include <QtGlobal>

#include <functional>
#include <sys/resource.h>

namespace zepo {

/// While it lives, no file of this process can grow beyond a few bytes, or beyond `bytes`. SQLite takes
/// such a limit for a failed write, the system's other callers for a full disk.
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

/// While it lives, SQLite's files can grow by no more than so many bytes in all. One at a time.
class FullDisk {
public:
    explicit FullDisk(qint64 freeBytes);
    ~FullDisk();
    Q_DISABLE_COPY_MOVE(FullDisk)

    qint64 usedBytes() const;

private:
    qint64 m_freeAtStart;
};

} // namespace zepo
