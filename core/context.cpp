#include "core/context.h"

namespace zepo {

Context::Context(Settings& settings, Dialogue& dialogue) : oreg(settings), m_dialogue(&dialogue) {}

Context::~Context() = default;

Database& Context::db() const
{
    if (!m_firm)
        throw Error("Není otevřena žádná firma.");
    return *m_firm;
}

Database& Context::konfig() const
{
    if (!m_konfig)
        throw Error("Není zvolena složka s daty.");
    return *m_konfig;
}

void Context::setFirmDatabase(std::shared_ptr<Database> database)
{
    m_firm = std::move(database);
}

void Context::setKonfigDatabase(std::shared_ptr<Database> database)
{
    m_konfig = std::move(database);
}

Button Context::messagebox(const Message& message) const
{
    if (m_firm && m_firm->inTransaction())
        throw std::logic_error("a message inside a transaction: " + message.instruction.toStdString());
    return m_dialogue->messagebox(message);
}

} // namespace zepo
