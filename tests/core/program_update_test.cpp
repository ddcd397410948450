/*
 * Runs the check for a newer version and the download of an installer against a test site that
 * serves chosen answers and lists the requests it got. The fixture joins that site to a
 * workstation whose clock the tests move. What one start leaves in the settings decides whether
 * the next one asks again.
 */
#include "core/program_update.h"
#include "tests/support/files.h"
#include "tests/support/test_firm.h"
#include "tests/support/update_site.h"

#include <unistd.h>

namespace zepo {
namespace {

struct ProgramUpdate : testing::Test, Workstation {
    /// The number of requests that a start on this day of June makes.
    qsizetype startOn(int day)
    {
        const qsizetype before = site.requests().size();
        context.clock.set(QDateTime(QDate(2026, 6, day), QTime(8, 0)));
        testAktualizace(context);
        return site.requests().size() - before;
    }

    UpdateSite site{settings};
};

TEST_F(ProgramUpdate, ChecksEveryTenthDayAndDailyAfterAFailure)
{
    site.serve("/upd.txt", "9.18\r\nNovinky");
    EXPECT_EQ(startOn(1), 0);

    context.oschook.testaktualizace = true;
    EXPECT_EQ(startOn(1), 1);
    EXPECT_EQ(settings.regvalue("_WebVersion"), "9.18");
    EXPECT_EQ(startOn(10), 0);

    site.serve("/upd.txt", "<html>");
    // The 11th is the tenth day after the good check of the 1st, so the site is asked. The answer
    // holds no version, so the 11th stays quiet from then on but the 12th asks again.
    EXPECT_EQ(startOn(11), 1);
    EXPECT_EQ(settings.regvalue("_WebVersion"), "9.17");
    EXPECT_EQ(startOn(11), 0);
    EXPECT_EQ(startOn(12), 1);

    settings.registerdelete("_WebAktualizace");
    EXPECT_EQ(startOn(13), 0);
}

TEST_F(ProgramUpdate, AcceptsOnlyDigitsWithOnePoint)
{
    for (const char* line : {"", "9", "9.1.6", "9.16/../../x", "9.16?a", " 9.16", "<b>\n9.16"}) {
        site.serve("/upd.txt", line);
        EXPECT_EQ(readNewestVersion(context).error, "Nepodařilo se najít informaci o aktualizaci") << line;
    }
    // Read as a decimal number 9.2 lies above 9.17; compared part by part, 2 would lie below 17.
    EXPECT_TRUE(isNewerThanProgram("9.2"));
    EXPECT_EQ(installerName("10.01"), "SetupZepo1001.exe");
}

TEST_F(ProgramUpdate, TellsWhyItHasNoWorkingFolder)
{
    // Someone has put a link of his own where the program's folder belongs.
    site.serve("/upd.txt", "9.18");
    const QString temporary = scratch("tmp");
    QDir().mkpath(temporary + "/jinam");
    ASSERT_TRUE(QFile::link(temporary + "/jinam", temporary + "/zepo-" + QString::number(geteuid())));
    // The variable belongs to the whole process, so the old value is put back before the checks;
    // isNull() tells an unset variable from an empty one.
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary));
    const NewestVersion newest = readNewestVersion(context);
    before.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", before);
    EXPECT_TRUE(newest.error.contains("je soubor nebo odkaz")) << newest.error.toStdString();
    EXPECT_TRUE(newest.version.isEmpty());
}

TEST_F(ProgramUpdate, OnlyAGenuineInstallerIsKeptAndStarted)
{
    const QString path = scratch("SetupZepo916.exe");
    const QByteArray installer = "#!/bin/sh\ntouch \"$0.ran\"\n";
    site.publish("SetupZepo916.exe", installer);
    // The added "# forged" is 8 bytes long and the size passed below includes them, so only the
    // content gives the file away.
    site.serve("/SetupZepo916.exe", installer + "# forged");
    EXPECT_NE(downloadInstaller(context, path, installer.size() + 8, {}), "");
    EXPECT_FALSE(QFile::exists(path));

    site.serve("/SetupZepo916.exe", installer);
    ASSERT_EQ(downloadInstaller(context, path, installer.size(), {}), "");
    context.oschook.instaluj = path;
    putFile(path, installer + "# changed since");
    EXPECT_FALSE(startWaitingInstaller(context));

    putFile(path, installer);
    EXPECT_TRUE(startWaitingInstaller(context));
    // The script runs in a process of its own, so the file it leaves has to be waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path + ".ran"); }));
}

} // namespace
} // namespace zepo
