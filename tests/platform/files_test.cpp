#include "platform/cabinet.h"
#include "platform/files.h"
#include "tests/support/files.h"

#include <csignal>
#include <sys/resource.h>

namespace zepo {
namespace {

/// Runs the action while no file can grow beyond a few bytes.
void withoutRoom(const std::function<void()>& action)
{
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tiny{4, usual.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    const auto restore = qScopeGuard([&] {
        setrlimit(RLIMIT_FSIZE, &usual);
        std::signal(SIGXFSZ, handler);
    });
    action();
}

TEST(Files, AFullDiskIsReportedAndLeavesTheOldFile)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("prikaz.kpc");
    putFile(path, "old");

    // A short content fails only when its buffer is flushed.
    for (const int size : {10, 100'000}) {
        const QByteArray content(size, 'x');
        EXPECT_THROW(withoutRoom([&] { writeFile(path, content); }), Error) << size;
        EXPECT_THROW(withoutRoom([&] { writeCabinet(path, {{"entry", content}}); }), CabinetError) << size;
    }
    EXPECT_EQ(contentOf(path), "old");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
} // namespace zepo
