/*
 * Implements a form's push button. Clicks and access keys both end in press(), which lets the
 * focused control hand over its value, runs the action and refreshes the form, all inside
 * runGuarded(). A cancelling button skips the hand-over.
 */
#include "programy/framework/pcommand.h"

#include "programy/framework/guarded_application.h"
#include "programy/framework/icons.h"
#include "programy/framework/layout.h"

#include <QShortcutEvent>

namespace zepo {

Pcommand::Pcommand(Pform& form, const QString& caption, Action action)
    : Options(caption), m_form(form), m_action(std::move(action))
{
    setObjectName(plainCaption(caption));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QPushButton::clicked, this, &Pcommand::press);
}

Pcommand& Pcommand::picture(const QString& name)
{
    setIcon(zepo::icon(name));
    // A name taken from the caption stays; only a button without one is named after its picture.
    if (objectName().isEmpty())
        setObjectName(name);
    return *this;
}

Pcommand& Pcommand::cancels()
{
    m_cancels = true;
    // A click must not take the focus, or the control that has it would be checked.
    setFocusPolicy(Qt::TabFocus);
    return *this;
}

QSize Pcommand::sizeHint() const
{
    const QSize natural = QPushButton::sizeHint();
    if (text().isEmpty())
        return {natural.height(), natural.height() - 2};
    // At least as wide as twelve digits, so that short captions give buttons of equal width.
    return natural.expandedTo({12 * fontMetrics().horizontalAdvance('0'), 0});
}

bool Pcommand::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        // Qt would click after a short animation, and what is typed meanwhile would overtake it.
        click();
        return true;
    }
    if (event->type() == QEvent::ToolTipChange && text().isEmpty())
        setAccessibleName(toolTip());
    return QPushButton::event(event);
}

void Pcommand::press()
{
    runGuarded([this] {
        // leaveControl() must come first: the value it hands over may disable this very button,
        // and then the action must not run.
        if (m_cancels || (m_form.leaveControl() && isEnabled())) {
            m_action();
            m_form.refresh();
        }
    });
}

Pcommand& stornoButton(Pform& form, const QString& caption)
{
    return (new Pcommand(form, caption, [&form] { form.cancel(); }))->picture("cancel").cancels();
}

} // namespace zepo
