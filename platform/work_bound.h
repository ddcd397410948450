#pragma once

#include "platform/database.h"

#include <functional>

namespace zepo {

/// What SQLite may spend on a file from outside, whose schema may compute values of any size, for as
/// long as it likes, whenever a check or a query reads them. The work is counted in steps of SQLite's
/// machine, not by the clock, so that a busy or slow computer refuses nothing that a fast one takes.
struct WorkLimits {
    /// Steps of SQLite's machine, over every connection watched. Only a statement of a thousand steps
    /// or more is counted: an endless one is among them.
    qint64 steps = 0;
    /// Bytes of SQLite's heap beyond what it held when the bound began.
    qint64 memory = 0;
    /// Asked between steps of SQLite, now and then: true stops the work, as the user wishes.
    std::function<bool()> stopWanted;
};

/// While it lives, what the connections that it watches run fails once the steps are spent or the
/// user wants to stop, and no allocation of SQLite passes the memory allowed. That limit holds for
/// every connection of the process, so keep the bound no longer than the work; it sets back the
/// limit that was there before.
class WorkBound {
public:
    explicit WorkBound(const WorkLimits& limits);
    WorkBound(const WorkBound&) = delete;
    WorkBound& operator=(const WorkBound&) = delete;
    ~WorkBound();

    /// Once the bound is lifted, the connection runs as freely as before.
    void watch(Database& db);
    /// Whether `error` came of passing the bound, in steps or in memory.
    bool hasStopped(const Error& error) const;
    /// Whether the user stopped the work.
    bool wasCancelled() const;
    /// For work between statements: throws `WorkCancelled` when the user wants to stop.
    void stopIfWanted();
    /// The steps counted so far.
    qint64 steps() const;
    /// Ends the bound before its end of life; the destructor then has nothing left to do.
    void lift();

private:
    struct State;
    std::shared_ptr<State> m_state;
    qint64 m_previousLimit;
};

/// The work took more steps or memory than its bound allowed.
class LimitsPassed : public Error {
public:
    using Error::Error;
};

/// The user stopped the work.
class WorkCancelled : public Error {
public:
    using Error::Error;
};

/// Runs `work` under a bound of `limits`, which is lifted before anything is thrown on, so that what
/// handles it can ask the user freely. Throws `LimitsPassed` or `WorkCancelled` in place of the error
/// that passing the bound or the user's wish caused.
void runWithin(const WorkLimits& limits, const std::function<void(WorkBound&)>& work);

} // namespace zepo
