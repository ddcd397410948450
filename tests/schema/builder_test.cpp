/*
 * Checks a newly created firm file from two sides: through the program's own Database, and through
 * the sqlite3 shell running as a separate process on the same path. What holds in the shell must
 * therefore be in the file itself, in its triggers and column rules. The fixture gives each test
 * its own temporary folder, file and open connection. The last two tests close that connection
 * first, then spoil the file or its folder and look at the message that opening gives.
 */
#include "schema/builder.h"
#include "schema/firm_file.h"
#include "schema/keys.h"
#include "schema/tables.h"
#include "tests/support/files.h"

#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

namespace zepo {
namespace {

struct Builder : testing::Test {
    /// Runs SQL in the sqlite3 shell, which has none of our functions, and gives its output.
    QString shell(const QString& sql) const
    {
        QProcess process;
        // A refusal is printed on the error channel, so the channels are merged to let tests find
        // it in the returned text.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start("sqlite3", {path, sql});
        EXPECT_TRUE(process.waitForFinished());
        return QString::fromUtf8(process.readAll()).trimmed();
    }

    /// What went wrong, and what the user is told to do about it.
    QString openingError() const
    {
        try {
            openFirmFile(path);
        } catch (const DatabaseError& error) {
            return error.text() + ' ' + storageAdvice(error);
        }
        // Empty when the file opens, so a test that looks for a message then fails.
        return {};
    }

    // The order matters: the path needs the folder and the database needs the path. Destruction
    // runs backwards, so the connection closes before the folder is deleted.
    QTemporaryDir folder;
    QString path = firmFile(folder.path());
    std::unique_ptr<Database> db = createFirmFile(path);
};

TEST_F(Builder, BuildsEveryTableWithItsColumnsInOrder)
{
    EXPECT_EQ(db->scalar<qint64>("SELECT count(*) FROM pragma_table_list WHERE strict"), 66);
    // Counts the columns of tables of any sort, where the count above takes strict tables only.
    EXPECT_EQ(db->scalar<qint64>(
                  "SELECT count(*) FROM sqlite_schema t, pragma_table_info(t.name) WHERE t.type = 'table'"),
              945);
    // The names are quoted and joined just as columnList() writes them, so a column that is
    // missing, extra or out of place shows up as a difference.
    for (const Table* table : firmTables())
        EXPECT_EQ(
            db->scalar<QString>("SELECT group_concat('\"' || name || '\"', ', ') FROM pragma_table_info(?)",
                                table->name()),
            table->columnList());
}

TEST_F(Builder, TheTriggersActInTheSqliteShell)
{
    EXPECT_EQ(shell("INSERT INTO osnova (ucet, saldo) VALUES ('311010', 'A'), ('602010', '');"
                    "INSERT INTO denik (madati, dal) VALUES ('311010', '602010'), ('602010', '311010');"
                    "UPDATE osnova SET ucet = '311020' WHERE ucet = '311010';"
                    "SELECT id, madati, saldom, dal, saldod FROM denik; PRAGMA integrity_check"),
              "1|311020|A|602010|\n2|602010||311020|A\nok");
    // This is a new shell process, so it meets the rows that the first one left in the file. The
    // message names the parent table and then the child that holds it.
    EXPECT_TRUE(shell("DELETE FROM osnova").contains("delete osnova: denik."));
}

/// A change of amount, month, module or account moves the sums, and a row goes with its last line.
TEST_F(Builder, TheTurnoversFollowTheJournalInTheSqliteShell)
{
    // The amounts differ from line to line, so each update picks its line by amount. Moving the 50
    // from January to March leaves 100 in January and makes a March row for both accounts.
    // Deleting the 9 removes April altogether. Module '_' sets the third column, uzaverka, to 1,
    // as for the 1 in May.
    EXPECT_EQ(shell("INSERT INTO osnova (ucet) VALUES ('702');"
                    "INSERT INTO denik (datum, madati, dal, castkacz, modul) VALUES"
                    "  ('2026-01-05', '211', '602', 100, 'P'), ('2026-01-20', '211', '602', 50, 'P'),"
                    "  ('2026-02-01', '602', '211', 30, 'P'), ('2026-12-31', '702', '211', 120, '_'),"
                    "  ('2026-03-03', '211', '211', 7, 'I'), ('2026-04-01', '211', '602', 9, 'P'),"
                    "  ('2026-05-01', '211', '602', 1, 'P');"
                    "UPDATE denik SET castkacz = 40 WHERE castkacz = 30;"
                    "UPDATE denik SET datum = '2026-03-15' WHERE castkacz = 50;"
                    "UPDATE denik SET modul = '_' WHERE castkacz = 1;"
                    "DELETE FROM denik WHERE castkacz IN (7, 9);"
                    "UPDATE osnova SET ucet = '701' WHERE ucet = '702';"
                    "SELECT * FROM obraty ORDER BY ucet, mesic, uzaverka"),
              "211|2026-01|0|100|0|1\n"
              "211|2026-02|0|0|40|1\n"
              "211|2026-03|0|50|0|1\n"
              "211|2026-05|1|1|0|1\n"
              "211|2026-12|1|0|120|1\n"
              "602|2026-01|0|0|100|1\n"
              "602|2026-02|0|40|0|1\n"
              "602|2026-03|0|0|50|1\n"
              "602|2026-05|1|0|1|1\n"
              "701|2026-12|1|120|0|1");
}

/// A rename moves both sides of a line within one account, and an update that changes nothing or only the
/// sign of an amount leaves exact sums.
TEST_F(Builder, TheTurnoversFollowARenameOfBothSidesAndAChangeOfSign)
{
    // The line of 7 has one account on both sides and counts twice, so with the line of 5 the
    // account has three sides. After the sign changes, its debit is 7 - 5 = 2 and its credit stays
    // 7, while 602 has -5.
    EXPECT_EQ(shell("INSERT INTO osnova (ucet) VALUES ('211'), ('602');"
                    "INSERT INTO denik (datum, madati, dal, castkacz, modul) VALUES"
                    "  ('2026-03-03', '211', '211', 7, 'I'), ('2026-03-10', '211', '602', 5, 'P');"
                    "UPDATE osnova SET ucet = '221' WHERE ucet = '211';"
                    "UPDATE denik SET castkacz = castkacz, madati = madati, datum = datum;"
                    "UPDATE denik SET castkacz = -castkacz WHERE castkacz = 5;"
                    "SELECT * FROM obraty ORDER BY ucet, mesic, uzaverka"),
              "221|2026-03|0|2|7|3\n"
              "602|2026-03|0|0|-5|1");
}

TEST_F(Builder, FieldsCutTextsAndRefuseNumbersThatDoNotFit)
{
    // The text is cut to three characters and put in capitals.
    EXPECT_EQ(Record(t::strediska).set(f::kod, "červen")[f::kod], "ČER");
    EXPECT_EQ(Record(t::firma).set(f::kod_dph, "M10")[f::kod_dph], "M10");
    // The number is refused in set() already, before any SQL runs.
    EXPECT_THROW(Record(t::fa_vydane_r).set(f::mnozstvi, 100'000), ArithmeticError);
    EXPECT_NO_THROW(Record(t::zbozi_polozky).set(f::mnozstvi, -99'999.99_d));
    // These two statements bypass Record, so the refusal has to come from the database.
    EXPECT_THROW(db->exec("INSERT INTO denik (castkacz) VALUES (1.5)"), DatabaseError);
    EXPECT_THROW(db->exec("INSERT INTO odkazy (url) VALUES (NULL)"), DatabaseError);
}

TEST_F(Builder, OneRatePerCurrencyAndDay)
{
    // The pair of currency and day must be unique: USD on the same day is accepted, a second EUR
    // is not. asNew() lets one constant record serve for all three inserts.
    const Record rate = Record(t::kurzy).set(f::mena, "EUR").set(f::datum, QDate(2026, 1, 2));
    db->insert(rate.asNew());
    db->insert(rate.asNew().set(f::mena, "USD"));
    EXPECT_THAT([&] { db->insert(rate.asNew()); },
                testing::Throws<DatabaseError>(testing::Property(&Error::number, 1884)));
}

TEST_F(Builder, KeysAreNotReusedAndFollowTheCounter)
{
    Record partner(t::adresar);
    db->insert(partner);
    // The insert writes the drawn key back into the record.
    EXPECT_EQ(partner[f::cislo], 1);
    db->remove(partner);
    // Key 1 is free again after the removal, yet the counter goes on to 2.
    EXPECT_EQ(newid(*db, t::adresar), 2);

    // A number given from outside moves the counter forward, whether it comes through newid() or,
    // as with 70 below, through an inserted record.
    newid(*db, t::adresar, 40);
    EXPECT_EQ(newid(*db, t::adresar), 41);
    db->insert(Record(t::adresar).set(f::cislo, 70));
    EXPECT_EQ(newid(*db, t::adresar), 71);
}

TEST_F(Builder, TwoProcessesNeverDrawTheSameKey)
{
    constexpr int draws = 200;
    QProcess other;
    // The timeout makes the shell wait for a lock held by this process instead of failing at once.
    other.start("sqlite3", {"-cmd", ".timeout 30000", "-cmd", "PRAGMA synchronous = OFF", path});
    other.write(QByteArray("INSERT INTO dkp DEFAULT VALUES;\n").repeated(draws));
    ASSERT_TRUE(other.waitForBytesWritten());
    // The end of input is what lets the shell exit after its last insert.
    other.closeWriteChannel();

    db->exec("PRAGMA synchronous = OFF");
    // Drawing starts once the other process has stored a row, so that the two overlap. The loop
    // also ends if that process finishes first.
    while (!db->exists("SELECT 1 FROM dkp") && !other.waitForFinished(1))
        continue;
    QSet<qint64> keys;
    for (int draw = 0; draw < draws; ++draw)
        keys << newid(*db, t::dkp);
    // The keys of the other process are read from its rows, so all its inserts must be done by
    // then.
    other.waitForFinished();

    for (const Record& asset : db->select(t::dkp, "1"))
        keys << asset[f::spojeni];
    // The set drops duplicates, so one key drawn twice would give 399 instead of 400.
    EXPECT_EQ(keys.size(), 2 * draws);
}

TEST_F(Builder, AFileThatIsNoSoundFirmIsRefusedUntouched)
{
    db.reset();
    const QByteArray whole = contentOf(path);
    QFile::remove(path);
    shell("CREATE TABLE other (x)");

    // In turn: a sound SQLite database of another program, plain bytes, an empty file, a firm file
    // cut to about half at a multiple of 4096 (20480 bytes would leave 8192), and one that lacks
    // its last 10 bytes.
    const std::pair<QByteArray, QString> cases[] = {
        {contentOf(path), "není databází programu ZEPO"},
        {QByteArray(5000, 'x'), "není databází programu ZEPO"},
        {{}, "není databází programu ZEPO"},
        {whole.left(whole.size() / 8192 * 4096), "poškozená"},
        {whole.chopped(10), "poškozená"},
    };
    for (const auto& [content, error] : cases) {
        putFile(path, content);
        const std::string told = openingError().toStdString();
        EXPECT_THAT(told, testing::HasSubstr(error.toStdString())) << content.size();
        EXPECT_THAT(told, testing::HasSubstr("Obnovte data ze zálohy (Start › Archivace › Obnova dat)"))
            << content.size();
        // A refused file must keep its bytes, since the attempt to open it may not repair or
        // initialise anything.
        EXPECT_TRUE(contentOf(path) == content);
    }
    QFile::remove(path);
    EXPECT_TRUE(openingError().contains("nelze otevřít"));
    EXPECT_TRUE(openingError().contains("Zkontrolujte, že složka s daty je dostupná"));
    // Opening a missing file must not create an empty one in its place.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(Builder, AReadOnlyFolderIsRefused)
{
    db.reset();
    // Qt's hexadecimal digits stand for owner, user, group and others. The file itself stays
    // writable; only the folder refuses new entries, and SQLite needs to put its journal there.
    QFile::setPermissions(path, QFile::Permissions(0x6666));
    QFile::setPermissions(folder.path(), QFile::Permissions(0x5555));
    // Runs in the child process of EXPECT_EXIT, so giving up root does not touch the test itself.
    // Root would ignore the permissions. _exit() skips the destructors, which would otherwise
    // delete the folder that the parent still uses.
    const auto openAsOrdinaryUser = [&] {
        constexpr uid_t nobody = 65534;
        const bool isOrdinary = getuid() != 0 || setuid(nobody) == 0;
        const QString told = openingError();
        _exit(isOrdinary && told.contains("jen pro čtení") && told.contains("o právo zápisu") ? 0 : 1);
    };
    EXPECT_EXIT(openAsOrdinaryUser(), testing::ExitedWithCode(0), "");
    // Without write permission the temporary folder could not be emptied and removed.
    QFile::setPermissions(folder.path(), QFile::Permissions(0x7700));
}

} // namespace
} // namespace zepo
