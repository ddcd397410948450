/*
 * Switches one thread between the test's stack and the program's stack. run() queues an action and
 * crosses over; the event loop carries it out and, after several rounds with nothing left to do,
 * waitsForEvents() crosses back. Loops that the action opened stay suspended on their own stack
 * until the next run().
 */
#include "tests/support/event_pump.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif
#ifdef __SANITIZE_THREAD__
#include <sanitizer/tsan_interface.h>
#endif

namespace zepo {
namespace {

constexpr std::size_t stackSize = 4 << 20;
/// Enough rounds of the loop for a chain of queued calls and zero timers to run out.
constexpr int roundsUntilIdle = 8;

/// makecontext() cannot pass a pointer.
EventPump* starting = nullptr;

// The sanitizers keep a shadow of each stack, so they are told of every switch.

void startSwitch([[maybe_unused]] void** saved, [[maybe_unused]] const void* bottom,
                 [[maybe_unused]] std::size_t size)
{
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_start_switch_fiber(saved, bottom, size);
#endif
}

void finishSwitch([[maybe_unused]] void* saved, [[maybe_unused]] const void** bottom,
                  [[maybe_unused]] std::size_t* size)
{
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_finish_switch_fiber(saved, bottom, size);
#endif
}

void* currentFiber()
{
#ifdef __SANITIZE_THREAD__
    return __tsan_get_current_fiber();
#else
    return nullptr;
#endif
}

void* newFiber()
{
#ifdef __SANITIZE_THREAD__
    return __tsan_create_fiber(0);
#else
    return nullptr;
#endif
}

void endFiber([[maybe_unused]] void* fiber)
{
#ifdef __SANITIZE_THREAD__
    __tsan_destroy_fiber(fiber);
#endif
}

void switchToFiber([[maybe_unused]] void* fiber)
{
#ifdef __SANITIZE_THREAD__
    __tsan_switch_to_fiber(fiber, 0);
#endif
}

} // namespace

EventPump::EventPump() : m_stack(stackSize), m_otherBottom(m_stack.data()), m_otherSize(stackSize)
{
    getcontext(&m_program);
    m_program.uc_stack.ss_sp = m_stack.data();
    m_program.uc_stack.ss_size = m_stack.size();
    makecontext(&m_program, &EventPump::start, 0);
    m_testFiber = currentFiber();
    m_programFiber = newFiber();
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &EventPump::waitsForEvents);
    // Must be set before the first switch, which enters start(). The empty action brings the loop
    // up.
    starting = this;
    run([] {});
}

EventPump::~EventPump()
{
    if (!m_finished)
        run([this] { m_loop->quit(); });
    // quit() ends only the outermost loop. A nested one would keep its frames on a stack that is
    // about to be freed.
    if (!m_finished)
        qFatal("The test ends while the program still waits in a nested event loop.");
    endFiber(m_programFiber);
}

void EventPump::start()
{
    EventPump& pump = *starting;
    finishSwitch(nullptr, &pump.m_otherBottom, &pump.m_otherSize);
    {
        QEventLoop loop;
        pump.m_loop = &loop;
        loop.exec();
    }
    pump.m_finished = true;
    // Leaves this stack for good; the context has no successor to return to.
    pump.switchStacks();
}

void EventPump::run(std::function<void()> action)
{
    // On the program's stack a queued action would not run before the caller returned, so it is
    // called directly.
    if (m_inside || m_finished)
        return action();
    QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
    m_roundsLeft = roundsUntilIdle;
    switchStacks();
}

void EventPump::waitsForEvents()
{
    // The signal also comes when the test runs an event loop itself.
    if (!m_inside)
        return;
    if (--m_roundsLeft <= 0)
        switchStacks();
    // Keeps the dispatcher from blocking, so that it makes another round and counts down again.
    QAbstractEventDispatcher::instance()->wakeUp();
}

void EventPump::switchStacks()
{
    // Flipped first, because the choices below go by the stack being entered.
    m_inside = !m_inside;
    void* saved = nullptr;
    startSwitch(&saved, m_otherBottom, m_otherSize);
    switchToFiber(m_inside ? m_programFiber : m_testFiber);
    swapcontext(m_inside ? &m_test : &m_program, m_inside ? &m_program : &m_test);
    // Reached only when this stack is entered again, so `saved` on it is still valid.
    finishSwitch(saved, &m_otherBottom, &m_otherSize);
}

} // namespace zepo
