#include "platform/files.h"
#include "platform/working_folder.h"
#include "tests/support/files.h"
#include "tests/support/full_disk.h"

#include <QTemporaryDir>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zepo {
namespace {

/// The program's temporary folder is one of the test's own.
struct WorkingFolders : testing::Test {
    WorkingFolders() { qputenv("TMPDIR", QFile::encodeName(temporary.path())); }
    ~WorkingFolders() override
    {
        if (before.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", before);
    }

    QString root() const { return temporary.filePath("zepo-" + QString::number(geteuid())); }

    static int modeOf(const QString& path)
    {
        struct stat state {};
        EXPECT_EQ(lstat(QFile::encodeName(path).constData(), &state), 0) << path.toStdString();
        return int(state.st_mode & 0777);
    }

    const QByteArray before = qgetenv("TMPDIR");
    const QTemporaryDir temporary;
};

TEST_F(WorkingFolders, AreTheUsersAloneAndGoWithTheirObject)
{
    // Made readable by others, the program's folder is closed again.
    ASSERT_TRUE(QDir().mkpath(root()));
    ASSERT_EQ(chmod(QFile::encodeName(root()).constData(), 0755), 0);
    QString path;
    {
        const WorkingFolder folder;
        ASSERT_TRUE(folder.isValid()) << folder.errorString().toStdString();
        path = folder.path();
        EXPECT_EQ(QFileInfo(path).dir().path(), root() + '/' + QString::number(getpid()));
        for (const QString& level : {root(), QFileInfo(path).dir().path(), path})
            EXPECT_EQ(modeOf(level), 0700) << level.toStdString();
        writeFile(folder.filePath("DATA.sqlite"), "books");
    }
    EXPECT_FALSE(QFileInfo::exists(path));

    WorkingFolder kept;
    kept.setAutoRemove(false);
    writeFile(kept.filePath("sesit.xlsx"), "rows");
    removeAbandonedWorkingFolders();
    EXPECT_TRUE(QFileInfo::exists(kept.filePath("sesit.xlsx")));
}

TEST_F(WorkingFolders, AreNeverMadeInAFolderOfAnotherKind)
{
    // Someone may have put a link to a folder of his own, or a file, where the program's folder belongs.
    const QString elsewhere = temporary.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, root()));
    const QString notAFolder = "Na místě pracovní složky programu " + root() + " je soubor nebo odkaz.";
    {
        const WorkingFolder folder;
        EXPECT_FALSE(folder.isValid());
        EXPECT_TRUE(folder.errorString().startsWith(notAFolder)) << folder.errorString().toStdString();
        EXPECT_TRUE(QDir(elsewhere).isEmpty());
    }
    ASSERT_TRUE(QFile::remove(root()));
    writeFile(root(), "data");
    const WorkingFolder folder;
    EXPECT_FALSE(folder.isValid());
    EXPECT_TRUE(folder.errorString().startsWith(notAFolder)) << folder.errorString().toStdString();
    EXPECT_EQ(contentOf(root()), "data");
}

TEST_F(WorkingFolders, LieInTheSystemsTemporaryFolderWhereTmpdirNamesNoFolderToWriteIn)
{
    // Never at the filesystem's root, which the path of no folder would leave.
    writeFile(temporary.filePath("soubor"), {});
    for (const QString& named : {temporary.filePath("chybi"), temporary.filePath("soubor"), QString()}) {
        qputenv("TMPDIR", QFile::encodeName(named));
        const WorkingFolder folder;
        ASSERT_TRUE(folder.isValid()) << folder.errorString().toStdString();
        EXPECT_EQ(QFileInfo(folder.path()).dir().path(),
                  "/tmp/zepo-" + QString::number(geteuid()) + '/' + QString::number(getpid()))
            << named.toStdString();
    }
}

TEST_F(WorkingFolders, TellWhyTheyCannotBeMadeInCzech)
{
    // A folder whose path leaves no room for the program's folder in it, and one that leaves room for the
    // process's folder and its lock, but not for a working folder in it.
    const QString processFolder = "/zepo-" + QString::number(geteuid()) + '/' + QString::number(getpid());
    for (const qsizetype length : {qsizetype(4090), 4089 - processFolder.size()}) {
        QString deep = temporary.path();
        while (deep.size() + 201 < length)
            deep += '/' + QString(200, u'a');
        deep += '/' + QString(length - deep.size() - 1, u'a');
        ASSERT_TRUE(QDir().mkpath(deep));
        qputenv("TMPDIR", QFile::encodeName(deep));
        const WorkingFolder folder;
        EXPECT_FALSE(folder.isValid());
        EXPECT_TRUE(folder.errorString().endsWith("nelze vytvořit: cesta je příliš dlouhá."))
            << folder.errorString().right(100).toStdString();
    }
}

TEST_F(WorkingFolders, TellAFullDiskByItsKind)
{
    // First the program's folder cannot be made, then, once it is there, a working folder in it.
    for (const bool isProgramsFolderMade : {false, true}) {
        SCOPED_TRACE(isProgramsFolderMade);
        if (isProgramsFolderMade) {
            ASSERT_TRUE(WorkingFolder().isValid());
        }
        std::thread([] {
            noRoomForFoldersOnThisThread();
            const WorkingFolder folder;
            EXPECT_FALSE(folder.isValid());
            EXPECT_EQ(folder.storage(), Storage::Full);
            EXPECT_TRUE(folder.errorString().endsWith("nelze vytvořit: na disku není místo."))
                << folder.errorString().toStdString();
        }).join();
    }
    EXPECT_EQ(WorkingFolder().storage(), Storage::None);
}

TEST_F(WorkingFolders, WhatAKilledProcessLeftIsRemovedAtTheNextStart)
{
    // A process that keeps a copy of the books in its folder, and waits to be killed.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WorkingFolder folder;
        folder.setAutoRemove(false);
        if (!folder.isValid())
            _exit(1);
        writeFile(folder.filePath("DATA.sqlite"), "books");
        const QByteArray path = QFile::encodeName(folder.path());
        if (write(pipeEnds[1], path.constData(), size_t(path.size())) != path.size())
            _exit(1);
        pause();
        _exit(0);
    }
    close(pipeEnds[1]);
    char path[4096] = {};
    ASSERT_GT(read(pipeEnds[0], path, sizeof path - 1), 0);
    close(pipeEnds[0]);
    const QString left = QFile::decodeName(path);
    const QString childFolder = root() + '/' + QString::number(child);
    ASSERT_EQ(QFileInfo(left).dir().path(), childFolder);

    const WorkingFolder own;
    ASSERT_TRUE(own.isValid());
    // Process 1 runs, but does not hold the lock of a folder named by it; no process has the id 999999999.
    const auto plant = [&](const QString& name, bool withLock) {
        QDir().mkpath(root() + '/' + name);
        writeFile(root() + '/' + name + "/DATA.sqlite", "books");
        if (withLock)
            writeFile(root() + '/' + name + ".lock", {});
    };
    plant("1", true);
    plant("999999999", false);
    plant("1-2", false);
    plant("jiny", false);

    removeAbandonedWorkingFolders();
    EXPECT_TRUE(QFileInfo::exists(left + "/DATA.sqlite"));
    EXPECT_TRUE(QFileInfo::exists(own.path()));
    EXPECT_FALSE(QFileInfo::exists(root() + "/1"));
    EXPECT_FALSE(QFileInfo::exists(root() + "/1.lock"));
    EXPECT_FALSE(QFileInfo::exists(root() + "/999999999"));
    // Without its lock a folder waits while a process of its id runs, and what is not the program's stays.
    EXPECT_TRUE(QFileInfo::exists(root() + "/1-2/DATA.sqlite"));
    EXPECT_TRUE(QFileInfo::exists(root() + "/jiny/DATA.sqlite"));

    ASSERT_EQ(kill(child, SIGKILL), 0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_TRUE(QFileInfo::exists(left + "/DATA.sqlite"));
    removeAbandonedWorkingFolders();
    EXPECT_FALSE(QFileInfo::exists(childFolder));
    EXPECT_FALSE(QFileInfo::exists(childFolder + ".lock"));
    EXPECT_TRUE(QFileInfo::exists(own.path()));
}

TEST_F(WorkingFolders, WhatIsPlantedInTheProgramsFolderRemovesNothingElse)
{
    // Whatever a link planted among the folders of processes names stays, with or without its lock.
    const QString elsewhere = temporary.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere + "/folder"));
    writeFile(elsewhere + "/DATA.sqlite", "books");
    writeFile(elsewhere + "/folder/DATA.sqlite", "books");
    const WorkingFolder own;
    ASSERT_TRUE(own.isValid());
    ASSERT_TRUE(QFile::link(elsewhere, root() + "/999999998"));
    ASSERT_TRUE(QFile::link(elsewhere, root() + "/999999997"));
    writeFile(root() + "/999999997.lock", {});
    // A process of this id that was killed before it could remove its folder left a link in its place.
    ASSERT_TRUE(QFile::link(elsewhere, root() + "/999999996-1"));
    ASSERT_TRUE(QFile::link(elsewhere + "/folder", root() + "/999999996"));
    // A lock of no name would name the program's folder itself.
    writeFile(root() + "/.lock", {});
    ASSERT_TRUE(QDir().mkpath(root() + "/999999995"));
    ASSERT_TRUE(QFile::link(elsewhere, root() + "/999999995/odkaz"));

    removeAbandonedWorkingFolders();
    for (const QString& name : QStringList{"/DATA.sqlite", "/folder/DATA.sqlite"})
        EXPECT_TRUE(QFileInfo::exists(elsewhere + name)) << name.toStdString();
    for (const QString& name :
         QStringList{"999999998", "999999997", "999999997.lock", "999999996", "999999996-1", "999999995"})
        EXPECT_FALSE(QFileInfo::exists(root() + '/' + name) || QFileInfo(root() + '/' + name).isSymLink())
            << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(own.path()));
}

TEST_F(WorkingFolders, ProgramsStartedAtOnceKeepTheirOwn)
{
    // Each starts as the program does, sweeping as it makes its folder, and sweeps again while the others
    // start; none may lose what it wrote.
    constexpr int programs = 12;
    std::vector<pid_t> children;
    for (int i = 0; i < programs; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            removeAbandonedWorkingFolders();
            const WorkingFolder folder;
            if (!folder.isValid())
                _exit(2);
            writeFile(folder.filePath("DATA.sqlite"), "books");
            for (int round = 0; round < 50; ++round)
                removeAbandonedWorkingFolders();
            _exit(QFileInfo::exists(folder.filePath("DATA.sqlite")) ? 0 : 3);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    removeAbandonedWorkingFolders();
    EXPECT_TRUE(QDir(root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        << QDir(root())
               .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
               .join(' ')
               .toStdString();
}

} // namespace
} // namespace zepo
