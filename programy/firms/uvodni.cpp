#include "programy/firms/uvodni.h"

#include "programy/framework/icons.h"
#include "programy/framework/theme.h"
#include "schema/builder.h"

#include <QEventLoop>
#include <QPropertyAnimation>
#include <QScreen>

namespace zepo {

namespace {

/// Qt's platforms that set a window's opacity. The others, Wayland among them, only warn at every step.
bool canFade()
{
    return QStringList{"xcb", "windows", "cocoa"}.contains(QGuiApplication::platformName());
}

} // namespace

Uvodni::Uvodni(const QWidget& mainWindow) : QWidget(nullptr, Qt::SplashScreen)
{
    setObjectName("uvodni");
    setWindowTitle("ZEPO 9");
    setBackground(this, Barva::dialogcolortop);

    const int unit = fontMetrics().height();
    auto* logo = new QLabel;
    logo->setPixmap(icon("zepo").pixmap(5 * unit));
    auto* name = new QLabel("ZEPO");
    setLook(name, Look::Heading);
    QFont large = name->font();
    large.setPixelSize(3 * unit);
    name->setFont(large);
    auto* version = new QLabel(dataVersion);
    setLook(version, Look::Muted);

    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(8 * unit, 3 * unit, 8 * unit, 2 * unit);
    for (QLabel* line : {logo, name, new QLabel("daňová evidence a účetnictví"), version})
        lines->addWidget(line, 0, Qt::AlignHCenter);
    adjustSize();

    const bool placed = mainWindow.testAttribute(Qt::WA_Moved) && !mainWindow.isMaximized();
    move((placed ? mainWindow.geometry() : mainWindow.screen()->availableGeometry()).center()
         - rect().center());
    if (canFade())
        setWindowOpacity(0);
    show();
    fade(1, 241);
}

void Uvodni::release()
{
    if (!isVisible())
        return;
    QEventLoop wait;
    connect(this, &Uvodni::dismissed, &wait, &QEventLoop::quit);
    QTimer::singleShot(1000, &wait, &QEventLoop::quit);
    activateWindow();
    wait.exec();
    fade(255, 15);
    hide();
}

void Uvodni::fade(int from, int to)
{
    if (!canFade())
        return;
    QPropertyAnimation animation(this, "windowOpacity");
    animation.setStartValue(from / 255.0);
    animation.setEndValue(to / 255.0);
    animation.setDuration(130);
    QEventLoop loop;
    connect(&animation, &QAbstractAnimation::finished, &loop, &QEventLoop::quit);
    animation.start();
    loop.exec();
}

} // namespace zepo
