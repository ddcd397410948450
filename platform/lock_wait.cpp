/*
 * Decides for each failed try whether a statement sleeps and tries again or gives up. One record
 * per thread holds the state that the tries, the start of an action and the scoped objects share.
 * The caller counts its attempts from 0 for each lock, since attempt 0 starts the clock, and calls
 * `over` at the end so that a watcher that was told of the wait hears that it has ended.
 */
#include "platform/lock_wait.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <thread>
#include <utility>

namespace zepo {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds shownAfter{1000};
/// Short at first, for most locks are another workstation's save of a few milliseconds.
constexpr std::array<milliseconds, 12> pauses{milliseconds(1),  milliseconds(2),  milliseconds(5),
                                              milliseconds(10), milliseconds(15), milliseconds(20),
                                              milliseconds(25), milliseconds(25), milliseconds(25),
                                              milliseconds(50), milliseconds(50), milliseconds(100)};

// Atomic because all threads share it, unlike the state below.
std::atomic<milliseconds::rep> patienceMs{15'000};

struct Waiting {
    LockWatch* watch = nullptr;
    /// The one that has been told of the wait under way.
    LockWatch* told = nullptr;
    Clock::time_point since;
    std::optional<Clock::time_point> gaveUpAt;
    /// The user has been told that the action met a locked file.
    bool toldOfLock = false;
    /// How many questions to the user are open.
    int asking = 0;
    /// Set when the work of the thread is to stop.
    const std::atomic<bool>* stop = nullptr;
};

thread_local Waiting waiting;

} // namespace

milliseconds LockWait::patience()
{
    return milliseconds(patienceMs.load());
}

void LockWait::setPatience(milliseconds patience)
{
    patienceMs = patience.count();
}

void LockWait::startAction()
{
    waiting.gaveUpAt.reset();
    waiting.toldOfLock = false;
}

bool LockWait::tellOnce(const std::exception& error)
{
    const auto* known = dynamic_cast<const Error*>(&error);
    // The flag is set only by a busy error, so other errors are always told.
    return !known || known->storage() != Storage::Busy || !std::exchange(waiting.toldOfLock, true);
}

bool LockWait::tryAgain(int attempt)
{
    Waiting& state = waiting;
    if (state.stop && state.stop->load())
        return false;
    const Clock::time_point now = Clock::now();
    if (attempt == 0) {
        // With a patience of 15 s, a lock met 5 s after giving up fails at once, and one met 20 s
        // after it waits afresh.
        if (state.gaveUpAt && (state.asking > 0 || now - *state.gaveUpAt < patience()))
            return false;
        state.gaveUpAt.reset();
        state.toldOfLock = false;
        state.since = now;
    }
    const Clock::duration waited = now - state.since;
    if (waited >= patience()) {
        state.gaveUpAt = now;
        return false;
    }
    if (waited >= shownAfter && state.watch && !state.told) {
        state.told = state.watch;
        state.told->m_watch(true);
    }
    // The twelve pauses add up to 328 ms; after them each further try waits 100 ms.
    const std::size_t step = std::min<std::size_t>(attempt, pauses.size() - 1);
    std::this_thread::sleep_for(std::min<Clock::duration>(pauses.at(step), patience() - waited));
    return true;
}

LockWait::Asking::Asking()
{
    ++waiting.asking;
}

LockWait::Asking::~Asking()
{
    // Questions may nest, so only the end of the outermost one moves the time.
    if (--waiting.asking == 0 && waiting.gaveUpAt)
        waiting.gaveUpAt = Clock::now();
}

LockWait::Stopping::Stopping(const std::atomic<bool>& stop) : m_previous(std::exchange(waiting.stop, &stop))
{}

LockWait::Stopping::~Stopping()
{
    waiting.stop = m_previous;
}

void LockWait::over()
{
    if (LockWatch* told = std::exchange(waiting.told, nullptr))
        told->m_watch(false);
}

LockWatch::LockWatch(std::function<void(bool)> watch)
    : m_watch(std::move(watch)), m_previous(std::exchange(waiting.watch, this))
{}

LockWatch::~LockWatch()
{
    // A watcher that ends during a wait must not be called by `over` later.
    if (waiting.told == this)
        waiting.told = nullptr;
    // Watchers may end in any order: with A, B and C in the chain, the end of B links C to A.
    for (LockWatch** link = &waiting.watch; *link; link = &(*link)->m_previous) {
        if (*link == this) {
            *link = m_previous;
            break;
        }
    }
}

} // namespace zepo
