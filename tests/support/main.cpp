#include "programy/framework/guarded_application.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    // Tests need no display and never touch the settings or files of the person who runs them.
    const QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath("share").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    // No printer of this computer; a test may serve its own spooler on this socket.
    qputenv("CUPS_SERVER", home.filePath("cups.sock").toLocal8Bit());

    testing::InitGoogleMock(&argc, argv);
    const zepo::GuardedApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
