#include "programy/framework/shell_open.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zepo {
namespace {

/// Desktop openers that behave as on a computer with or without a program for the address.
class Opener : public testing::Test {
protected:
    /// An opener that notes the address it is given, then runs `then`.
    QString opener(const QString& then)
    {
        const QString path = folder.filePath("opener");
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QString("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n%2\n").arg(given(), then).toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        return path;
    }
    QString given() const { return folder.filePath("given"); }
    QString givenAddress() const
    {
        QFile file(given());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir folder;
};

TEST_F(Opener, AnAddressThatNoProgramTakesIsNotOpened)
{
    // What the desktop's opener answers when it finds no program: "no method available".
    EXPECT_FALSE(openWith(opener("exit 3"), QUrl::fromLocalFile("/tmp/výpis faktur.pdf")));
    EXPECT_EQ(givenAddress(), "/tmp/výpis faktur.pdf");
    EXPECT_FALSE(openWith(opener("exit 4"), webAddress("www.example.cz/a b")));
    EXPECT_EQ(givenAddress(), "http://www.example.cz/a%20b");
    EXPECT_FALSE(openWith(folder.filePath("none"), mailAddress("info@example.cz")));
}

TEST_F(Opener, AnAddressThatAProgramTakesIsOpenedWithoutWaitingForTheProgram)
{
    EXPECT_TRUE(openWith(opener("exit 0"), mailAddress("info@example.cz")));
    EXPECT_EQ(givenAddress(), "mailto:info@example.cz");

    // A plain opener runs the viewer itself and ends only when the viewer is closed.
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(openWith(opener("sleep 5"), QUrl::fromLocalFile("/tmp/a.xlsx")));
    EXPECT_LT(clock.elapsed(), 3000);
}

} // namespace
} // namespace zepo
