/*
 * Shows the splash over a bare main window and lets it go, passing when no warning or worse was
 * logged between its construction and its destruction.
 */
#include "programy/firms/uvodni.h"
#include "tests/support/test_theme.h"

namespace zepo {
namespace {

QStringList warnings;

void keepWarning(QtMsgType type, const QMessageLogContext& /*context*/, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings << text;
}

TEST(Splash, ShowsAndGoesWithoutAWordWhereWindowsHaveNoOpacity)
{
    // The test platform, as Wayland, cannot set a window's opacity.
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    const TestTheme theme;
    QWidget mainWindow;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    {
        Uvodni splash(mainWindow);
        EXPECT_TRUE(splash.isVisible());
        // A zero timer fires only when events are next processed, so the signal cannot come before
        // release() is entered.
        QTimer::singleShot(0, &splash, [&splash] { Q_EMIT splash.dismissed(); });
        splash.release();
        EXPECT_FALSE(splash.isVisible());
    }
    // Restored after the splash is destroyed, so that a warning from its destructor is collected
    // too.
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, QStringList());
}

} // namespace
} // namespace zepo
