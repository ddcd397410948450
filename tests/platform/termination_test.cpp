/*
 * Raises real signals in the test process to check that the first reaches the callback from the
 * event loop, and that the default action is back afterwards.
 */
#include "platform/termination.h"

#include <csignal>

namespace zepo {
namespace {

bool signalEndsTheProcess(int signal)
{
    // Given no new action, sigaction only reports the current one.
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    return now.sa_handler == SIG_DFL;
}

TEST(Termination, TheFirstRequestReachesTheEventLoopAndASecondEndsTheProcess)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        int requests = 0;
        const TerminationRequest ending([&] { ++requests; });
        EXPECT_FALSE(signalEndsTheProcess(SIGTERM));
        std::raise(signal);
        EXPECT_EQ(requests, 0) << "not inside the handler";
        EXPECT_TRUE(QTest::qWaitFor([&] { return requests > 0; })) << signal;
        QTest::qWait(10);
        EXPECT_EQ(requests, 1);
        // One request resets all three signals, so a different signal may be the second.
        for (const int next : {SIGTERM, SIGHUP, SIGINT})
            EXPECT_TRUE(signalEndsTheProcess(next)) << signal << ' ' << next;
    }
}

TEST(Termination, ItsEndPutsTheUsualHandlersBack)
{
    {
        const TerminationRequest ending([] {});
        EXPECT_FALSE(signalEndsTheProcess(SIGHUP));
    }
    EXPECT_TRUE(signalEndsTheProcess(SIGHUP));
}

} // namespace
} // namespace zepo
