#include "platform/folder_lock.h"

#include "platform/database_error.h"

#include <cerrno>
#include <fcntl.h>

namespace zepo {
namespace {

/// The lock of an open file description, unlike `flock`, changes its kind without being let go.
bool lockAs(const QFile& file, short kind)
{
    struct flock wholeFile {};
    wholeFile.l_type = kind;
    wholeFile.l_whence = SEEK_SET;
    if (fcntl(file.handle(), F_OFD_SETLK, &wholeFile) == 0)
        return true;
    if (errno == EAGAIN || errno == EACCES)
        return false;
    throw Error("Data nelze uzamknout: " + qt_error_string(errno));
}

} // namespace

FolderLock::FolderLock(const QString& folder) : m_file(folder + "/.lock")
{
    if (!m_file.open(QIODevice::ReadWrite))
        throw Error("Do složky s daty nelze zapisovat: " + folder);
    // Whoever may write the books must be able to lock them; the folder decides who that is.
    m_file.setPermissions(m_file.permissions() | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
                          | QFile::WriteOther);
    if (!lockAs(m_file, F_RDLCK))
        throw DatabaseError("Data právě zálohuje nebo optimalizuje jiný uživatel.",
                            DatabaseError::notExclusive);
}

bool FolderLock::makeExclusive()
{
    return m_exclusive = lockAs(m_file, F_WRLCK);
}

void FolderLock::makeShared()
{
    m_exclusive = !lockAs(m_file, F_RDLCK);
}

ExclusiveUse::ExclusiveUse(FolderLock& lock)
    : m_lock(lock), m_acquired(!lock.isExclusive() && lock.makeExclusive())
{}

ExclusiveUse::~ExclusiveUse()
{
    if (!m_acquired)
        return;
    try {
        m_lock.makeShared();
    } catch (const std::exception&) {
        // The folder then stays held exclusively until the firm is closed: safe, if unkind to others.
    }
}

} // namespace zepo
