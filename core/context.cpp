/*
 * Hands out the open databases and guards the moments when they change or must not be held up. A
 * getter throws where nothing is open, and replacing the firm first tells those who registered
 * through `whenFirmCloses`.
 */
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
    // Setting the same database again tells nobody. While the callbacks run, `m_firm` is still the
    // old database, so `db()` keeps working for them.
    if (m_firm && database != m_firm) {
        std::erase_if(m_firmClosing, [](const auto& stop) { return stop.expired(); });
        // A copy, so that one who is told may come or go meanwhile.
        for (const auto& weak : std::vector(m_firmClosing)) {
            // The locked pointer keeps the callback alive while it runs, even if its owner drops
            // the handle; one already dropped is skipped.
            if (const auto stop = weak.lock())
                (*stop)();
        }
    }
    m_firm = std::move(database);
}

std::shared_ptr<const std::function<void()>> Context::whenFirmCloses(std::function<void()> stop)
{
    auto handle = std::make_shared<const std::function<void()>>(std::move(stop));
    // Only a weak pointer is kept, so dropping the returned handle ends the registration.
    m_firmClosing.push_back(handle);
    return handle;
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
