#include "platform/work_bound.h"

#include <QDeadlineTimer>

#include <atomic>
#include <sqlite3.h>

namespace zepo {

struct WorkBound::State {
    QDeadlineTimer deadline;
    std::atomic<bool> isOver = false;
    std::atomic<bool> hasTimedOut = false;
};

WorkBound::WorkBound(const WorkLimits& limits)
    : m_state(std::make_shared<State>()), m_previousLimit(sqlite3_hard_heap_limit64(-1))
{
    m_state->deadline.setRemainingTime(limits.time);
    // Never above a limit that someone else has set.
    const qint64 limit = sqlite3_memory_used() + limits.memory;
    if (m_previousLimit <= 0 || limit < m_previousLimit)
        sqlite3_hard_heap_limit64(limit);
}

WorkBound::~WorkBound()
{
    lift();
}

void WorkBound::lift()
{
    if (!m_state->isOver.exchange(true))
        sqlite3_hard_heap_limit64(m_previousLimit);
}

void WorkBound::watch(Database& db)
{
    db.interruptWhen([state = m_state] {
        if (state->isOver || !state->deadline.hasExpired())
            return false;
        state->hasTimedOut = true;
        return true;
    });
}

bool WorkBound::hasStopped(const Error& error) const
{
    return m_state->hasTimedOut || error.number() == SQLITE_NOMEM;
}

void runWithin(const WorkLimits& limits, const std::function<void(WorkBound&)>& work)
{
    WorkBound bound(limits);
    try {
        work(bound);
    } catch (const Error& error) {
        bound.lift();
        if (!bound.hasStopped(error))
            throw;
        throw LimitsPassed(error.text(), error.number(), error.storage());
    }
}

} // namespace zepo
