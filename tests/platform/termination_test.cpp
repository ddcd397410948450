#include "platform/termination.h"

#include <csignal>

namespace zepo {
namespace {

TEST(Termination, TheSystemsRequestReachesTheEventLoopOnceAndThenEndsTheProcessAgain)
{
    int requests = 0;
    {
        const TerminationRequest ending([&] { ++requests; });
        for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
            const int before = requests;
            std::raise(signal);
            EXPECT_EQ(requests, before) << "not inside the handler";
            EXPECT_TRUE(QTest::qWaitFor([&] { return requests > before; })) << signal;
            EXPECT_EQ(requests, before + 1);
        }
    }
    EXPECT_EQ(requests, 3);

    struct sigaction now {};
    ::sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

} // namespace
} // namespace zepo
