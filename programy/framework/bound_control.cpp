#include "programy/framework/bound_control.h"

#include "core/context.h"
#include "platform/error.h"
#include "programy/framework/pform.h"

namespace zepo {

BoundControl::BoundControl(QWidget& widget, Pform& form, Binding binding)
    : m_widget(widget), m_form(form), m_binding(std::move(binding))
{
    if (m_binding.field())
        widget.setObjectName(m_binding.field()->name());
    // A right click belongs to the form's menu.
    widget.setContextMenuPolicy(Qt::NoContextMenu);
}

void BoundControl::refresh()
{
    display(m_binding.get());
    const bool locked = isLocked();
    if (std::exchange(m_wasLocked, locked) != locked || locked || m_enabledWhen)
        m_widget.setEnabled(!locked && (!m_enabledWhen || m_enabledWhen()));
}

bool BoundControl::change(const Value& value)
{
    const Value before = m_binding.get();
    const auto store = [this](const Value& stored) {
        m_binding.set(stored);
        for (const Action& rule : m_changeRules)
            rule();
        m_form.refresh();
    };
    try {
        m_previous = before;
        store(value);
        return true;
    } catch (const ArithmeticError& error) {
        // A value that makes a figure of the form too large is refused, and the one before comes back.
        store(before);
        m_form.context().dialogue().notice(error.text());
        return false;
    } catch (...) {
        // The screen must not show a value that the record does not hold.
        m_form.refresh();
        throw;
    }
}

bool BoundControl::changeIfDifferent(const Value& value)
{
    if (value != m_binding.get())
        return change(value);
    display(value);
    return true;
}

} // namespace zepo
