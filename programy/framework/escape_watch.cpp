/*
 * Lets long work notice Esc by processing waiting events in short looks, with this object
 * filtering the application's events meanwhile. A press is kept in m_isPressed, which is never
 * reset, so a new run of work needs a new watch.
 */
#include "programy/framework/escape_watch.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace zepo {

EscapeWatch::EscapeWatch() = default;

bool EscapeWatch::wasPressed()
{
    constexpr qint64 millisecondsBetweenLooks = 100;
    // An event handled during a look may lead back here, and that call must not start a second
    // look.
    if (m_isPressed || m_isLooking
        || (m_sinceLook.isValid() && m_sinceLook.elapsed() < millisecondsBetweenLooks))
        return m_isPressed;
    m_isLooking = true;
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(this);
    m_isLooking = false;
    m_sinceLook.start();
    return m_isPressed;
}

bool EscapeWatch::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            m_isPressed = true;
        return true;
    case QEvent::Close:
        // A close event starts out accepted, so swallowing it alone would still let the window
        // close.
        event->ignore();
        return true;
    // The work would run what a timer starts in its midst. A timer's event comes again.
    case QEvent::Timer:
        return true;
    default:
        return event->isInputEvent() || event->type() == QEvent::Shortcut;
    }
}

} // namespace zepo
