#include "platform/working_folder.h"

#include "platform/error.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zepo {
namespace {

const QString lockSuffix = ".lock";
/// Processes of other process-id spaces may share the temporary folder, and one of them our id.
constexpr int mostNamesTried = 100;

bool isWritableFolder(const QByteArray& path)
{
    struct stat state {};
    return stat(path.constData(), &state) == 0 && S_ISDIR(state.st_mode)
           && access(path.constData(), W_OK | X_OK) == 0;
}

/// The folder that TMPDIR names where the user may write in it, else the system's own. A folder that is not
/// there has no path, and the program's folder would be made at the filesystem's root.
QString temporaryFolder()
{
    const QByteArray named = qgetenv("TMPDIR");
    const QString path = isWritableFolder(named) ? QDir::tempPath() : QString();
    return path.isEmpty() ? QStringLiteral(P_tmpdir) : path;
}

QString programFolder()
{
    return temporaryFolder() + "/zepo-" + QString::number(geteuid());
}

/// What the system reported by its `errno`, in the user's words.
QString systemError(int number)
{
    switch (number) {
    case EACCES:
    case EPERM:
        return "přístup byl odepřen";
    case EROFS:
        return "disk je jen pro čtení";
    case ENOSPC:
    case EDQUOT:
        return "na disku není místo";
    case ENOENT:
        return "složka, v níž má být, neexistuje";
    case ENOTDIR:
        return "část cesty není složka";
    case ENAMETOOLONG:
        return "cesta je příliš dlouhá";
    case ELOOP:
        return "cesta vede přes příliš mnoho odkazů";
    case EMFILE:
    case ENFILE:
        return "program má otevřeno příliš mnoho souborů";
    case EIO:
        return "disk ohlásil chybu čtení nebo zápisu";
    default:
        return QString("systém ohlásil chybu č. %1").arg(number);
    }
}

/// A failure of the system told in the user's words, of the kind by which he is told what to do. The
/// caller reads `errno` before it puts the text together, which may change it.
Error systemFailure(const QString& what, int number)
{
    return Error(QString("%1: %2.").arg(what, systemError(number)), 0, storageOfSystemError(number));
}

/// A folder that none but the user can have made or changed: the temporary folder lets each user remove
/// only his own.
bool isOwnFolder(const QByteArray& path)
{
    struct stat state {};
    return lstat(path.constData(), &state) == 0 && S_ISDIR(state.st_mode) && state.st_uid == geteuid();
}

void makeProgramFolder(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const QString cannotMake = QString("Pracovní složku programu %1 nelze vytvořit").arg(path);
    if (mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        const int number = errno;
        throw systemFailure(cannotMake, number);
    }
    struct stat state {};
    if (lstat(name.constData(), &state) != 0) {
        const int number = errno;
        throw systemFailure(cannotMake, number);
    }
    if (!S_ISDIR(state.st_mode))
        throw Error(QString("Na místě pracovní složky programu %1 je soubor nebo odkaz. Smažte ho, nebo "
                            "nastavte jiný dočasný adresář v proměnné TMPDIR.")
                        .arg(path));
    if (!isOwnFolder(name) || chmod(name.constData(), 0700) != 0)
        throw Error(QString("Pracovní složka programu %1 nepatří vám. Smažte ji, nebo nastavte jiný dočasný "
                            "adresář v proměnné TMPDIR.")
                        .arg(path));
}

/// Whether the open file is still the one at `path`: whoever removes a lock file removes it locked.
bool isAt(int file, const QByteArray& path)
{
    struct stat opened {};
    struct stat named {};
    return fstat(file, &opened) == 0 && stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
}

/// The lock file at `path`, open and locked by this process, or -1 when another holds it.
int takeLock(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    for (;;) {
        const int file = open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (file < 0) {
            const int number = errno;
            throw systemFailure("Pracovní složku programu nelze vytvořit", number);
        }
        if (flock(file, LOCK_EX | LOCK_NB) != 0) {
            const int number = errno;
            close(file);
            if (number == EWOULDBLOCK)
                return -1;
            throw systemFailure("Pracovní složku programu nelze vytvořit", number);
        }
        if (isAt(file, name))
            return file;
        close(file);
    }
}

/// Removes what lies at `path`: a folder with all that it holds, or a link alone, never what the link names.
void removeEntry(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat state {};
    if (lstat(name.constData(), &state) != 0)
        return;
    // Links inside the folder are removed as they are, not followed.
    if (S_ISDIR(state.st_mode))
        QDir(path).removeRecursively();
    else
        unlink(name.constData());
}

void sweep(const QString& root)
{
    const QDir folder(root);
    for (const QString& lock :
         folder.entryList({"*" + lockSuffix}, QDir::Files | QDir::Hidden | QDir::System)) {
        // A lock of no name would name the program's folder itself, with the folders of running processes.
        if (lock == lockSuffix)
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(lock));
        const int file = open(path.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (file < 0)
            continue;
        // Only a running owner holds the lock, whatever process now has its id.
        if (flock(file, LOCK_EX | LOCK_NB) == 0 && isAt(file, path)) {
            removeEntry(folder.filePath(lock.chopped(lockSuffix.size())));
            unlink(path.constData());
        }
        close(file);
    }
    // A process makes its lock before its folder, so a folder without one has lost it to something else,
    // and waits until no process of its id runs.
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        bool isNumber = false;
        const qint64 id = name.section(u'-', 0, 0).toLongLong(&isNumber);
        if (isNumber && id > 0 && !folder.exists(name + lockSuffix) && kill(pid_t(id), 0) != 0
            && errno == ESRCH)
            removeEntry(folder.filePath(name));
    }
}

struct ProcessFolder {
    QString path;
    int lock = -1;
};

/// The folder of this process in each program's folder that it used: the temporary folder may change.
class ProcessFolders {
public:
    ProcessFolders() = default;
    ProcessFolders(const ProcessFolders&) = delete;
    ProcessFolders& operator=(const ProcessFolders&) = delete;

    ~ProcessFolders()
    {
        // What was kept on purpose waits for the next start.
        for (const ProcessFolder& folder : m_folders) {
            if (rmdir(QFile::encodeName(folder.path).constData()) == 0)
                unlink(QFile::encodeName(folder.path + lockSuffix).constData());
            close(folder.lock);
        }
    }

    QString folderIn(const QString& root)
    {
        const std::scoped_lock guard(m_mutex);
        for (const ProcessFolder& folder : m_folders) {
            if (folder.path.startsWith(root + u'/') && QFileInfo(folder.path).isDir())
                return folder.path;
        }
        makeProgramFolder(root);
        sweep(root);
        const QString id = QString::number(getpid());
        for (int attempt = 0; attempt < mostNamesTried; ++attempt) {
            const QString path =
                root + u'/' + id + (attempt == 0 ? QString() : '-' + QString::number(attempt));
            const int lock = takeLock(path + lockSuffix);
            if (lock < 0)
                continue;
            // What a process of the same id left.
            removeEntry(path);
            if (mkdir(QFile::encodeName(path).constData(), 0700) != 0) {
                const int number = errno;
                close(lock);
                throw systemFailure(QString("Pracovní složku %1 nelze vytvořit").arg(path), number);
            }
            m_folders.push_back({path, lock});
            return path;
        }
        throw Error("Pracovní složku programu nelze vytvořit: všechna jména jsou obsazena.");
    }

private:
    std::mutex m_mutex;
    std::vector<ProcessFolder> m_folders;
};

ProcessFolders& processFolders()
{
    static ProcessFolders folders;
    return folders;
}

} // namespace

WorkingFolder::WorkingFolder()
{
    try {
        const QString processFolder = processWorkingFolder();
        m_folder = std::make_unique<QTemporaryDir>(processFolder + "/XXXXXX");
        // The folder's own error text is the system's, in English; its number is still at hand.
        if (!m_folder->isValid()) {
            const int number = errno;
            throw systemFailure(QString("Pracovní složku v %1 nelze vytvořit").arg(processFolder), number);
        }
    } catch (const Error& error) {
        m_error = error.text();
        m_storage = error.storage();
    }
}

WorkingFolder::~WorkingFolder() = default;

bool WorkingFolder::isValid() const
{
    return m_folder && m_folder->isValid();
}

QString WorkingFolder::errorString() const
{
    return m_error;
}

Storage WorkingFolder::storage() const
{
    return m_storage;
}

QString WorkingFolder::path() const
{
    return isValid() ? m_folder->path() : QString();
}

QString WorkingFolder::filePath(const QString& name) const
{
    return isValid() ? m_folder->filePath(name) : QString();
}

void WorkingFolder::setAutoRemove(bool remove)
{
    if (m_folder)
        m_folder->setAutoRemove(remove);
}

namespace {

/// The disk of `path`, or of the nearest folder above it that is there; nothing when none can be asked.
std::optional<dev_t> diskOf(QString path)
{
    for (;;) {
        struct stat status {};
        if (stat(QFile::encodeName(path).constData(), &status) == 0)
            return status.st_dev;
        const QString above = QFileInfo(path).absolutePath();
        if (above == path || above.isEmpty())
            return std::nullopt;
        path = above;
    }
}

} // namespace

Error inWorkingFolder(const Error& error, const QString& data)
{
    if (error.storage() != Storage::Full)
        return error;
    const QString root = programFolder();
    const std::optional<dev_t> temporary = diskOf(root);
    const std::optional<dev_t> ofData = diskOf(QFileInfo(data).absoluteFilePath());
    if (!temporary || !ofData || *temporary == *ofData)
        return error;
    return Error(QString("Na disku s dočasnou složkou %1 není dost místa.").arg(root), error.number(),
                 Storage::TemporaryFull);
}

QString processWorkingFolder()
{
    return processFolders().folderIn(programFolder());
}

void removeAbandonedWorkingFolders()
{
    const QString root = programFolder();
    if (isOwnFolder(QFile::encodeName(root)))
        sweep(root);
}

} // namespace zepo
