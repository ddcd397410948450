#include "platform/cabinet.h"
#include "tests/support/files.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

namespace zepo {
namespace {

struct Cabinet : testing::Test {
    Cabinet()
    {
        QRandomGenerator random(1);
        while (noise.size() < 100'000)
            noise.append(static_cast<char>(random.generate()));
        writeCabinet(path, {{"name.txt", "Žluťoučký"}, {"noise", noise}});
    }

    QTemporaryDir folder;
    QString path = folder.filePath("JÚ_1.cab");
    QByteArray noise;
};

TEST_F(Cabinet, GivesBackEachEntry)
{
    EXPECT_TRUE(contentOf(path).startsWith("MSCF"));
    EXPECT_EQ(readCabinetEntry(path, "name.txt"), "Žluťoučký");
    EXPECT_TRUE(readCabinetEntry(path, "noise") == noise);
    EXPECT_FALSE(readCabinetEntry(path, "other"));
}

TEST_F(Cabinet, RefusesATruncatedFile)
{
    const QByteArray whole = contentOf(path);
    for (const qsizetype size : QList<qsizetype>{0, 20, 50, 90, 40'000, whole.size() - 1}) {
        putFile(path, whole.left(size));
        EXPECT_THROW(readCabinetEntry(path, "noise"), CabinetError) << size;
    }
}

TEST_F(Cabinet, NeverGivesWrongContentForDamagedData)
{
    const QByteArray whole = contentOf(path);
    for (qsizetype position = 120; position < whole.size(); position += 4'999) {
        QByteArray damaged = whole;
        damaged[position] = static_cast<char>(~damaged[position]);
        putFile(path, damaged);
        EXPECT_THROW(readCabinetEntry(path, "noise"), CabinetError) << position;
    }
}

} // namespace
} // namespace zepo
