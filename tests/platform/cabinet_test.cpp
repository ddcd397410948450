/*
 * Writes cabinets into a temporary folder and reads them back whole, cut short, altered and with
 * failing disk writes, checking both the content and the Czech words of a refusal. The fixture
 * packs a new cabinet for every test, so a test may overwrite `path` freely; damage is done on the
 * raw bytes, which are then put back. A missing entry gives an empty or false result, whereas a
 * bad archive throws `CabinetError`. The progress tests build larger archives of their own and
 * watch the folder from inside the report.
 */
#include "platform/cabinet.h"
#include "tests/support/files.h"
#include "tests/support/full_disk.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>
#include <thread>

namespace zepo {
namespace {

struct Cabinet : testing::Test {
    Cabinet()
    {
        // The fixed seed gives the same bytes on each run. Random bytes hardly compress, so the
        // cabinet stays near 100,000 bytes, which the cut at 40,000 in a later test needs.
        QRandomGenerator random(1);
        while (noise.size() < 100'000)
            noise.append(static_cast<char>(random.generate()));
        writeCabinet(path, {{"name.txt", "Žluťoučký"}, {"noise", noise}});
    }

    QTemporaryDir folder;
    // Initialised from `folder`, so it must stay declared after it.
    QString path = folder.filePath("JÚ_1.cab");
    QByteArray noise;
};

TEST_F(Cabinet, GivesBackEachEntry)
{
    EXPECT_TRUE(contentOf(path).startsWith("MSCF"));
    EXPECT_EQ(readCabinetEntry(path, "name.txt"), "Žluťoučký");
    // Compared inside EXPECT_TRUE so that a failure does not print 100,000 bytes of noise.
    EXPECT_TRUE(readCabinetEntry(path, "noise") == noise);
    EXPECT_FALSE(readCabinetEntry(path, "other"));
}

TEST_F(Cabinet, UnpacksAnEntryToDiskUnderANameOfOurs)
{
    const QString target = folder.filePath("unpacked");
    EXPECT_TRUE(unpackCabinetEntry(path, "noise", target));
    EXPECT_TRUE(contentOf(target) == noise);
    // The last argument limits the size of the entry: 99,999 bytes are allowed and the entry has
    // 100,000, so it is refused rather than cut.
    EXPECT_THROW(readCabinetEntry(path, "noise", noise.size() - 1), CabinetError);

    EXPECT_FALSE(unpackCabinetEntry(path, "other", folder.filePath("other")));
    QByteArray damaged = contentOf(path);
    // Inverting the byte is sure to change it, whatever its value was.
    damaged[damaged.size() - 100] = static_cast<char>(~damaged[damaged.size() - 100]);
    putFile(path, damaged);
    EXPECT_THROW(unpackCabinetEntry(path, "noise", folder.filePath("damaged")), CabinetError);
    // Neither the missing entry nor the damaged one may leave a file, not even a partly written
    // one.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"JÚ_1.cab", "unpacked"}));
}

/// What the user reads of a refusal: the library's own words come only after ours.
QString refusalOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const CabinetError& error) {
        return error.text();
    }
    // Returned when nothing was thrown, so that a read which wrongly succeeds fails the comparison
    // with the expected words.
    return "nothing";
}

TEST_F(Cabinet, TellsTheNamesThatItListsTwice)
{
    EXPECT_TRUE(repeatedCabinetEntryNames(path).isEmpty());
    writeCabinet(path, {{"firma.txt", "A"}, {"DATA.sqlite", "B"}, {"Data.SQLite", "C"}});
    // Names that differ only in case count as one, and the later spelling is the one told.
    EXPECT_EQ(repeatedCabinetEntryNames(path), QStringList{"Data.SQLite"});

    // Names of a code page are told apart by their bytes, though none of them reads as UTF-8.
    const auto withNames = [&](const QList<QByteArray>& names) {
        // Each is written under a name of its length, then renamed in the written cabinet.
        const auto placeholder = [&](int i) { return QByteArray(names[i].size(), char('a' + i)); };
        QList<CabinetEntry> entries;
        for (int i = 0; i < names.size(); ++i)
            entries.push_back({QString::fromLatin1(placeholder(i)), "obsah"});
        writeCabinet(path, entries);
        QByteArray bytes = contentOf(path);
        for (int i = 0; i < names.size(); ++i) {
            // The closing zero byte is part of the search, so that a whole name is found and not a
            // run of the same letters elsewhere.
            const qsizetype at = bytes.indexOf(placeholder(i) + '\0');
            EXPECT_GT(at, 0);
            bytes.replace(at, names[i].size(), names[i]);
        }
        putFile(path, bytes);
        return repeatedCabinetEntryNames(path);
    };
    // Decoded as UTF-8, both bytes would turn into the same replacement character, and two
    // different names would look repeated.
    EXPECT_TRUE(withNames({"\x81.txt", "\x82.txt"}).isEmpty());
    EXPECT_EQ(withNames({"\x81x.txt", "\x81X.txt"}).size(), 1);
    EXPECT_EQ(withNames({"\x81.txt", "\x81.txt"}).size(), 1);
}

TEST_F(Cabinet, TellsATruncatedFileAsSuchInCzech)
{
    const QByteArray whole = contentOf(path);
    const QString target = folder.filePath("unpacked");
    // The header's first 12 bytes end with the size of the whole cabinet. With 0 or 11 bytes that
    // size cannot be read and the file is called damaged; from 12 on it can be compared with the
    // real length, down to a single missing byte.
    for (const qsizetype size : QList<qsizetype>{0, 11, 12, 50, 90, 40'000, whole.size() - 1}) {
        SCOPED_TRACE(size);
        putFile(path, whole.left(size));
        // Too short for the size that its header gives, the file is no cabinet that can be told as cut.
        const QString told =
            size < 12 ? QString("Archiv je poškozen.")
                      : QString("Archiv je neúplný: má %1 bajtů z %2.").arg(size).arg(whole.size());
        EXPECT_EQ(refusalOf([&] { readCabinetEntry(path, "noise"); }), told);
        EXPECT_EQ(refusalOf([&] { unpackCabinetEntry(path, "noise", target); }), told);
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    EXPECT_EQ(refusalOf([&] { readCabinetEntry(folder.filePath("missing"), "noise"); }),
              "Archiv nelze otevřít.");
}

TEST_F(Cabinet, NeverGivesWrongContentForDamagedData)
{
    const QByteArray whole = contentOf(path);
    // Each round alters one byte of a fresh copy, at 120, 5,119, 10,118 and so on, so that the
    // refusal is due to that byte alone.
    for (qsizetype position = 120; position < whole.size(); position += 4'999) {
        QByteArray damaged = whole;
        damaged[position] = static_cast<char>(~damaged[position]);
        putFile(path, damaged);
        EXPECT_THROW(readCabinetEntry(path, "noise"), CabinetError) << position;
        // In the user's words, never the library's English.
        EXPECT_EQ(refusalOf([&] { readCabinetEntry(path, "noise"); }), "Archiv je poškozen.") << position;
    }
}

TEST(CabinetProgress, RisesWithTheCompressionAndReachesItsEndOnlyWithTheWholeArchive)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("PÚ_1.cab");
    QRandomGenerator random(2);
    QByteArray data;
    // Mostly runs of 40 equal letters with random numbers between them, so the data compresses
    // well but not to almost nothing.
    while (data.size() < 6'000'000)
        data.append(random.bounded(4) == 0 ? QByteArray::number(random.generate()) : QByteArray(40, 'x'));

    QList<int> percents;
    writeCabinet(path, {{"firma.txt", "Velká firma"}, {"DATA.sqlite", data}},
                 [&](const QString&, int percent) {
                     percents << percent;
                     // Until the report of 100 no file stands under the final name, and at that
                     // report the archive can already be read in full.
                     if (percent < 100) {
                         EXPECT_FALSE(QFileInfo::exists(path)) << percent;
                     } else {
                         EXPECT_TRUE(readCabinetEntry(path, "DATA.sqlite") == data);
                     }
                 });

    // The compressor reads 32 KiB at a time, so each percent of 6 MB is seen.
    ASSERT_EQ(percents.size(), 101);
    // One read of 32 KiB is about 0.55 percent of 6 MB, so no percent is skipped and each one sits
    // at its own index. The size asserted before keeps the index in range.
    for (int percent = 0; percent <= 100; ++percent)
        EXPECT_EQ(percents[percent], percent);
}

TEST(CabinetProgress, WhatAReportThrowsEndsThePackingWithoutAnArchive)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("PÚ_1.cab");
    const QByteArray data(3'000'000, 'z');
    bool stopped = false;
    // Throws at the first report of 50 percent or more. `stopped` then reveals any further report
    // made while the packing is being wound up.
    const auto stop = [&](const QString&, int percent) {
        EXPECT_FALSE(stopped) << "a report after the stop: " << percent;
        if (percent >= 50) {
            stopped = true;
            throw std::runtime_error("stopped");
        }
    };
    // The caller's own exception has to come out, not a `CabinetError` in its place.
    EXPECT_THROW(writeCabinet(path, {{"DATA.sqlite", data}}, stop), std::runtime_error);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(QFileInfo::exists(path));
    // The whole folder is checked, since a partial archive could also remain under another name.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(Cabinet, TellsADiskThatFailsTheUnpackingByItsKindThoughItHasRoom)
{
    // Over his quota a user is refused the write, whatever room the disk has; a failing disk fails it.
    const std::pair<int, Storage> failures[] = {{EDQUOT, Storage::Full},
                                                {EFBIG, Storage::Full},
                                                {ENOSPC, Storage::Full},
                                                {EIO, Storage::InputOutput}};
    const QString target = folder.filePath("unpacked");
    for (const auto& [answer, kind] : failures) {
        SCOPED_TRACE(answer);
        // Declared inside the loop, so each failure starts with nothing told.
        std::optional<Storage> told;
        // The failure is set for one thread only, so the unpacking gets a thread of its own and
        // the test's other writes still work. Joining it before `told` is read avoids a race. An
        // exception other than `CabinetError` would end the whole test program here.
        std::thread([&] {
            failWritesOnThisThread(answer);
            try {
                unpackCabinetEntry(path, "noise", target);
            } catch (const CabinetError& error) {
                told = error.storage();
            }
        }).join();
        EXPECT_EQ(told, kind);
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    // And the archive is sound.
    EXPECT_TRUE(unpackCabinetEntry(path, "noise", target));
    EXPECT_TRUE(contentOf(target) == noise);
}

} // namespace
} // namespace zepo
