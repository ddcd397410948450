#include "programy/framework/command.h"

#include "programy/framework/focus_order.h"

namespace zepo {

CommandOffer& CommandOffer::when(Condition enabled)
{
    m_enabled = std::move(enabled);
    return *this;
}

CommandOffer& CommandOffer::within(QWidget& scope)
{
    m_scope = &scope;
    m_scoped = true;
    return *this;
}

bool CommandOffer::standsIn(const QWidget* focus) const
{
    return !m_scoped || (m_scope && holds(*m_scope, focus));
}

void CommandOffer::run() const
{
    // A copy, because the action may withdraw this very offer.
    const Action action = m_action;
    action();
}

} // namespace zepo
