#include "tests/support/full_disk.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zepo {

NoRoom::NoRoom(qint64 bytes) : m_handler(std::signal(SIGXFSZ, SIG_IGN))
{
    getrlimit(RLIMIT_FSIZE, &m_usual);
    const rlimit tiny{rlim_t(bytes), m_usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tiny);
}

NoRoom::~NoRoom()
{
    setrlimit(RLIMIT_FSIZE, &m_usual);
    std::signal(SIGXFSZ, m_handler);
}

void withoutRoom(const std::function<void()>& action)
{
    const NoRoom noRoom;
    action();
}

namespace {

/// A system call carries no pointer of ours.
qint64 bytesLeft = 0;

ssize_t writeIfItFits(int file, const void* bytes, size_t size, off_t offset)
{
    struct stat status {};
    fstat(file, &status);
    const qint64 growth = std::max<qint64>(0, offset + qint64(size) - status.st_size);
    if (growth > bytesLeft) {
        errno = ENOSPC;
        return -1;
    }
    bytesLeft -= growth;
    return pwrite(file, bytes, size, offset);
}

/// Null brings the real call back.
void replaceWrites(sqlite3_syscall_ptr call)
{
    sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
    for (const char* name : {"pwrite", "pwrite64"})
        files->xSetSystemCall(files, name, call);
}

} // namespace

FullDisk::FullDisk(qint64 freeBytes) : m_freeAtStart(freeBytes)
{
    bytesLeft = freeBytes;
    replaceWrites(reinterpret_cast<sqlite3_syscall_ptr>(writeIfItFits));
}

FullDisk::~FullDisk()
{
    replaceWrites(nullptr);
}

qint64 FullDisk::usedBytes() const
{
    return m_freeAtStart - bytesLeft;
}

} // namespace zepo
