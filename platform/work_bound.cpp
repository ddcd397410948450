/*
 * Bounds the steps and memory that SQLite may use for a piece of work. A watched connection keeps
 * asking `State::shouldStop`, which counts steps and records why it stops; `runWithin` later reads
 * those flags to choose the exception it throws.
 */
#include "platform/work_bound.h"

#include <atomic>
#include <sqlite3.h>

namespace zepo {

// The connection's callback shares ownership of this, so it may still ask after the bound is gone;
// `isOver` then answers that nothing is to stop.
struct WorkBound::State {
    qint64 stepsAllowed = 0;
    std::function<bool()> stopWanted;
    std::atomic<qint64> steps = 0;
    std::atomic<bool> isOver = false;
    std::atomic<bool> hasRunOut = false;
    std::atomic<bool> isCancelled = false;

    bool shouldStop()
    {
        if (isOver)
            return false;
        if ((steps += Database::stepsBetweenQuestions) > stepsAllowed)
            hasRunOut = true;
        else if (stopWanted && stopWanted())
            isCancelled = true;
        return hasRunOut || isCancelled;
    }
};

// A negative argument only reads the heap limit; 0 stands for no limit.
WorkBound::WorkBound(const WorkLimits& limits)
    : m_state(std::make_shared<State>()), m_previousLimit(sqlite3_hard_heap_limit64(-1))
{
    m_state->stepsAllowed = limits.steps;
    m_state->stopWanted = limits.stopWanted;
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
    // The exchange lets the limit be set back just once, so the destructor does not overwrite one
    // set after `lift`.
    if (!m_state->isOver.exchange(true))
        sqlite3_hard_heap_limit64(m_previousLimit);
}

void WorkBound::watch(Database& db)
{
    db.interruptWhen([state = m_state] { return state->shouldStop(); });
}

bool WorkBound::hasStopped(const Error& error) const
{
    return m_state->hasRunOut || m_state->isCancelled || error.number() == SQLITE_NOMEM;
}

bool WorkBound::wasCancelled() const
{
    return m_state->isCancelled;
}

void WorkBound::stopIfWanted()
{
    if (m_state->isOver || m_state->isCancelled || !m_state->stopWanted || !m_state->stopWanted())
        return;
    m_state->isCancelled = true;
    throw WorkCancelled("Práce byla přerušena.");
}

qint64 WorkBound::steps() const
{
    return m_state->steps;
}

void runWithin(const WorkLimits& limits, const std::function<void(WorkBound&)>& work)
{
    WorkBound bound(limits);
    try {
        work(bound);
    } catch (const WorkCancelled&) {
        bound.lift();
        throw;
    } catch (const Error& error) {
        bound.lift();
        // Asked before `hasStopped`, which is true of a cancelled work as well and would turn it
        // into `LimitsPassed`.
        if (bound.wasCancelled())
            throw WorkCancelled(error.text(), error.number(), error.storage());
        if (!bound.hasStopped(error))
            throw;
        throw LimitsPassed(error.text(), error.number(), error.storage());
    }
}

} // namespace zepo
