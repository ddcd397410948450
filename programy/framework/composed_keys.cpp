/*
 * Turns text committed by an input method into an ordinary key press, for widgets that handle keys
 * alone. The filter is a child of the widget and goes away with it.
 */
#include "programy/framework/composed_keys.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

namespace zepo {
namespace {

// It answers the query itself, because an item view resets WA_InputMethodEnabled at every move.
class ComposedKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::InputMethodQuery) {
            // The widget gives its other answers first. Calling event() directly avoids this
            // filter, which sendEvent() would enter again.
            watched->event(event);
            static_cast<QInputMethodQueryEvent*>(event)->setValue(Qt::ImEnabled, true);
            return true;
        }
        if (event->type() != QEvent::InputMethod)
            return false;
        if (const QString text = static_cast<QInputMethodEvent*>(event)->commitString(); !text.isEmpty()) {
            // While the accent waits for its letter the commit string is empty and nothing is
            // sent.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
            QApplication::sendEvent(watched, &key);
        }
        return true;
    }
};

} // namespace

void acceptComposedKeys(QWidget& widget)
{
    widget.installEventFilter(new ComposedKeys(&widget));
}

} // namespace zepo
