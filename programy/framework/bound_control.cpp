#include "programy/framework/bound_control.h"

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

void BoundControl::change(const Value& value)
{
    try {
        m_previous = m_binding.get();
        m_binding.set(value);
        for (const Action& rule : m_changeRules)
            rule();
    } catch (...) {
        // The screen must not show a value that the record does not hold.
        m_form.refresh();
        throw;
    }
    m_form.refresh();
}

void BoundControl::changeIfDifferent(const Value& value)
{
    if (value == m_binding.get())
        display(value);
    else
        change(value);
}

} // namespace zepo
