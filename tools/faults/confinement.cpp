/*
 * Narrows what the process may do, through capabilities and Landlock, and points its environment
 * at a folder of its own. The kernel offers no way to take a Landlock restriction back, so
 * whatever needs wider access has to happen before `confineTo`. Ask `canConfine` first, since
 * `confineTo` throws where the kernel lacks a right that it names.
 */
#include "tools/faults/confinement.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>

namespace zepo {
namespace {

// Passes the result through, so that a call which yields a descriptor can be wrapped where its
// value is used.
int checked(long result)
{
    if (result < 0)
        throw std::system_error(errno, std::generic_category(), "cannot confine the process");
    return int(result);
}

long landlockVersion()
{
    // With this flag, no attributes and size 0, the call returns the version of the interface
    // instead of a descriptor, or -1 where Landlock is missing or disabled.
    return syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
}

} // namespace

void obeyFilePermissions()
{
    __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3};
    __user_cap_data_struct rights[_LINUX_CAPABILITY_U32S_3]{};
    checked(syscall(SYS_capget, &header, rights));
    // The set was read first so that the other capabilities stay. Cleared in `permitted` too, the
    // right cannot be raised again; without it from the start, this changes nothing.
    rights[0].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
    rights[0].permitted &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
    checked(syscall(SYS_capset, &header, rights));
}

bool canConfine()
{
    // The first version forbids moving a file to another folder even inside.
    return landlockVersion() >= 2;
}

void confineTo(const QString& folder, Running running)
{
    constexpr __u64 changes = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_MAKE_REG
                              | LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_SYM
                              | LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR
                              | LANDLOCK_ACCESS_FS_REFER;
    // A handled right is denied wherever no rule grants it. No rule below grants execution, so
    // when handled it is denied even inside the folder; reading is not handled and stays as it
    // was.
    const landlock_ruleset_attr denied{
        .handled_access_fs = changes | (running == Running::denied ? LANDLOCK_ACCESS_FS_EXECUTE : 0)};
    const int rules = checked(syscall(SYS_landlock_create_ruleset, &denied, sizeof denied, 0));
    const landlock_path_beneath_attr allowed{
        .allowed_access = changes, .parent_fd = checked(open(qPrintable(folder), O_PATH | O_CLOEXEC))};
    checked(syscall(SYS_landlock_add_rule, rules, LANDLOCK_RULE_PATH_BENEATH, &allowed, 0));
    // Where a child process of the program sends what nobody reads.
    const landlock_path_beneath_attr discarded{.allowed_access = LANDLOCK_ACCESS_FS_WRITE_FILE,
                                               .parent_fd = checked(open("/dev/null", O_PATH | O_CLOEXEC))};
    // A rule on a file that is no directory may hold only rights that apply to files; with those
    // for making or removing entries the kernel would reject it.
    checked(syscall(SYS_landlock_add_rule, rules, LANDLOCK_RULE_PATH_BENEATH, &discarded, 0));
    close(discarded.parent_fd);
    // Without this, the next call fails for a process that lacks CAP_SYS_ADMIN.
    checked(prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0));
    checked(syscall(SYS_landlock_restrict_self, rules, 0));
    close(allowed.parent_fd);
    close(rules);
}

// Call this before the application object is created, since Qt chooses its platform plugin then.
void moveInto(const QString& home)
{
    for (const char* name :
         {"HOME", "TMPDIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, QFile::encodeName(home));
    // This platform opens no address, and no printer answers.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("CUPS_SERVER", QFile::encodeName(home + "/no-printer"));
    QDir::setCurrent(home);
}

} // namespace zepo
