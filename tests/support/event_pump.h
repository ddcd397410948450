#pragma once

#include <QObject>

#include <functional>
#include <ucontext.h>
#include <vector>

class QEventLoop;

namespace zepo {

/// Runs the program's event loop on a stack of its own, on the test's thread.
///
/// run() switches to that stack and comes back as soon as the program waits for the user, in however many
/// nested loops. The test therefore goes on in a straight line while modal forms stay open.
class EventPump : public QObject {
public:
    EventPump();
    /// Every nested loop must have been told to end.
    ~EventPump() override;

    /// Runs the action inside the event loop and returns when the program is idle.
    void run(std::function<void()> action);
    /// Whether the caller is on the program's stack.
    bool isInside() const { return m_inside; }

private:
    static void start();
    void waitsForEvents();
    void switchStacks();

    std::vector<char> m_stack;
    ucontext_t m_test{};
    ucontext_t m_program{};
    QEventLoop* m_loop = nullptr;
    int m_roundsLeft = 0;
    bool m_inside = false;
    bool m_finished = false;
    /// The other stack, for the address sanitizer.
    const void* m_otherBottom = nullptr;
    std::size_t m_otherSize = 0;
    /// Both stacks, for the thread sanitizer.
    void* m_testFiber = nullptr;
    void* m_programFiber = nullptr;
};

} // namespace zepo
