#include "tests/support/full_disk.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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

#if defined(__x86_64__)
constexpr __u32 thisArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr __u32 thisArchitecture = AUDIT_ARCH_AARCH64;
#endif

void noRoomForFoldersOnThisThread()
{
    // A filter of the thread's system calls answers every call that makes a folder with ENOSPC.
    sock_filter rules[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, thisArchitecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
#ifdef __NR_mkdir
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_mkdir, 2, 0),
#else
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_mkdirat, 2, 0),
#endif
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_mkdirat, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (ENOSPC & SECCOMP_RET_DATA)),
    };
    const sock_fprog program{.len = static_cast<unsigned short>(std::size(rules)), .filter = rules};
    // Without a flag that names them, the other threads keep their calls.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0
        || syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) != 0)
        throw std::runtime_error("the system calls of the thread cannot be filtered");
}

void failWritesOnThisThread(int answer)
{
    // The standard streams stay writable, so that a test can still tell what it saw, and so do writes of less
    // than a block, such as those by which a sanitizer probes memory through a pipe: the files that a test
    // fails are written a block at a time.
    constexpr __u32 firstFile = 3;
    constexpr __u32 block = 512;
    constexpr auto sizeAt = offsetof(seccomp_data, args[2]);
    sock_filter rules[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, thisArchitecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_write, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_pwrite64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, firstFile, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        // The size, of 64 bits, in its two halves: the higher one first.
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, sizeAt + (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 4 : 0)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 0, 2),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, sizeAt + (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 0 : 4)),
        BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, block, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (__u32(answer) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{.len = static_cast<unsigned short>(std::size(rules)), .filter = rules};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0
        || syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) != 0)
        throw std::runtime_error("the system calls of the thread cannot be filtered");
}

namespace {

/// A system call carries no pointer of ours.
qint64 bytesLeft = 0;
qint64 filesLeft = 0;
int refusal = ENOSPC;

ssize_t writeIfItFits(int file, const void* bytes, size_t size, off_t offset)
{
    struct stat status {};
    fstat(file, &status);
    const qint64 growth = std::max<qint64>(0, offset + qint64(size) - status.st_size);
    if (growth > bytesLeft) {
        errno = refusal;
        return -1;
    }
    bytesLeft -= growth;
    return pwrite(file, bytes, size, offset);
}

/// The signature of SQLite's own call. Only a file that is not there yet takes an entry of the disk.
int openIfThereIsAnEntry(const char* path, int flags, int mode)
{
    struct stat status {};
    if ((flags & O_CREAT) && stat(path, &status) != 0) {
        if (filesLeft == 0) {
            errno = refusal;
            return -1;
        }
        --filesLeft;
    }
    return open(path, flags, mode);
}

/// Null brings the real calls back.
void replaceCalls(sqlite3_syscall_ptr write, sqlite3_syscall_ptr open)
{
    sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
    for (const char* name : {"pwrite", "pwrite64"})
        files->xSetSystemCall(files, name, write);
    files->xSetSystemCall(files, "open", open);
}

} // namespace

FullDisk::FullDisk(qint64 freeBytes, int answer, qint64 freeFiles)
    : m_freeAtStart(freeBytes), m_freeFilesAtStart(freeFiles)
{
    bytesLeft = freeBytes;
    filesLeft = freeFiles;
    refusal = answer;
    replaceCalls(reinterpret_cast<sqlite3_syscall_ptr>(writeIfItFits),
                 reinterpret_cast<sqlite3_syscall_ptr>(openIfThereIsAnEntry));
}

FullDisk::~FullDisk()
{
    replaceCalls(nullptr, nullptr);
}

qint64 FullDisk::usedBytes() const
{
    return m_freeAtStart - bytesLeft;
}

qint64 FullDisk::usedFiles() const
{
    return m_freeFilesAtStart - filesLeft;
}

} // namespace zepo
