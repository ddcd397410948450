#pragma once

#include "platform/database.h"

#include <chrono>

namespace zepo {

/// What SQLite may spend on a file from outside, whose schema may compute values of any size, for as
/// long as it likes, whenever a check or a query reads them.
struct WorkLimits {
    std::chrono::milliseconds time{};
    /// Bytes of SQLite's heap beyond what it held when the bound began.
    qint64 memory = 0;
};

/// While it lives, what the connections that it watches run fails once the time is up, and no allocation
/// of SQLite passes the memory allowed. That limit holds for every connection of the process, so keep
/// the bound no longer than the work; it sets back the limit that was there before.
class WorkBound {
public:
    explicit WorkBound(const WorkLimits& limits);
    WorkBound(const WorkBound&) = delete;
    WorkBound& operator=(const WorkBound&) = delete;
    ~WorkBound();

    /// Once the bound is lifted, the connection runs as freely as before.
    void watch(Database& db);
    /// Whether `error` came of passing the bound, in time or in memory.
    bool hasStopped(const Error& error) const;
    /// Ends the bound before its end of life; the destructor then has nothing left to do.
    void lift();

private:
    struct State;
    std::shared_ptr<State> m_state;
    qint64 m_previousLimit;
};

/// The work took more time or memory than its bound allowed.
class LimitsPassed : public Error {
public:
    using Error::Error;
};

/// Runs `work` under a bound of `limits`, which is lifted before anything is thrown on, so that what
/// handles it can ask the user freely. Throws `LimitsPassed` in place of the error that passing them
/// caused.
void runWithin(const WorkLimits& limits, const std::function<void(WorkBound&)>& work);

} // namespace zepo
