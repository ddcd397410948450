/*
 * Exercises the SQLite wrapper on files in temporary folders: fitting values to columns,
 * transactions, exact arithmetic, copies of whole databases, full disks and locked files. A second
 * `Database` on the same file plays another workstation or program. Where that one must get its
 * answer at once, its busy timeout is set to zero. The tests of `LockedFile` measure real time and
 * share the settings of `LockWait`, so the order of setting the patience, starting an action and
 * reading matters there.
 */
#include "platform/database.h"
#include "platform/lock_wait.h"
#include "platform/snapshot.h"
#include "tests/support/full_disk.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

namespace zepo {
namespace {

constexpr Field<QString> kod{"kod"};
constexpr Field<Decimal> mnozstvi{"mnozstvi"};
constexpr Field<QDate> datum{"datum"};
// The width of `mnozstvi` counts the decimal point: 99999.99 takes all 8 places, two of them
// decimals.
const Table items("items", {{.field = kod, .width = 3, .upperCase = true}, {mnozstvi, 8, 2}, {datum}}, {kod});

class DatabaseTest : public testing::Test {
protected:
    DatabaseTest()
    {
        // A STRICT table refuses a fraction in an INTEGER column, so a decimal has to arrive as a
        // whole number and be turned back when it is read.
        db.execScript("CREATE TABLE items (kod TEXT PRIMARY KEY, mnozstvi INTEGER, datum TEXT) STRICT");
    }

    void add(const QString& code) { db.insert(Record(items).set(kod, code)); }
    // The inner query sorts by the Czech alphabet, in which CH follows H, and the outer one joins
    // the codes with commas.
    QString codes()
    {
        return db.scalar<QString>(
            "SELECT group_concat(kod) FROM (SELECT kod FROM items ORDER BY kod COLLATE czech)");
    }

    // Declared before `db`, so the database is closed before the folder is deleted.
    QTemporaryDir folder;
    Database db{folder.filePath("test.sqlite"), Database::Mode::Create};
};

} // namespace

TEST(Record, FitsValuesToTheirColumns)
{
    Record item(items);
    // The first three characters are " č ". The blank at the end is dropped, the one in front
    // stays, and the letter becomes a capital.
    EXPECT_EQ(item.set(kod, " č xyz")[kod], " Č");
    // Rounding to two decimals comes before the check of the width: 99999.994 becomes 99999.99 and
    // fits, while 99999.995 becomes 100000.00, one place too wide.
    EXPECT_EQ(item.set(mnozstvi, 99999.994_d)[mnozstvi], 99999.99_d);
    EXPECT_THROW(item.set(mnozstvi, 99999.995_d), ArithmeticError);
    // The column's name is right but its type is not, which counts as a programming error and is
    // not converted silently.
    EXPECT_THROW(item[Field<qint64>("mnozstvi")], std::logic_error);
}

TEST_F(DatabaseTest, TwoWorkstationsKeepEachOthersChanges)
{
    add("A");
    Database other(db.path());
    // Both records are read before either is written, so `mine` still holds the empty date when it
    // is saved.
    Record mine = *db.find(items, "kod = ?", "A");
    Record theirs = *other.find(items, "kod = :kod", Bindings().set("kod", "A"));

    other.update(theirs.set(datum, QDate(2026, 2, 1)));
    // Only the changed column may be written. Saving the whole record would put the old empty date
    // over the one just stored by the other connection.
    db.update(mine.set(mnozstvi, 1.5_d));

    const Record stored = *db.first("SELECT * FROM items");
    EXPECT_EQ(stored[datum], QDate(2026, 2, 1));
    EXPECT_EQ(stored[mnozstvi], 1.5_d);

    other.remove(theirs);
    // The row is gone, and an update that finds no row has to fail instead of passing unnoticed.
    EXPECT_THROW(db.update(mine.set(mnozstvi, 2)), DatabaseError);
}

TEST_F(DatabaseTest, KeepsOnlyCommittedTransactions)
{
    {
        // The inner transaction ends without a commit and takes back B alone. CH, added before it,
        // and H, added after it, belong to the outer one and are kept by its commit.
        Transaction outer(db);
        add("CH");
        {
            const Transaction abandoned(db);
            add("B");
        }
        add("H");
        outer.commit();
    }
    {
        const Transaction abandoned(db);
        add("D");
    }
    EXPECT_EQ(codes(), "H,CH");
}

TEST_F(DatabaseTest, ComputesExactlyOrNotAtAll)
{
    // Parameters go by their numbers, not by their place: ?2 is 10.1 and ?1 is 25.125. The product
    // 253.7625, divided by 1, is rounded to two decimals, 253.76.
    EXPECT_EQ(db.scalar<Money>("SELECT mul_div(?2, ?1, ?3, 2)", 25.125_d, 10.1_d, 1_d), 253.76_d);
    EXPECT_THROW(db.scalar<Money>("SELECT mul_div(1, 1, 0, 2)"), ArithmeticError);
    // SQLite alone would turn this sum into an inexact floating-point number, so the overflow has
    // to be reported as an error.
    EXPECT_THROW(db.scalar<Money>("SELECT 9223372036854775807 + 1"), ArithmeticError);
    // SQLite treats an unbound parameter as NULL, so the statement would delete nothing and seem
    // to succeed.
    EXPECT_THROW(db.exec("DELETE FROM items WHERE kod = :forgotten"), std::logic_error);
}

TEST_F(DatabaseTest, SqlAsksTheProgramsCalendarOfADay)
{
    db.defineCalendar();
    const auto day = [&](const Value& value) {
        return db.scalar<qint64>("SELECT zepo_calendar_day(?)", value);
    };
    const auto time = [&](const Value& value) {
        return db.scalar<qint64>("SELECT zepo_calendar_time(?)", value);
    };
    EXPECT_EQ(day(Value("2024-02-29")), 1);
    // SQLite's own date() takes a year 0000 as it stands; the program has no such year.
    EXPECT_EQ(db.scalar<QString>("SELECT date('0000-01-01', '+0 days')"), "0000-01-01");
    // The type matters as well as the text: a number, or a blob with the bytes of a real date, is
    // no day, and neither is a date followed by a time. The answer is then 0, not an error or
    // NULL.
    const QList<Value> others{Value("0000-01-01"),
                              Value("2025-02-29"),
                              Value(""),
                              Value(qint64(20260101)),
                              Value(QByteArray("2026-01-01")),
                              Value("2026-01-01 10:00:00")};
    for (qsizetype which = 0; which < others.size(); ++which)
        EXPECT_EQ(day(others[which]), 0) << which;
    EXPECT_EQ(time(Value("2026-01-01 10:00:00")), 1);
    EXPECT_EQ(time(Value("0000-01-01 10:00:00")), 0);
    // A time needs both parts, so a date alone does not pass.
    EXPECT_EQ(time(Value("2026-01-01")), 0);
}

TEST(Overwrite, CopiesInStepsThatAreOneTransactionOfTheTarget)
{
    const QTemporaryDir folder;
    Database source(folder.filePath("source.sqlite"), Database::Mode::Create);
    // Small pages, so that three megabytes take several steps.
    source.execScript("PRAGMA page_size = 512; CREATE TABLE big (x BLOB);"
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                      " INSERT INTO big SELECT randomblob(1000) FROM n");
    Database target(folder.filePath("target.sqlite"), Database::Mode::Create);
    target.execScript("CREATE TABLE old (y INTEGER); INSERT INTO old VALUES (7)");
    const auto tables = [&] {
        return target.scalar<QString>("SELECT group_concat(name) FROM sqlite_schema WHERE type = 'table'");
    };

    struct Stopped {};
    // Thrown from the first report, when part of the copy is already made. The target must then
    // still hold its old table with its row, and the caller must get the very exception it threw.
    EXPECT_THROW(overwrite(target, source, [](int) { throw Stopped(); }), Stopped);
    EXPECT_EQ(tables(), "old");
    EXPECT_EQ(target.scalar<qint64>("SELECT y FROM old"), 7);

    QList<int> percents;
    overwrite(target, source, [&](int percent) { percents << percent; });
    // The copy replaces the target's content and is not merged into it, so "old" is gone.
    EXPECT_EQ(tables(), "big");
    EXPECT_EQ(target.scalar<qint64>("SELECT count(*) FROM big"), 3000);
    EXPECT_GE(percents.size(), 2);
    // Reports lie strictly between 0 and 100, so a caller cannot wait for a 100 to learn that the
    // copy is done.
    EXPECT_TRUE(std::ranges::is_sorted(percents) && percents.front() > 0 && percents.back() < 100);
}

TEST(Snapshot, AnotherProgramThatWritesMeanwhileNeitherTurnsTheCopyBackNorComesIntoIt)
{
    const QTemporaryDir folder;
    Database source(folder.filePath("source.sqlite"), Database::Mode::Create);
    // Small pages, so that three megabytes take several steps.
    source.execScript("PRAGMA page_size = 512; CREATE TABLE big (x BLOB);"
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                      " INSERT INTO big SELECT randomblob(1000) FROM n");
    Database other(source.path());
    // The writes below run inside the copy's own report, on the same thread. Waiting for the lock
    // there could not help, as the copy cannot go on until the report returns.
    sqlite3_busy_timeout(other.handle(), 0);
    // Gives back SQLite's plain result code, so a refused write does not throw through the copy.
    const auto write = [&] {
        return sqlite3_exec(other.handle(), "INSERT INTO big VALUES (randomblob(1000))", nullptr, nullptr,
                            nullptr);
    };

    QList<int> percents;
    QList<int> written;
    const QByteArray copy = snapshotOf(source, [&](int percent) {
        percents << percent;
        // Each write would start the copy again, so that a file written often enough would never be copied.
        if (written.size() < 3)
            written << write();
    });
    // Three entries are expected, so the copy must also report at least three times.
    EXPECT_EQ(written, QList<int>(3, SQLITE_BUSY)) << "the copy holds the file as it was at its start";
    EXPECT_GE(percents.size(), 2);
    // Looks for a neighbouring pair that does not rise; finding none means that every report is
    // higher than the one before.
    EXPECT_TRUE(std::ranges::adjacent_find(percents, std::greater_equal<>()) == percents.end());
    QFile file(folder.filePath("copy.sqlite"));
    // The bytes are opened as a real database, which shows that they form a complete file and hold
    // none of the three refused rows.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(copy) == copy.size());
    file.close();
    EXPECT_EQ(Database(file.fileName()).scalar<qint64>("SELECT count(*) FROM big"), 3000);
    // Once the copy is made the file is free.
    EXPECT_EQ(write(), SQLITE_OK);
}

TEST_F(DatabaseTest, ADiskThatIsFullForTheUserIsToldAsAFullDisk)
{
    add("A");
    Database source(folder.filePath("source.sqlite"), Database::Mode::Create);
    source.execScript("CREATE TABLE big (x BLOB); INSERT INTO big VALUES (randomblob(100000))");
    // Each row is one kind of disk: the bytes left, the error number that a refused call gives,
    // the files that may still be created, and what the user should be told. The same error number
    // can thus come from lack of room or from lack of entries.
    const struct {
        const char* disk;
        qint64 freeBytes;
        int answer;
        qint64 freeFiles;
        Storage told;
    } disks[] = {
        {"full", 0, ENOSPC, FullDisk::plenty, Storage::Full},
        {"over the quota", 0, EDQUOT, FullDisk::plenty, Storage::Full},
        {"past the largest file", 0, EFBIG, FullDisk::plenty, Storage::Full},
        {"without free entries", FullDisk::plenty, ENOSPC, 0, Storage::Full},
        {"over the quota of entries", FullDisk::plenty, EDQUOT, 0, Storage::Full},
        {"failing", 0, EIO, FullDisk::plenty, Storage::InputOutput},
        {"read-only for new files", FullDisk::plenty, EROFS, 0, Storage::CannotOpen},
    };
    // Returns a copy of the error, so that it can be examined after the simulated disk is gone.
    const auto failure = [](const std::function<void()>& write) -> std::optional<DatabaseError> {
        try {
            write();
        } catch (const DatabaseError& error) {
            return error;
        }
        return std::nullopt;
    };
    for (const auto& disk : disks) {
        // Three ways to need room: growing an existing file, creating a new one and copying over a
        // whole database. The insert is plain SQL, so its 400,000 letters are not cut to the
        // column's width of 3.
        const std::function<void()> writes[] = {
            [&] { db.exec("INSERT INTO items (kod) VALUES (?)", QString(400'000, u'x')); },
            [&] {
                Database(folder.filePath("new.sqlite"), Database::Mode::Create).exec("CREATE TABLE t (x)");
            },
            [&] { overwrite(db, source); },
        };
        for (const auto& write : writes) {
            std::optional<DatabaseError> error;
            {
                // Lives only in this block, so the checks and the removal of the new file run on
                // the ordinary disk.
                const FullDisk full(disk.freeBytes, disk.answer, disk.freeFiles);
                error = failure(write);
            }
            ASSERT_TRUE(error) << disk.disk;
            EXPECT_EQ(error->storage(), disk.told) << disk.disk << ": " << error->what();
            if (disk.told == Storage::Full) {
                EXPECT_EQ(error->text(), "Na disku není dost místa.") << disk.disk;
                // 13 is SQLITE_FULL. A quota or the largest file size has to give this same
                // number, not that of a general input or output error.
                EXPECT_EQ(error->number(), 13) << disk.disk;
            }
            // Removed so that the next round has to create the file again.
            QFile::remove(folder.filePath("new.sqlite"));
        }
        // A failed insert or copy must leave the earlier content untouched.
        EXPECT_EQ(codes(), "A") << disk.disk;
    }
    // A file that is missing from a disk with room is told as before.
    EXPECT_EQ(failure([&] { Database(folder.filePath("missing/new.sqlite"), Database::Mode::Create); })
                  .value()
                  .storage(),
              Storage::CannotOpen);
}

/// Another workstation holds the file of `DatabaseTest` locked, so that nobody else may even read it.
class LockedFile : public DatabaseTest {
protected:
    LockedFile()
    {
        // Has to come before the exclusive lock, after which `db` can neither write nor read.
        add("A");
        LockWait::setPatience(std::chrono::milliseconds(300));
        LockWait::startAction();
        other.execScript("BEGIN EXCLUSIVE");
    }
    // The patience is static and outlasts the test, so it is set to 15 seconds for whatever runs
    // next.
    ~LockedFile() override { LockWait::setPatience(std::chrono::milliseconds(15'000)); }

    /// How long a read waited before it failed as it should; -1 when it did not fail.
    qint64 failedRead()
    {
        QElapsedTimer clock;
        clock.start();
        try {
            codes();
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.number(), DatabaseError::inUse);
            return clock.elapsed();
        }
        return -1;
    }

    // Opened after the base class has created the file and closed before `db`, which also lets go
    // of the lock.
    Database other{folder.filePath("test.sqlite")};
};

TEST_F(LockedFile, AnActionWaitsOnceAndTheNextOneWaitsAgain)
{
    // The first read uses up the whole patience of 300 ms. Later reads of the same action do not
    // wait again, or a screen with many queries would stand still for the sum of all the waits.
    EXPECT_GE(failedRead(), 300);
    // The lock is not about to go, and the other reads of the action fail at once.
    EXPECT_LT(failedRead(), 100);
    EXPECT_LT(failedRead(), 100);

    LockWait::startAction();
    EXPECT_GE(failedRead(), 300);
    // Where nobody starts actions, a patience after the last wait gave up is a new one.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    EXPECT_GE(failedRead(), 300);

    // A lock that goes meanwhile is waited out, as another workstation's save is.
    LockWait::startAction();
    // The lock goes after 100 ms, well within the 300 ms of the new action, so the read succeeds.
    // Only this thread uses `other` until it is joined.
    std::thread letsGo([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        other.execScript("COMMIT");
    });
    EXPECT_EQ(codes(), "A");
    letsGo.join();
}

TEST_F(LockedFile, AWaitOfMoreThanASecondIsShownUntilItIsOver)
{
    // Longer than the second after which a wait is shown, so that both the start and the end of
    // the notice can be seen.
    LockWait::setPatience(std::chrono::milliseconds(1500));
    QElapsedTimer clock;
    clock.start();
    QList<std::pair<bool, qint64>> told;
    // Declared after `told` and `clock`, which its function uses, so it is destroyed before them.
    const LockWatch watch([&](bool waiting) { told.append({waiting, clock.elapsed()}); });

    EXPECT_GE(failedRead(), 1500);
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[0].first);
    // The notice must come while the read is still waiting, between 1000 and 1400 ms, and not only
    // when it gives up at 1500. The second call, with false, takes it back.
    EXPECT_GE(told[0].second, 1000);
    EXPECT_LT(told[0].second, 1400);
    EXPECT_FALSE(told[1].first);
    EXPECT_GE(told[1].second, 1500);

    // A short wait says nothing.
    told.clear();
    // The wait before has given up, so without a new action this read could fail at once. It now
    // waits about 200 ms, less than the second that calls for a notice.
    LockWait::startAction();
    std::thread letsGo([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other.execScript("COMMIT");
    });
    EXPECT_EQ(codes(), "A");
    letsGo.join();
    EXPECT_TRUE(told.empty());
}

} // namespace zepo
