// zepo-xls FILE [SHEET]: reads an .xls workbook for the program, which starts it, and writes the names of its
// sheets, and the cells of the sheet counted from 0 when asked, to the standard output. It is confined first,
// so that a damaged or hostile file that gets the better of the reading can only end this process:
// it can change no file, start no program, and it is stopped at a limit of time and memory.

#include "platform/workbook_formats.h"

#include <QFile>

#include <cstdio>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Truncating a file by its name is denied from the third version of Landlock on, which older headers lack.
constexpr __u64 accessTruncate = 1ULL << 14;

constexpr rlim_t processorSeconds = 15;
constexpr rlim_t memoryBytes = rlim_t(1) << 30;

bool limit(int resource, rlim_t most)
{
    const rlimit bound{most, most};
    return setrlimit(resource, &bound) == 0;
}

/// Denies every change of the file system and every program, as far as the kernel's Landlock knows them. A
/// kernel without it still leaves the limits of `confine`, under which no file grows.
void denyChanges()
{
    const long version = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    if (version < 1)
        return;
    landlock_ruleset_attr denied{
        .handled_access_fs =
            LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR
            | LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR
            | LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO
            | LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM};
    if (version >= 2)
        denied.handled_access_fs |= LANDLOCK_ACCESS_FS_REFER;
    if (version >= 3)
        denied.handled_access_fs |= accessTruncate;
    // Without rules, nothing of what it handles is allowed anywhere.
    const long rules = syscall(SYS_landlock_create_ruleset, &denied, sizeof denied, 0);
    if (rules < 0 || syscall(SYS_landlock_restrict_self, rules, 0) != 0)
        _exit(3);
    close(int(rules));
}

void confine()
{
    bool limited = limit(RLIMIT_CPU, processorSeconds) && limit(RLIMIT_FSIZE, 0) && limit(RLIMIT_CORE, 0);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // The sanitizers reserve far more address space than they use.
    limited = limited && limit(RLIMIT_AS, memoryBytes);
#endif
    if (!limited || prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        _exit(3);
    denyChanges();
}

} // namespace

int main(int argc, char** argv)
{
    confine();
    if (argc < 2 || argc > 3)
        return 2;
    try {
        std::optional<int> sheet;
        if (argc == 3)
            sheet = QByteArray(argv[2]).toInt();
        const QByteArray answer = zepo::xlsCells(QFile::decodeName(argv[1]), sheet);
        return fwrite(answer.constData(), 1, size_t(answer.size()), stdout) == size_t(answer.size())
                       && fflush(stdout) == 0
                   ? 0
                   : 1;
    } catch (const zepo::Error& error) {
        // What the user is told of the file, and of what in it is too large.
        const QByteArray text = error.text().toUtf8();
        fwrite(text.constData(), 1, size_t(text.size()), stdout);
        return dynamic_cast<const zepo::WorkbookTooLarge*>(&error) ? zepo::xlsTooLarge : zepo::xlsRefused;
    } catch (const std::exception&) {
        return 1;
    }
}
