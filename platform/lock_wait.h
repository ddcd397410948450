#pragma once

#include "platform/error.h"

#include <atomic>
#include <chrono>
#include <functional>

namespace zepo {

/// How a statement waits for a database file that another program holds locked.
///
/// Another workstation's save holds the file for a moment, so a statement that meets a lock waits and tries
/// again: silently during the first second, and told to the watcher after that. A lock that is still held
/// after the patience is not about to go, and the statement fails with `DatabaseError::inUse`. The statements
/// that meet a lock later in the same action then fail at once, so that the action ends with one wait and one
/// message and not with a wait at every read. An action begins with `startAction()`, which the window calls
/// for each key and click; where nobody calls it, a new one begins once a patience has passed since the last
/// wait gave up.
///
/// While the user answers a message the action goes on: a lock met then, such as by the window behind that
/// reads again when the message closes, fails at once, and the patience counts from the answer.
///
/// Waits, actions and watchers belong to the thread on which they happen; the patience is the same for all.
class LockWait {
public:
    /// The user is being asked in the middle of an action, for as long as it lives.
    class Asking {
    public:
        Asking();
        Asking(const Asking&) = delete;
        Asking& operator=(const Asking&) = delete;
        ~Asking();
    };

    /// For as long as it lives, a wait on this thread gives up as soon as `stop` is set, as work in the
    /// background does that nobody waits for.
    class Stopping {
    public:
        explicit Stopping(const std::atomic<bool>& stop);
        Stopping(const Stopping&) = delete;
        Stopping& operator=(const Stopping&) = delete;
        ~Stopping();

    private:
        const std::atomic<bool>* m_previous;
    };

    static std::chrono::milliseconds patience();
    /// Tests shorten it.
    static void setPatience(std::chrono::milliseconds patience);

    /// The user has asked for something new, which may wait again.
    static void startAction();
    /// Whether the user is to be told of the error: not of a locked file when the action has told of one
    /// already, for the rest of its work fails for the same reason.
    static bool tellOnce(const std::exception& error);

    /// Whether the statement that has met a lock should try again; `attempt` counts from 0 for each lock.
    /// It sleeps before it says yes.
    static bool tryAgain(int attempt);
    /// The statement that met a lock has returned, with or without it.
    static void over();
};

/// Is told when a wait for a lock has lasted a second, and when it is over, for as long as it lives. Only
/// the newest one on the thread is told.
class LockWatch {
public:
    explicit LockWatch(std::function<void(bool waiting)> watch);
    LockWatch(const LockWatch&) = delete;
    LockWatch& operator=(const LockWatch&) = delete;
    ~LockWatch();

private:
    friend class LockWait;

    std::function<void(bool)> m_watch;
    LockWatch* m_previous;
};

} // namespace zepo
