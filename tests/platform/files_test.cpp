#include "platform/cabinet.h"
#include "platform/files.h"
#include "tests/support/files.h"
#include "tests/support/full_disk.h"

namespace zepo {
namespace {

TEST(Files, AFullDiskIsReportedAndLeavesTheOldFile)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("prikaz.kpc");
    putFile(path, "old");

    // The kind of the failure is kept, for the user is told what to do by it.
    using Told = std::pair<std::string, Storage>;
    const auto kindOf = [](const std::function<void()>& write) -> Told {
        try {
            withoutRoom(write);
        } catch (const CabinetError& error) {
            return {"archive", error.storage()};
        } catch (const Error& error) {
            return {"file", error.storage()};
        }
        return {"nothing", Storage::None};
    };
    // A short content fails only when its buffer is flushed.
    for (const int size : {10, 100'000}) {
        const QByteArray content(size, 'x');
        EXPECT_EQ(kindOf([&] { writeFile(path, content); }), Told("file", Storage::Full)) << size;
        EXPECT_EQ(kindOf([&] {
                      writeCabinet(path, {{"entry", content}});
                  }),
                  Told("archive", Storage::Full))
            << size;
    }
    EXPECT_EQ(contentOf(path), "old");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
} // namespace zepo
