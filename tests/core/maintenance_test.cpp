/*
 * Makes a small firm on disk, then reorganises, backs up, restores and upgrades it, and compares
 * the books, the files in its folder and the messages shown with what is expected. Most cases go
 * the same way: issue an invoice, keep the books as text or the database file as bytes, run one
 * operation under a staged condition, and compare again. Damaged archives are made by changing a
 * scratch copy of the live database with SQL and packing it into a cabinet. Full disks, a slow
 * computer or a wanted stop are brought in through the step and stop callbacks of the restore, so
 * they begin at a named phase. A refused or failed operation has to leave the live data as they
 * were, and the wording of its message is part of what is tested.
 */
#include "core/backup.h"
#include "core/document_store.h"
#include "core/open_firm.h"
#include "core/reorganisation.h"
#include "core/restore.h"
#include "core/upgrade.h"
#include "platform/cabinet.h"
#include "platform/working_folder.h"
#include "schema/builder.h"
#include "schema/keys.h"
#include "tests/support/books.h"
#include "tests/support/files.h"
#include "tests/support/full_disk.h"
#include "tests/support/test_firm.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QStorageInfo>
#include <QtEndian>

#include <cstring>
#include <sqlite3.h>
#include <sstream>
#include <sys/resource.h>
#include <thread>

namespace zepo {
namespace {

/// Every row of the firm, but for the log and the counters.
std::string booksOf(Database& db)
{
    // Maintenance itself writes into the log, as the reorganisation does with its entry
    // 'Optimalizace', and it may reset the counters. With either table included, the text before
    // and after a successful run would differ although the books are the same.
    std::ostringstream text;
    for (const Table* table : firmTables()) {
        if (table == &t::event || table == &t::cisla)
            continue;
        // The turnovers are written in the order of the journal lines, which a rebuild does not keep.
        const QString order = table == &t::obraty ? "ucet, mesic, uzaverka" : "rowid";
        // The condition is simply 1, so that every row is taken and the ordering can follow it.
        // Ordering by rowid makes the text sensitive to the order in which rows are stored, so a
        // restore that shuffled the rows of a document would not compare equal.
        for (const Record& record : db.select(*table, "1 ORDER BY " + order)) {
            text << '\n' << table->name().toStdString();
            for (const Value& value : record.values())
                text << ' ' << value;
        }
    }
    // The text is compared only with another one made by this same function, so its format matters
    // to no one else. The line break before each table name keeps the rows apart.
    return text.str();
}

/// The peak of the memory that the process has held, in megabytes.
qint64 peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this figure in kilobytes. It is a high-water mark that does not fall when memory
    // is freed, so a difference of two calls shows only the growth beyond the highest use so far.
    return usage.ru_maxrss / 1024;
}

// Reads a little-endian number, as a cabinet stores them, from any offset. The bytes are copied
// because a field may lie at an address not aligned for its type. The caller names the width of
// the field as the template argument and must keep the whole field within the array, as nothing
// checks it here.
template <typename T>
T numberAt(const QByteArray& bytes, qsizetype at)
{
    T number{};
    std::memcpy(&number, bytes.constData() + at, sizeof number);
    return qFromLittleEndian(number);
}

// The counterpart of numberAt, writing over bytes that must already exist. Callers name the type
// explicitly, as in putNumber<quint16>, because a wider type deduced from the argument would
// overwrite the field that follows. Asking for the writable data detaches the array from any copy
// that shares it.
template <typename T>
void putNumber(QByteArray& bytes, qsizetype at, T number)
{
    number = qToLittleEndian(number);
    std::memcpy(bytes.data() + at, &number, sizeof number);
}

/// A cabinet whose database entry unpacks to `blocks` × 32 KiB of zeros from a few bytes for each
/// block: a block of zeros from a true cabinet, repeated. The entry may declare another size.
QByteArray bombOf(const QString& path, const QByteArray& owner, int blocks,
                  std::optional<quint32> declared = {})
{
    // A cabinet is written first only to obtain a genuine header, entry list and compressed
    // blocks. The data are cut into blocks of 32768 bytes. The first holds the owner's text and
    // then zeros, the second is the first that holds nothing but zeros, and four blocks' worth of
    // zeros ensures that the second is a full one.
    writeCabinet(path, {{"firma.txt", owner}, {"DATA.sqlite", QByteArray(4 * 32768, '\0')}});
    QByteArray cabinet = contentOf(path);
    // The 36 bytes of the cabinet header are followed by the folder record, which starts with the
    // offset of the first data block.
    const auto firstBlock = numberAt<quint32>(cabinet, 36);
    // A data block has a header of 8 bytes: a checksum of four, the packed size of two at offset
    // 4, and the unpacked size of two at offset 6. With 50 packed bytes the next block would begin
    // 58 bytes further on.
    const auto blockSize = [&](qsizetype at) { return 8 + numberAt<quint16>(cabinet, at + 4); };
    const qsizetype secondBlock = firstBlock + blockSize(firstBlock);
    const QByteArray zeros = cabinet.mid(secondBlock, blockSize(secondBlock));
    EXPECT_EQ(numberAt<quint16>(zeros, 6), 32768);

    cabinet.truncate(secondBlock);
    // The loop starts at 1 because the first block, with the owner's text, stays in place. For
    // 8192 blocks 8191 copies are added. A copy may carry its checksum along unchanged, since that
    // covers the block alone and not its position.
    for (int block = 1; block < blocks; ++block)
        cabinet += zeros;
    // The header states the length of the whole cabinet and the folder record states its number of
    // blocks. Both have to follow the added blocks, or the cabinet would contradict itself before
    // its unpacked size came into play.
    putNumber<quint32>(cabinet, 8, quint32(cabinet.size()));
    putNumber<quint16>(cabinet, 36 + 4, quint16(blocks));
    // The entries are listed after the folder, each with its name: the owner first, then the database.
    const qsizetype database = numberAt<quint32>(cabinet, 16) + 16 + qsizetype(sizeof "firma.txt");
    // The header gives the offset of the entry list. An entry has 16 bytes of fixed fields and a
    // name ended by a zero byte, which sizeof of the literal counts too, so the second entry lies
    // 16 + 10 bytes after the first. This check catches a wrong offset before the size is written
    // there.
    EXPECT_EQ(cabinet.mid(database + 16, 11), "DATA.sqlite");
    // The owner's text takes the first bytes of the unpacked data, so the database gets what is
    // left: for 2 blocks, 65536 less the length of the owner. A caller may declare another size to
    // make the entry lie about itself.
    putNumber<quint32>(cabinet, database, declared.value_or(quint32(blocks) * 32768 - quint32(owner.size())));
    return cabinet;
}

// Joins the test framework's fixture with a firm of its own, so each test starts from new books, a
// new clock and an empty list of messages. The helpers build the archives and run the operations.
// Derived fixtures choose another place for the data or another kind of books through the
// constructor.
struct Maintenance : testing::Test, TestFirm {
    explicit Maintenance(const QString& pathdata = {}, Mode mode = DoubleEntry) : TestFirm(mode, pathdata) {}

    /// An invoice of 1000 + 210 for two pieces of goods, saved as the editor saves it.
    void issueInvoice()
    {
        // Several tests issue two invoices, and the goods card must be made only for the first of
        // them. Its picture holds a zero byte and a byte of 0xff, so a copy that treated the blob
        // as text would show up in the comparison of the books.
        db().exec("INSERT OR IGNORE INTO zbozi (cislo, obrazek) VALUES ('ŠROUB', x'00ff00')");
        Record head(t::fa_vydane_m);
        head.set(f::doklad, "FV")
            .set(f::druh, "F")
            .set(f::ucet, "311010")
            .set(f::vystaveno, context.today())
            .set(f::povinost, context.today());
        // The total in the document's currency and the one in crowns are equal, as no foreign
        // currency is set.
        head.set(f::celkem, 1210).set(f::celkemcz, 1210);
        Record row(t::fa_vydane_r);
        row.set(f::id, 1)
            .set(f::zbozi, "ŠROUB")
            .set(f::mnozstvi, 2)
            .set(f::ucet, "604010")
            .set(f::ucet_dph, "343020")
            .set(f::dph_proc, 21);
        // The figures of the row agree with each other and with the head: 21 % of 1000 is 210, and
        // together they make 1210.
        row.set(f::zaklad, 1000)
            .set(f::zakladcz, 1000)
            .set(f::dph, 210)
            .set(f::dphcz, 210)
            .set(f::celkem, 1210)
            .set(f::celkemcz, 1210);
        // Saving through storeDocument, and not by plain inserts, also writes what is derived from
        // the document. The reorganisation test relies on it and finds two journal lines for one
        // invoice.
        storeDocument(context, kinds::fa_vydane, {head, {row}});
    }

    QStringList quickBackups() const { return QDir(quickBackupFolder(context)).entryList(QDir::Files); }

    // Makes a backup in a folder of the test's own and returns its path. The last item of the list
    // is taken for the archive just made, which matters where one test calls this several times.
    // Being outside the quick backup folder, these archives do not show in quickBackups().
    QString backUp()
    {
        const QString folder = scratch("zalohy");
        QDir().mkpath(folder);
        EXPECT_TRUE(zalohovat(context, folder));
        return folder + '/' + listBackups(context, folder).back().name;
    }

    void quickBackupOn(int day, int hour)
    {
        // The clock of the context decides the time in the name of the archive, so a test can lay
        // backups on chosen days of June 2026 without waiting. The clock stays where it was put
        // for the rest of the test.
        context.clock.set(QDateTime(QDate(2026, 6, day), QTime(hour, 0)));
        EXPECT_TRUE(zalohovat(context));
    }

    // Restores without listening to the steps. What happened is read afterwards from the result,
    // from dialogue and from the database.
    RestoreResult restore(const QString& archive)
    {
        return obnovit(context, archive, [](const QString&) {});
    }

    /// No file can grow while the archive is unpacked.
    RestoreResult restoreWithoutRoomWhileUnpacking(const QString& archive)
    {
        // The limit lives in an optional so that the callback can switch it on at one step and off
        // at the next. Steps before the unpacking, among them the quick backup, run with room. If
        // the restore ends while the limit holds, leaving this function lifts it.
        std::optional<NoRoom> unpacking;
        return obnovit(context, archive, [&](const QString& step) {
            if (step == u"Obnovují se data ze zálohy")
                unpacking.emplace();
            else
                unpacking.reset();
        });
    }

    // Reads the first value of a query as text, which is why queries for numbers concatenate them
    // or cast them to TEXT.
    QString text(const QString& sql) const { return db().scalar<QString>(sql); }

    /// A copy of the firm's present data changed by `sql`, packed as a backup of the firm folder
    /// `owner` under this firm's name.
    QString archiveOf(const QString& sql, const QByteArray& owner)
    {
        // Each call writes over the same scratch file with the live data, so a change made for one
        // case does not reach the next one.
        const QString data = scratch("tampered.sqlite");
        putFile(data, contentOf(db().path()));
        // The connection is a temporary, closed at the end of this statement. The file is
        // therefore complete when its content is read for the cabinet below. An empty `sql` is
        // allowed and gives an unchanged copy.
        Database(data).execScript(sql);
        // The counter fills the place of the time in the name, so the first archive ends in
        // 20260615000001_1.cab and the second in 20260615000002_1.cab. Some tests build all their
        // archives before they restore the first, and with one shared name the last would replace
        // the others.
        const QString path =
            scratch(QString("PÚ12345678_20260615%1_1.cab").arg(++archivesMade, 6, 10, QChar('0')));
        writeCabinet(path, {{"firma.txt", owner}, {"DATA.sqlite", contentOf(data)}});
        return path;
    }

    // The name of the firm's folder is what firma.txt in an archive carries. With it an archive
    // counts as this firm's own even if the firm has been renamed, provided that the IČO agrees
    // too.
    QByteArray ownFolder() const { return QFileInfo(context.pathfirma).fileName().toUtf8(); }

    // Counts the archives made by archiveOf in this test, for the sake of distinct names.
    int archivesMade = 0;

    // Puts the given version into the data and runs the upgrade as a start of the program would.
    // The answer says whether the program may start, not whether the data were upgraded: a failed
    // upgrade gives true as well, and the callers look at the stored version to tell the two
    // apart.
    bool upgradeFrom(const QString& version)
    {
        db().exec("UPDATE firma SET verze = ?", version);
        const bool mayStart = updatedata(context);
        EXPECT_FALSE(context.hasFirm());
        // The upgrade leaves no firm open, so the firm is attached again. Without this a caller
        // could not look into db() afterwards.
        attachFirm(context, entry);
        return mayStart;
    }
};

TEST_F(Maintenance, ReorganisationDerivesTheSameBooksAgain)
{
    issueInvoice();
    ASSERT_EQ(count(t::denik), 2);
    const std::string before = booksOf(db());
    // These are the derived data: the journal, the stock movements, the balance of the invoice and
    // the stock on the card. The invoice with its rows is left, and the reorganisation has to work
    // all of them out from it again.
    db().execScript(
        "DELETE FROM denik; DELETE FROM zbozi_polozky; UPDATE fa_vydane_m SET zustatek = 0; UPDATE zbozi SET zasoby = 0");

    EXPECT_TRUE(reorganizace(context));

    EXPECT_EQ(booksOf(db()), before);
    // The full reorganisation makes one quick backup first, named by the time of the test clock.
    EXPECT_EQ(quickBackups(), QStringList{"PÚ12345678_20260615100000_1.cab"});
    EXPECT_EQ(count(t::event, "popis = 'Optimalizace'"), 1);
    // Nothing but the database may stay in the firm's folder, such as a draft that the rebuild
    // worked on. A second workstation can then open the firm, so the exclusive hold on it has
    // ended too.
    EXPECT_EQ(QDir(context.pathfirma).entryList(QDir::Files), QStringList{"DATA.sqlite"});
    EXPECT_NO_THROW(secondWorkstation());
}

TEST_F(Maintenance, ReorganisationRepairsKeysRowsAndTheLog)
{
    // One fault is laid for each repair: a log entry over a year old, a partner with the number 0,
    // an im_m head without a row, trips that name journal entry 0 and the absent entry 9, and a
    // table with a column too many and one missing.
    db().execScript(
        "DELETE FROM event;"
        "INSERT INTO event (datum, popis) VALUES ('2025-06-14 23:00:00', 'old'), ('2025-06-15 10:00:00', 'a'), ('2026-01-01 00:00:00', 'b');"
        "INSERT INTO adresar (cislo, firma) VALUES (3, 'keyless'), (5, 'five'); UPDATE adresar SET cislo = 0 WHERE cislo = 3;"
        "INSERT INTO im_m (spojeni) VALUES (4);"
        "INSERT INTO jizdy (spojeni) VALUES (0), (9);"
        "ALTER TABLE dkp ADD COLUMN obsolete TEXT; ALTER TABLE dkp DROP COLUMN zpusob; INSERT INTO dkp (nazev) VALUES ('Stůl')");
    newid(db(), t::im_m, 100);

    EXPECT_TRUE(reorganizace(context, Reorganisation::NoZaloha));

    // The clock stands at 15 June 2026, 10:00. The entry from the night of 14 June 2025 is
    // dropped, the one exactly a year old stays, and the rest are numbered from 1. No
    // 'Optimalizace' follows them, as NoZaloha writes none.
    EXPECT_EQ(text("SELECT group_concat(id || popis) FROM event"), "1a,2b");
    // The highest number in use is 5, so the partner without one gets 6. Its former number 3 is
    // not used again.
    EXPECT_EQ(count(t::adresar, "firma = 'keyless' AND cislo = 6"), 1);
    EXPECT_EQ(count(t::im_r, "spojeni = 4"), 1);
    // A 0 means that the trip belongs to no journal entry, so it has to stay a 0.
    EXPECT_EQ(count(t::jizdy, "spojeni = 0"), 1);
    EXPECT_EQ(count(t::dkp, "nazev = 'Stůl' AND zpusob = ''"), 1);
    // The counter was moved by the call above, and the reorganisation sets it by the rows again:
    // the highest spojeni is 4, so the next one is 5. For the journal the rows of other tables
    // count as well. A trip still names 9, and giving 9 to a new entry would attach that trip to
    // it.
    EXPECT_EQ(newid(db(), t::im_m), 5);
    EXPECT_EQ(newid(db(), t::denik_m), 10) << "a trip still names the deleted entry 9";
    EXPECT_TRUE(quickBackups().isEmpty());
}

TEST(TaxRecordsMaintenance, SeriesLoseTheirAccounts)
{
    // The fixture keeps double-entry books, so this test makes a firm of its own with tax records.
    // There a document series has no account, and the reorganisation empties the one written here.
    // With NoKonfig the run leaves no entry in the log.
    TestFirm firm(TestFirm::TaxRecords);
    firm.db().exec("UPDATE druhdokladu SET ucet = '211010'");
    EXPECT_TRUE(reorganizace(firm.context, Reorganisation::NoKonfig));
    EXPECT_EQ(firm.count(t::druhdokladu, "ucet <> ''"), 0);
    EXPECT_EQ(firm.count(t::event, "popis = 'Optimalizace'"), 0);
}

TEST_F(Maintenance, AFailedReorganisationChangesNothing)
{
    issueInvoice();
    const QByteArray before = contentOf(db().path());

    // The third argument is called with the draft that is being rebuilt. Dropping its journal
    // makes the rest of the rebuild fail at a point where much work is already done. The live file
    // is compared byte by byte, as nothing may have been written into it, and the draft must be
    // gone from the folder.
    EXPECT_FALSE(reorganizace(context, Reorganisation::Full,
                              [](Context& draft) { draft.db().exec("DROP TABLE denik"); }));

    EXPECT_EQ(dialogue.last().instruction, "Chyba optimalizace");
    EXPECT_TRUE(contentOf(db().path()) == before);
    EXPECT_EQ(QDir(context.pathfirma).entryList(QDir::Files), QStringList{"DATA.sqlite"});
}

TEST_F(Maintenance, AFullDiskStopsItAndTheUserIsToldToMakeRoom)
{
    issueInvoice();
    const QByteArray before = contentOf(db().path());
    const QString makeRoom = "Uvolněte na něm místo";

    {
        // The disk is full just within these braces. The messages and the file are examined after
        // it has room again, so the examination itself cannot fail for want of space.
        const FullDisk disk(0);
        EXPECT_FALSE(reorganizace(context, Reorganisation::NoZaloha));
    }
    EXPECT_EQ(dialogue.last().text, "Nelze provést optimalizaci.");
    EXPECT_TRUE(
        dialogue.last().expanded.startsWith("Data firmy zůstala beze změny. Na disku došlo volné místo"));
    EXPECT_TRUE(dialogue.last().expanded.contains(makeRoom));
    EXPECT_EQ(dialogue.last().footer, "Na disku není dost místa.");
    EXPECT_TRUE(contentOf(db().path()) == before);

    {
        const FullDisk disk(0);
        EXPECT_FALSE(zalohovat(context));
    }
    EXPECT_EQ(dialogue.last().text, "Při vytváření archivního souboru došlo k chybě!");
    EXPECT_TRUE(dialogue.last().expanded.contains(makeRoom)) << dialogue.last().footer.toStdString();
    // A backup can also fail because another user holds the data. The message for a full disk must
    // not send the user to look for one.
    EXPECT_FALSE(dialogue.last().expanded.contains("uzamčena")) << dialogue.last().expanded.toStdString();
    EXPECT_TRUE(quickBackups().isEmpty());
    // The backup, and the quick backup of a restore with it, copies the books in a folder of its own.
    const QString folder = scratch("zalohy");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The refusal to make folders applies to the thread that asks for it, so the backup runs on a
    // thread of its own and the rest of the test is not affected. The thread is joined before the
    // dialogue is read.
    std::thread([&] {
        noRoomForFoldersOnThisThread();
        EXPECT_FALSE(zalohovat(context, folder));
    }).join();
    EXPECT_EQ(dialogue.last().text, "Při vytváření archivního souboru došlo k chybě!");
    EXPECT_TRUE(dialogue.last().expanded.contains(makeRoom)) << dialogue.last().expanded.toStdString();
    EXPECT_TRUE(QDir(folder).isEmpty());

    // The disk fills up while the archive is unpacked, or while its data are read into the firm.
    const QString archive = backUp();
    // The second invoice makes the live books differ from the archive. Were they equal, the
    // comparison after a failed restore could not tell books that were left alone from books that
    // had been replaced.
    issueInvoice();
    const std::string books = booksOf(db());
    EXPECT_EQ(restoreWithoutRoomWhileUnpacking(archive), RestoreResult::NoRoom);
    EXPECT_EQ(dialogue.last().text, "Při dekomprimaci archivního souboru došlo k chybě!");
    EXPECT_TRUE(dialogue.last().expanded.contains(makeRoom)) << dialogue.last().expanded.toStdString();
    EXPECT_EQ(booksOf(db()), books);

    // The disk fills from the step named on: the restore tells a full disk and leaves the books.
    const auto fullFrom = [&](const QString& during) {
        // Nothing resets the disk within the restore, so all that follows the named step runs
        // without room. It is lifted before the books are read.
        std::optional<FullDisk> disk;
        EXPECT_EQ(obnovit(context, archive,
                          [&](const QString& step) {
                              if (step == during)
                                  disk.emplace(0);
                          }),
                  RestoreResult::NoRoom);
        disk.reset();
        EXPECT_EQ(dialogue.last().text, "Data ze zálohy se nepodařilo načíst.");
        EXPECT_TRUE(
            dialogue.last().expanded.startsWith("Data firmy zůstala beze změny. Na disku došlo volné místo"))
            << dialogue.last().expanded.toStdString();
        // The backup is sound, lest the user throw it away.
        EXPECT_TRUE(dialogue.last().expanded.endsWith("Chyba není v záloze, nemažte ji."))
            << dialogue.last().expanded.toStdString();
        EXPECT_EQ(booksOf(db()), books);
    };
    fullFrom("Načítám data ze zálohy");

    // The disk has no room left for the folder that the archive is unpacked into.
    RestoreResult withoutFolder{};
    std::thread([&] {
        // The refusal begins with the unpacking step. The quick backup before it also needs a
        // folder of its own, and an earlier start would end the restore as a failed backup.
        withoutFolder = obnovit(context, archive, [](const QString& step) {
            if (step == u"Obnovují se data ze zálohy")
                noRoomForFoldersOnThisThread();
        });
    }).join();
    EXPECT_EQ(withoutFolder, RestoreResult::NoRoom);
    EXPECT_EQ(dialogue.last().text, "Při dekomprimaci archivního souboru došlo k chybě!");
    EXPECT_TRUE(dialogue.last().expanded.contains(makeRoom)) << dialogue.last().expanded.toStdString();
    EXPECT_TRUE(dialogue.last().footer.endsWith("nelze vytvořit: na disku není místo."))
        << dialogue.last().footer.toStdString();
    EXPECT_EQ(booksOf(db()), books);

    // The archive is unpacked, and the disk fills while its copy is checked.
    fullFrom("Obnovují se data ze zálohy");
}

/// The books on a disk of their own, in memory, beside the disk of the temporary folder.
struct MaintenanceBesideTheTemporaryDisk : Maintenance {
    // The base class needs the path while it is being constructed, before any member of this
    // struct exists. That is why the folder comes from a static function.
    MaintenanceBesideTheTemporaryDisk() : Maintenance(booksFolder().path() + "/data") {}

    // The folder is made at the first call and kept until the process ends, when it is removed
    // with its content.
    static const QTemporaryDir& booksFolder()
    {
        static const QTemporaryDir folder("/dev/shm/zepo-XXXXXX");
        return folder;
    }

    // The difference between the two disks can be seen only if they are two. A working folder is
    // made just to learn where the program puts its temporary files, and the test is skipped if
    // that is the disk of the books too.
    void SetUp() override
    {
        const WorkingFolder temporary;
        if (QStorageInfo(temporary.path()) == QStorageInfo(context.pathdata))
            GTEST_SKIP() << "the temporary folder and the memory share one disk";
    }
};

TEST_F(MaintenanceBesideTheTemporaryDisk, AFullTemporaryDiskIsToldAsSuchAndNoBackupIsToBeDeleted)
{
    issueInvoice();
    const QString archive = backUp();
    issueInvoice();
    const std::string books = booksOf(db());
    const QString temporaryFull =
        "Místo došlo na disku s dočasnou složkou programu, ne na disku s daty firmy: "
        "data ani zálohy kvůli tomu nemažte.";
    // What each failure on the temporary disk must have in common: it names that disk, ends with
    // its advice, does not suggest deleting old backups, which would free nothing there, and
    // leaves the books alone. The label tells which operation a failed check belongs to.
    const auto toldOfTheTemporaryDisk = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(dialogue.last().expanded.contains(temporaryFull))
            << dialogue.last().expanded.toStdString();
        // The message box shows no more than 250 characters of a text, so the advice must end within them.
        EXPECT_LE(dialogue.last().expanded.size(), 250) << dialogue.last().expanded.toStdString();
        EXPECT_TRUE(dialogue.last().expanded.endsWith("a akci opakujte."))
            << dialogue.last().expanded.toStdString();
        EXPECT_FALSE(dialogue.last().expanded.contains("smažte staré zálohy"));
        EXPECT_TRUE(dialogue.last().footer.startsWith("Na disku s dočasnou složkou "))
            << dialogue.last().footer.toStdString();
        EXPECT_EQ(booksOf(db()), books);
    };

    // The backup and the quick backup copy the books into the temporary folder first, and so does the
    // optimisation, which makes a quick backup before it starts.
    {
        // The copy into the temporary folder is the first write of the backup, so the message has
        // to blame that disk although the target folder lies elsewhere.
        const FullDisk disk(0);
        EXPECT_FALSE(zalohovat(context, scratch("")));
    }
    toldOfTheTemporaryDisk("backup");
    {
        const FullDisk disk(0);
        EXPECT_FALSE(zalohovat(context));
    }
    toldOfTheTemporaryDisk("quick backup");
    {
        const FullDisk disk(0);
        EXPECT_FALSE(reorganizace(context, Reorganisation::Full));
    }
    toldOfTheTemporaryDisk("optimisation");
    EXPECT_TRUE(quickBackups().isEmpty());

    // The restore unpacks the archive there, and checks its copy there.
    EXPECT_EQ(restoreWithoutRoomWhileUnpacking(archive), RestoreResult::NoRoom);
    EXPECT_EQ(dialogue.last().text, "Při dekomprimaci archivního souboru došlo k chybě!");
    toldOfTheTemporaryDisk("unpacking");
    // The two kinds of full disk stop the restore at different places. NoRoom above stopped the
    // unpacking itself. FullDisk, set at the same step, lets the archive be unpacked and stops the
    // check of the copy, as the different text of the message shows.
    std::optional<FullDisk> checking;
    EXPECT_EQ(obnovit(context, archive,
                      [&](const QString& step) {
                          if (step == u"Obnovují se data ze zálohy")
                              checking.emplace(0);
                      }),
              RestoreResult::NoRoom);
    checking.reset();
    EXPECT_EQ(dialogue.last().text, "Data ze zálohy se nepodařilo načíst.");
    EXPECT_TRUE(dialogue.last().expanded.startsWith("Data firmy zůstala beze změny. "));
    toldOfTheTemporaryDisk("checking");

    // Writing the books, on their own disk, is told as the full disk that it is.
    std::optional<FullDisk> loading;
    EXPECT_EQ(obnovit(context, archive,
                      [&](const QString& step) {
                          if (step == u"Načítám data ze zálohy")
                              loading.emplace(0);
                      }),
              RestoreResult::NoRoom);
    loading.reset();
    EXPECT_TRUE(
        dialogue.last().expanded.startsWith("Data firmy zůstala beze změny. Na disku došlo volné místo"))
        << dialogue.last().expanded.toStdString();
    EXPECT_EQ(booksOf(db()), books);
    // The same archive restores once there is room, so none of the failures above harmed it.
    EXPECT_EQ(restore(archive), RestoreResult::Restored);
}

TEST_F(Maintenance, ADiskThatIsFullForTheUserIsToldAsFullAtEveryStep)
{
    const QString archive = backUp();
    issueInvoice();
    const std::string books = booksOf(db());
    const QString makeRoom = "Na disku došlo volné místo";
    // Three ways in which a disk refuses a write though it may not be full for others: a quota, a
    // limit on the size of a file, and no free entries while there are plenty of free bytes. In
    // the last case the bytes must stay plentiful, or it would repeat the ordinary full disk.
    const struct {
        const char* disk;
        qint64 freeBytes;
        int answer;
        qint64 freeFiles;
    } disks[] = {
        {"over the quota", 0, EDQUOT, FullDisk::plenty},
        {"past the largest file", 0, EFBIG, FullDisk::plenty},
        {"without free entries", FullDisk::plenty, ENOSPC, 0},
    };
    for (const auto& disk : disks) {
        std::optional<FullDisk> full;
        // Makes a callback that fills the disk at the given step. The step is captured by value
        // because the callback outlives this call and a reference to the parameter would dangle.
        // The rest is captured by reference and lives through the whole round of the loop.
        const auto fillAt = [&](const QString& step) {
            return [&, step](const QString& shown) {
                if (shown == step)
                    full.emplace(disk.freeBytes, disk.answer, disk.freeFiles);
            };
        };
        // The quick backup, the check of the unpacked copy, and the rebuild of the firm from it.
        EXPECT_EQ(obnovit(context, archive, fillAt("Záloha stávajících dat")), RestoreResult::BackupFailed)
            << disk.disk;
        // The disk gets its room back after each operation, so the next one starts normally and
        // fails at its own step alone.
        full.reset();
        EXPECT_EQ(dialogue.last().text, "Při vytváření archivního souboru došlo k chybě!") << disk.disk;
        EXPECT_TRUE(dialogue.last().expanded.contains(makeRoom)) << disk.disk;
        for (const QString step : {"Obnovují se data ze zálohy", "Načítám data ze zálohy"}) {
            EXPECT_EQ(obnovit(context, archive, fillAt(step)), RestoreResult::NoRoom)
                << disk.disk << ' ' << step.toStdString();
            full.reset();
            EXPECT_EQ(dialogue.last().text, "Data ze zálohy se nepodařilo načíst.") << disk.disk;
            EXPECT_TRUE(dialogue.last().expanded.startsWith("Data firmy zůstala beze změny. " + makeRoom))
                << disk.disk << ' ' << step.toStdString() << ": " << dialogue.last().expanded.toStdString();
            EXPECT_EQ(dialogue.last().footer, "Na disku není dost místa.") << disk.disk;
        }
        EXPECT_EQ(booksOf(db()), books) << disk.disk;

        // For the reorganisation the disk is full from the start, as it is called without a step
        // callback. NoZaloha leaves out the quick backup, which would otherwise be the first to
        // fail.
        full.emplace(disk.freeBytes, disk.answer, disk.freeFiles);
        EXPECT_FALSE(reorganizace(context, Reorganisation::NoZaloha)) << disk.disk;
        full.reset();
        EXPECT_TRUE(dialogue.last().expanded.startsWith("Data firmy zůstala beze změny. " + makeRoom))
            << disk.disk << ": " << dialogue.last().expanded.toStdString();
        EXPECT_EQ(booksOf(db()), books) << disk.disk;
    }
    EXPECT_EQ(restore(archive), RestoreResult::Restored);
}

TEST_F(Maintenance, AFailingDiskIsToldAsTheDisksFaultAndNotTheBackups)
{
    const QString archive = backUp();
    issueInvoice();
    const std::string books = booksOf(db());
    // An input or output error is neither a lack of room nor damage of the archive, so it has a
    // result of its own. Both phases that run SQLite are tried, the check of the unpacked copy and
    // the loading, as each could take the error for a bad database.
    for (const QString step : {"Obnovují se data ze zálohy", "Načítám data ze zálohy"}) {
        SCOPED_TRACE(step.toStdString());
        std::optional<FullDisk> failing;
        EXPECT_EQ(obnovit(context, archive,
                          [&](const QString& shown) {
                              if (shown == step)
                                  failing.emplace(0, EIO);
                          }),
                  RestoreResult::DiskFailed);
        failing.reset();
        EXPECT_TRUE(dialogue.last().expanded.contains("Disk nebo spojení se síťovou složkou selhalo"))
            << dialogue.last().expanded.toStdString();
        EXPECT_TRUE(dialogue.last().expanded.endsWith("Chyba není v záloze, nemažte ji."))
            << dialogue.last().expanded.toStdString();
        EXPECT_EQ(booksOf(db()), books);
    }
    EXPECT_EQ(restore(archive), RestoreResult::Restored);
}

TEST_F(Maintenance, AllOfItIsRefusedWhileAnotherWorkstationHasTheFirm)
{
    const QString archive = backUp();
    issueInvoice();
    // The second workstation keeps the firm open until the end of the test, so each of the
    // operations meets it.
    const auto other = secondWorkstation();
    const QByteArray before = contentOf(db().path());

    EXPECT_FALSE(reorganizace(context));
    EXPECT_EQ(dialogue.last().text, "Nelze provést optimalizaci.");
    EXPECT_FALSE(zalohovat(context));
    EXPECT_EQ(dialogue.last().text, "Data jsou uzamčena jiným uživatelem.");
    // The restore makes a quick backup first, and that already needs the firm for itself. Hence
    // the failed backup as its result.
    EXPECT_EQ(restore(archive), RestoreResult::BackupFailed);
    EXPECT_TRUE(contentOf(db().path()) == before);

    // An upgrade that cannot get the firm does not stop the program from starting. It leaves the
    // old version in the data and says nothing: the three messages are those of the
    // reorganisation, the backup and the restore.
    EXPECT_TRUE(upgradeFrom("9.06"));
    EXPECT_EQ(text("SELECT verze FROM firma"), "9.06");
    EXPECT_EQ(dialogue.messages.size(), 3);
    EXPECT_TRUE(quickBackups().isEmpty());
}

TEST_F(Maintenance, BackupNamesAreSafeAndNeverShared)
{
    // The IČO is part of the file name. The space is dropped and each slash becomes an underscore,
    // so the dots that are left cannot lead out of the folder. The second backup at the same
    // moment takes the next second, 100001, rather than replace the first.
    db().exec("UPDATE firma SET ico = '12 3/../4'");
    quickBackupOn(15, 10);
    quickBackupOn(15, 10);
    EXPECT_EQ(quickBackups(),
              (QStringList{"PÚ123_.._4_20260615100000_1.cab", "PÚ123_.._4_20260615100001_1.cab"}));
}

TEST_F(Maintenance, QuickBackupsAreThinnedOutButNotANamesakes)
{
    // The setting of 2 is the number of earlier days whose backups are kept, as the expected list
    // shows. On the 15th both backups of that day stay, then the last one of the 14th and that of
    // the 12th. The earlier one of the 14th and that of the 10th go.
    settings.regvalue("_ZalohyMazat", "2");
    quickBackupOn(10, 8);
    const QString namesakes = "PÚ12345678_20260101080000_1.cab";
    // This archive has the same IČO in its name and is older than the others, but its firma.txt
    // names another folder. Thinning out by the file name alone would delete a backup of another
    // firm.
    writeCabinet(quickBackupFolder(context) + '/' + namesakes, {{"firma.txt", "Jina"}});
    for (const auto& [day, hour] : {std::pair{12, 8}, {14, 8}, {14, 9}, {15, 8}, {15, 9}})
        quickBackupOn(day, hour);

    EXPECT_EQ(quickBackups(),
              (QStringList{namesakes, "PÚ12345678_20260612080000_1.cab", "PÚ12345678_20260614090000_1.cab",
                           "PÚ12345678_20260615080000_1.cab", "PÚ12345678_20260615090000_1.cab"}));
}

TEST_F(Maintenance, NeitherAFailedBackupNorARestoreThinsOut)
{
    // Two backups of one day, and then the clock moves to the next day. A thinning would now
    // remove the one made at 8:00, so its survival shows that none took place.
    quickBackupOn(14, 8);
    quickBackupOn(14, 9);
    const QString older = quickBackupFolder(context) + '/' + quickBackups().first();
    context.clock.set(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));

    auto other = secondWorkstation();
    EXPECT_FALSE(zalohovat(context));
    // The workstation has to leave before the restore, which would otherwise fail at its own quick
    // backup. That backup is the third file: two from before and one for the restore.
    other.reset();
    EXPECT_EQ(restore(older), RestoreResult::Restored);
    EXPECT_EQ(quickBackups().size(), 3);
}

TEST_F(Maintenance, AnUnreachableFolderIsReported)
{
    EXPECT_FALSE(zalohovat(context, scratch("missing")));
    EXPECT_EQ(dialogue.last().text, "Při vytváření archivního souboru došlo k chybě!");

    // A path below a regular file can never become a folder, so the program cannot help itself by
    // creating it. The reorganisation stops there, before it does or logs anything.
    settings.regvalue("_ZalohyRychle", db().path() + "/below-a-file");
    EXPECT_FALSE(reorganizace(context));
    EXPECT_EQ(dialogue.last().text, "Adresář pro zálohu neexistuje");
    EXPECT_EQ(count(t::event, "popis = 'Optimalizace'"), 0);
}

TEST_F(Maintenance, RestoreGivesBackEveryRowEvenOverADamagedFile)
{
    issueInvoice();
    // A template may have no rows; its editor offers an empty one.
    db().exec("INSERT INTO sablony_m (druh, menu) VALUES ('F', 'Bez řádků')");
    const std::string before = booksOf(db());
    const QString archive = backUp();

    issueInvoice();
    // The backup holds 2 in this column. The check of the context at the end shows that the
    // restore also loads the state of the firm into memory again, not just the rows of the
    // database.
    db().exec("UPDATE firma SET platcedph = 1");
    const auto page = db().scalar<qint64>("SELECT rootpage FROM sqlite_schema WHERE name = 'fa_vydane_r'");
    // Pages are numbered from 1, so a root page of 3 takes the bytes from 8192 to 12287.
    // Overwriting the root of the invoice rows makes that table unreadable, while the schema and
    // the firm's own record can still be read.
    putFile(db().path(), contentOf(db().path()).replace((page - 1) * 4096, 4096, QByteArray(4096, 'x')));
    // The firm is opened again so that no page read earlier hides the damage, and the next line
    // makes sure that the books really cannot be read before the restore is tried.
    openFirm(context, entry);
    ASSERT_THROW(booksOf(db()), DatabaseError);

    EXPECT_EQ(restore(archive), RestoreResult::Restored);
    EXPECT_EQ(booksOf(db()), before);
    EXPECT_EQ(context.oschook.platcedph, 2);
    EXPECT_EQ(count(t::event, "popis = 'Obnova dat'"), 1);
}

TEST_F(Maintenance, ARestoredFirmKeepsItsPresentName)
{
    const QString archive = backUp();
    // The firm is renamed after the backup was made. The title is expected with the new name, so
    // the name comes from the list of firms and not from the restored data.
    Konfig(context).renameFirm(entry, "Nové jméno");
    EXPECT_EQ(restore(archive), RestoreResult::Restored);
    EXPECT_EQ(context.oschook.hlavickaprogramu, "Nové jméno 2026:  ");
}

TEST_F(Maintenance, RestoreChecksTheVersion)
{
    const auto restoreVersion = [&](const QString& version) {
        db().exec("UPDATE firma SET verze = ?", version);
        return restore(backUp());
    };
    // The part after the point is not a whole number: 9.2 is refused as later than this program,
    // while 9.10 below counts as earlier. An empty version is treated as that of a foreign
    // program.
    for (const auto& [version, refusal] : {std::pair{"9.2", "Záloha je z vyšší verze programu."},
                                           {"8.50", "Záloha není z verze programu ZEPO9."},
                                           {"", "Záloha není z verze programu ZEPO9."}}) {
        EXPECT_EQ(restoreVersion(version), RestoreResult::NotRestored);
        EXPECT_EQ(dialogue.last().text, refusal);
        EXPECT_EQ(dialogue.last().footer, version);
    }
    // An earlier version is restored only after the user agrees. The data are then brought up to
    // the present version, so the stored number is no longer 9.10.
    dialogue.answer(Button::Ne);
    EXPECT_EQ(restoreVersion("9.10"), RestoreResult::NotRestored);
    dialogue.answer(Button::Ano);
    EXPECT_EQ(restoreVersion("9.10"), RestoreResult::Restored);
    EXPECT_EQ(text("SELECT verze FROM firma"), dataVersion);
}

TEST_F(Maintenance, ABadArchiveIsRefusedAndChangesNothing)
{
    // Kept from before the invoice, as material for the tampered archives. The comparison below
    // uses the file as it is after the invoice, so an archive loaded by mistake would be noticed.
    const QByteArray sound = contentOf(db().path());
    const QByteArray whole = contentOf(backUp());
    issueInvoice();
    const QByteArray before = contentOf(db().path());

    const QString path = scratch("bad.cab");
    // Writes the cabinet to the path under test and returns its bytes, so that the whole list can
    // be prepared with one path and each content put back in its turn.
    const auto cabinet = [&](const QString& name, const QByteArray& content) {
        writeCabinet(path, {{name, content}});
        return contentOf(path);
    };
    const auto tampered = [&](const QString& sql) {
        putFile(scratch("tampered"), sound);
        Database(scratch("tampered")).execScript(sql);
        return cabinet("DATA.sqlite", contentOf(scratch("tampered")));
    };
    // The cases go from the outside inwards: no cabinet at all, half of one, an entry whose name
    // climbs out of the folder to the live database, a database that is none or is cut short, one
    // without the firm's record, a firm table that is a view whose recursion never ends, and a
    // table of another shape holding a fraction.
    const QByteArray archives[] = {
        "no cabinet",
        whole.left(whole.size() / 2),
        cabinet("../../../../" + db().path(), "escaped"),
        cabinet("DATA.sqlite", "no database"),
        cabinet("DATA.sqlite", sound.left(sound.size() / 2)),
        tampered("DELETE FROM firma"),
        tampered(
            "DROP TABLE firma; CREATE VIEW firma AS WITH RECURSIVE r(verze) AS (SELECT 1 UNION ALL SELECT verze FROM r) SELECT max(verze) verze FROM r"),
        tampered("DROP TABLE dkp; CREATE TABLE dkp (cena_kus); INSERT INTO dkp VALUES (0.5)"),
    };
    for (const QByteArray& archive : archives) {
        SCOPED_TRACE(&archive - archives);
        putFile(path, archive);
        // The messages are cleared so that the one read below belongs to this archive and not to
        // the previous one.
        dialogue.messages.clear();
        EXPECT_NE(restore(path), RestoreResult::Restored);
        EXPECT_EQ(dialogue.last().instruction, "Data nelze obnovit.");
        EXPECT_TRUE(contentOf(db().path()) == before);
    }
    // One that was listed and has gone since is told as such, not as a file of another kind.
    QFile::remove(path);
    EXPECT_EQ(restore(path), RestoreResult::NotRestored);
    EXPECT_EQ(dialogue.last().text, "Soubor zálohy nebyl nalezen.");
    EXPECT_EQ(dialogue.last().footer, "bad.cab");
    EXPECT_TRUE(contentOf(db().path()) == before);
}

TEST_F(Maintenance, AFileThatIsNoArchiveIsToldAsNoBackupOfTheProgram)
{
    const QByteArray before = contentOf(db().path());
    const QString path = scratch("PÚ12345678_20260615000000_1.cab");
    // The name of the file is that of a genuine backup in each case, so the decision has to come
    // from the content: nothing at all, the start of a PDF, and a bare database that was never
    // packed. None of them is told with the advice to make a backup.
    for (const QByteArray& content : {QByteArray(), QByteArray("%PDF-1.4"), contentOf(db().path())}) {
        SCOPED_TRACE(content.left(8).toStdString());
        putFile(path, content);
        EXPECT_EQ(restore(path), RestoreResult::NotRestored);
        EXPECT_EQ(dialogue.last().text, "Soubor není zálohou programu ZEPO.");
        EXPECT_FALSE(dialogue.last().expanded.contains("proveďte zálohu"))
            << dialogue.last().expanded.toStdString();
        EXPECT_TRUE(contentOf(db().path()) == before);
    }
}

TEST_F(Maintenance, AnArchiveWithoutTheDatabaseIsRefusedAsDamagedNamingWhatItHolds)
{
    const QByteArray before = contentOf(db().path());
    const QByteArray database = contentOf(db().path());
    const QString path = scratch("PÚ12345678_20260615000001_1.cab");
    struct Case {
        QList<CabinetEntry> entries;
        const char* footer;
    };
    // A similar name does not count as the database, nor does the right name in a subfolder. The
    // footer lists what the archive holds instead, in the singular or the plural, and with the
    // backslash that cabinets use between folders.
    const Case cases[] = {
        {{{"firma.txt", ownFolder()}, {"DATA.sqlite.bak", database}},
         "Soubory v záloze: firma.txt, DATA.sqlite.bak"},
        {{{"zaloha/DATA.sqlite", database}}, "Soubor v záloze: zaloha\\DATA.sqlite"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.footer);
        writeCabinet(path, test.entries);
        EXPECT_EQ(restore(path), RestoreResult::NotRestored);
        EXPECT_EQ(dialogue.last().text, "Záloha je poškozená.");
        EXPECT_TRUE(dialogue.last().expanded.startsWith("V záloze chybí soubor DATA.sqlite s daty firmy"))
            << dialogue.last().expanded.toStdString();
        EXPECT_EQ(dialogue.last().footer, test.footer);
        EXPECT_TRUE(contentOf(db().path()) == before);
    }
}

TEST_F(Maintenance, AnArchiveOfAnotherFirmIsRestoredOnlyWhenTheUserSaysSo)
{
    db().exec("INSERT INTO adresar (cislo, firma) VALUES (1, 'Náš partner')");
    const QByteArray before = contentOf(db().path());
    // The IČO has a space in it. The question shows it without the space, while the restored data
    // keep it as it was stored.
    const QString other = archiveOf(
        "UPDATE firma SET ico = '8765 4321', firma = 'Cizí a.s.'; UPDATE adresar SET firma = 'Cizí partner'",
        "Cizi");

    dialogue.answer(Button::Ne);
    EXPECT_EQ(restore(other), RestoreResult::NotRestored);
    // The question is copied because a later message would take its place as the last one. Its
    // preset button must be No, so that pressing Enter does not replace the firm's data.
    const Message asked = dialogue.last();
    EXPECT_EQ(asked.instruction, "Záloha jiné firmy");
    EXPECT_EQ(asked.text, "Záloha obsahuje data firmy „Cizí a.s.“, IČO 87654321.\nOtevřená je firma „Test "
                          "s.r.o.“, IČO 12345678.\nChcete data otevřené firmy nahradit daty ze zálohy?");
    EXPECT_EQ(asked.buttons, Buttons::AnoNeDefaultNe);
    EXPECT_TRUE(contentOf(db().path()) == before);

    dialogue.answer(Button::Ano);
    EXPECT_EQ(restore(other), RestoreResult::Restored);
    EXPECT_EQ(text("SELECT firma.ico || ' ' || adresar.firma FROM firma, adresar"), "8765 4321 Cizí partner");
}

TEST_F(Maintenance, OnlyAnArchiveThatIsNeitherThisFirmsNorItsNamesakesAsks)
{
    struct Case {
        const char* change;
        QByteArray owner;
        bool asks;
    };
    // An archive passes without a question if the IČO agrees and also either the folder or the
    // name of the firm does. The first case differs just in the name and the second just in the
    // folder. The third has both right but no IČO, and the fourth shares nothing but the IČO.
    const Case cases[] = {
        // The firm has been renamed since the backup.
        {"UPDATE firma SET firma = 'Dřívější jméno'", ownFolder(), false},
        // A firm made anew, with the name and IČO of one that was lost, takes its data.
        {"", "Ztracena", false},
        {"UPDATE firma SET ico = ''", ownFolder(), true},
        // Two firms may share an IČO.
        {"UPDATE firma SET firma = 'Sesterská s.r.o.'", "Sesterska", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.change);
        const QString archive = archiveOf(test.change, test.owner);
        // With the list emptied, a question left from an earlier case cannot be taken for one
        // asked in this round.
        dialogue.messages.clear();
        if (test.asks)
            dialogue.answer(Button::Ne);
        EXPECT_EQ(restore(archive), test.asks ? RestoreResult::NotRestored : RestoreResult::Restored);
        EXPECT_EQ(dialogue.last().instruction == u"Záloha jiné firmy", test.asks);
    }
}

TEST_F(Maintenance, AnArchiveLackingATableOfItsVersionIsRefusedAsDamaged)
{
    db().exec("INSERT INTO adresar (cislo, firma) VALUES (1, 'Alfa')");
    const QByteArray before = contentOf(db().path());
    struct Case {
        const char* change;
        const char* missing;
        const char* what;
    };
    // Czech needs different forms for one table, more tables, a column, and both together. The
    // part of `what` before the bar is expected at the start of the message, and the part after it
    // behind the version. An earlier version does not excuse the loss of tables that it already
    // had.
    const Case cases[] = {
        {"DROP TABLE adresar", "Chybí tabulka: adresar", "tabulka, kterou verze|a její data"},
        {"DROP TABLE adresar; DROP TABLE dkp; UPDATE firma SET verze = '9.15'", "Chybí tabulky: adresar, dkp",
         "tabulky, které verze|a jejich data"},
        {"DROP TABLE obraty", "Chybí tabulka: obraty", "tabulka, kterou verze|a její data"},
        // Every partner's IČO would be empty.
        {"ALTER TABLE adresar DROP COLUMN ico", "Chybí sloupec: adresar.ico",
         "sloupec tabulky, který verze|a jeho data"},
        {"ALTER TABLE adresar DROP COLUMN ico; ALTER TABLE adresar DROP COLUMN dic",
         "Chybí sloupce: adresar.ico, adresar.dic", "sloupce tabulek, které verze|a jejich data"},
        {"ALTER TABLE adresar DROP COLUMN ico; ALTER TABLE adresar DROP COLUMN dic; DROP TABLE dkp",
         "Chybí tabulka: dkp\nChybí sloupce: adresar.ico, adresar.dic",
         "tabulka a sloupce tabulek, které verze|a jejich data"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.change);
        EXPECT_EQ(restore(archiveOf(test.change, ownFolder())), RestoreResult::NotRestored);
        EXPECT_EQ(dialogue.last().text, "Záloha je poškozená.");
        EXPECT_EQ(dialogue.last().footer, test.missing);
        const QStringList told = QString(test.what).split('|');
        EXPECT_TRUE(dialogue.last().expanded.startsWith("V datech zálohy chybí " + told[0])
                    && dialogue.last().expanded.contains(" má, " + told[1]))
            << dialogue.last().expanded.toStdString();
        EXPECT_TRUE(contentOf(db().path()) == before);
    }
    // The turnovers came with a later version, and the restore derives them.
    dialogue.answer(Button::Ano);
    // The same missing table is damage in data of the present version and normal in data of 9.15.
    // The version in the archive therefore decides which tables it must have.
    EXPECT_EQ(restore(archiveOf("DROP TABLE obraty; UPDATE firma SET verze = '9.15'", ownFolder())),
              RestoreResult::Restored);
    EXPECT_EQ(count(t::adresar), 1);
}

TEST_F(Maintenance, AnArchiveOfTwoFirmRecordsOrOfTheOtherBooksIsRefused)
{
    db().exec("INSERT INTO adresar (cislo, firma) VALUES (1, 'Alfa')");
    const QByteArray before = contentOf(db().path());
    struct Case {
        const char* change;
        QByteArray owner;
        const char* text;
        const char* footer;
    };
    // The owner and the IČO are chosen so that these archives pass as the firm's own and no
    // question is asked. The refusal then comes from the number of firm records or from the kind
    // of books. A kind that is recognised but different is told apart from one that is empty or
    // unknown.
    const Case cases[] = {
        // A second record of this very firm would pass every comparison.
        {"INSERT INTO firma (firma, ico, verze, ucetnictvi) SELECT firma, ico, verze, ucetnictvi FROM firma",
         ownFolder(), "Záloha je poškozená.", "Záznamů firmy: 2"},
        // The tax records of a namesake with this IČO, which the firm's double-entry books cannot take,
        // however the kind is written.
        {"UPDATE firma SET ucetnictvi = 'jú'", "Testsrojn", "Záloha je z jiného druhu účetnictví.", "jú"},
        {"UPDATE firma SET ucetnictvi = 'JU'", ownFolder(), "Záloha je z jiného druhu účetnictví.", "JU"},
        // Books of no known kind.
        {"UPDATE firma SET ucetnictvi = ''", ownFolder(), "Záloha je poškozená.",
         "Druh účetnictví není uveden."},
        {"UPDATE firma SET ucetnictvi = 'PJ'", ownFolder(), "Záloha je poškozená.", "Druh účetnictví: PJ"},
        {"UPDATE firma SET ucetnictvi = 'JÚ'", "Testsrojn", "Záloha je z jiného druhu účetnictví.", "JÚ"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.change);
        // The quick backup of the live data is made before the archive is judged, so a refused
        // restore adds one too. The count is taken anew for each case because the earlier ones
        // have left theirs.
        const auto safetyBackups = listBackups(context, quickBackupFolder(context)).size();
        EXPECT_EQ(restore(archiveOf(test.change, test.owner)), RestoreResult::NotRestored);
        EXPECT_EQ(dialogue.last().instruction, "Data nelze obnovit.");
        EXPECT_EQ(dialogue.last().text, test.text);
        EXPECT_EQ(dialogue.last().footer, test.footer);
        EXPECT_TRUE(contentOf(db().path()) == before);
        EXPECT_EQ(listBackups(context, quickBackupFolder(context)).size(), safetyBackups + 1);
    }
    EXPECT_EQ(dialogue.last().expanded,
              "Záloha obsahuje daňovou evidenci, otevřená firma vede podvojné účetnictví. "
              "Data firmy zůstala beze změny. Vyberte zálohu této firmy.");
}

/// Makes a table of the archive one whose columns keep a value of any type as it is given, as a database made
/// by hand may have.
QString anyTypeIn(const char* table)
{
    // Edits the stored text of the CREATE TABLE statement, taking out STRICT, the types and NOT
    // NULL, so that SQLite no longer converts or refuses a value. RESET makes SQLite read the
    // schema again, or the next statement would still work with the old definition. The text ends
    // in a semicolon and a space so that a caller can append its own statement.
    return QString(
               "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(replace(replace(replace(replace(sql, "
               "') STRICT', ')'), ' INTEGER ', ' '), ' TEXT ', ' '), ' BLOB ', ' '), ' NOT NULL', '') WHERE name = '%1'; "
               "PRAGMA writable_schema = RESET; ")
        .arg(table);
}

TEST_F(Maintenance, AValueOfAnotherTypeThanItsColumnsIsRefusedNamingTheColumn)
{
    db().exec("INSERT INTO adresar (cislo, firma, ico) VALUES (1, 'Alfa', '11111111')");
    const QByteArray before = contentOf(db().path());
    struct Case {
        QString change;
        const char* column;
    };
    // There are two kinds of cases. Those with anyTypeIn store a value of a type that the genuine
    // table would not take. The others fit the declared TEXT and are wrong in their form: a day in
    // the Czech order, a month 13, or a T between the date and the time.
    const Case cases[] = {
        // The rate would be 0,0025, as a decimal is kept in ten-thousandths.
        {anyTypeIn("kurzy")
             + "INSERT INTO kurzy (datum, mena, jednotka, kurz) VALUES ('2026-06-11', 'EUR', 1, 25.0)",
         "kurzy.kurz"},
        {anyTypeIn("kurzy") + "INSERT INTO kurzy (datum, mena, kurz) VALUES (20260611, 'EUR', 250000)",
         "kurzy.datum"},
        {anyTypeIn("kurzy") + "INSERT INTO kurzy (datum, mena, kurz) VALUES (NULL, 'EUR', 250000)",
         "kurzy.datum"},
        {anyTypeIn("event") + "INSERT INTO event (datum, popis) VALUES (x'', 'Záloha dat')", "event.datum"},
        {"INSERT INTO kurzy (datum, mena, kurz) VALUES ('10.06.2026', 'EUR', 250000)", "kurzy.datum"},
        {"INSERT INTO kurzy (datum, mena, kurz) VALUES ('2026-13-01', 'EUR', 250000)", "kurzy.datum"},
        {anyTypeIn("adresar") + "UPDATE adresar SET ico = 11111111", "adresar.ico"},
        {anyTypeIn("adresar") + "UPDATE adresar SET odberatel = 'T'", "adresar.odberatel"},
        {anyTypeIn("adresar") + "UPDATE adresar SET poznamka = NULL", "adresar.poznamka"},
        {"INSERT INTO event (datum, popis) VALUES ('2026-06-11T10:00:00', 'Záloha dat')", "event.datum"},
        {anyTypeIn("zbozi") + "INSERT INTO zbozi (cislo, obrazek) VALUES ('ŠROUB', 'picture')",
         "zbozi.obrazek"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.change.toStdString());
        EXPECT_EQ(restore(archiveOf(test.change, ownFolder())), RestoreResult::NotRestored);
        EXPECT_EQ(dialogue.last().text, "Záloha je poškozená.");
        // The footer names the table and the column, so one expectation covers both what was
        // refused and where it was found.
        EXPECT_EQ(dialogue.last().footer, QString("Sloupec: ") + test.column);
        EXPECT_TRUE(contentOf(db().path()) == before);
    }
}

TEST_F(Maintenance, ADayOffTheCalendarOrATextThatIsNotUtf8IsRefusedNamingTheColumn)
{
    db().exec("INSERT INTO adresar (cislo, firma, ico) VALUES (1, 'Alfa', '11111111')");
    const QByteArray before = contentOf(db().path());
    struct Case {
        const char* change;
        const char* why;
        const char* column;
    };
    const char* day = "Sloupec tabulky v záloze obsahuje den, který v kalendáři není.";
    const char* dayOrTime =
        "Sloupec tabulky v záloze obsahuje den, který v kalendáři není, nebo čas, který na hodinách "
        "není.";
    const char* notUtf8 =
        "Sloupec tabulky v záloze obsahuje text, který není v kódování UTF-8 nebo obsahuje znak NUL.";
    // These values have the right type and length, so a check of the pattern alone would let them
    // pass. A date has to exist in the calendar, a time has to be one that a clock shows, and a
    // text has to be valid UTF-8 without a NUL. CAST stores bytes as text without testing them.
    const Case cases[] = {
        {"INSERT INTO kurzy (datum, mena, kurz) VALUES ('2026-02-30', 'EUR', 250000)", day, "kurzy.datum"},
        // 2026 is no leap year.
        {"INSERT INTO kurzy (datum, mena, kurz) VALUES ('2026-02-29', 'EUR', 250000)", day, "kurzy.datum"},
        {"INSERT INTO fa_vydane_m (doklad, vystaveno) VALUES ('FV', '2026-04-31')", day,
         "fa_vydane_m.vystaveno"},
        {"INSERT INTO kurzy (datum, mena, kurz) VALUES ('2026-06-00', 'EUR', 250000)", day, "kurzy.datum"},
        // SQLite's calendar has a year 0000, which the program's has not.
        {"INSERT INTO banka_m (doklad, datum) VALUES ('BA', '0000-01-01')", day, "banka_m.datum"},
        {"INSERT INTO kurzy (datum, mena, kurz) VALUES ('0000-03-01', 'EUR', 250000)", day, "kurzy.datum"},
        {"INSERT INTO event (datum, popis) VALUES ('0000-12-31 10:00:00', 'Záloha dat')", dayOrTime,
         "event.datum"},
        {"INSERT INTO event (datum, popis) VALUES ('2026-02-30 10:00:00', 'Záloha dat')", dayOrTime,
         "event.datum"},
        {"INSERT INTO event (datum, popis) VALUES ('2026-06-11 24:00:00', 'Záloha dat')", dayOrTime,
         "event.datum"},
        {"INSERT INTO event (datum, popis) VALUES ('2026-06-11 10:60:00', 'Záloha dat')", dayOrTime,
         "event.datum"},
        {"UPDATE adresar SET firma = CAST(x'48C328FF' AS TEXT)", notUtf8, "adresar.firma"},
        {"UPDATE adresar SET poznamka = 'Al' || char(0) || 'fa'", notUtf8, "adresar.poznamka"},
        // A surrogate written as UTF-8, which no Unicode text holds.
        {"UPDATE adresar SET mesto = CAST(x'EDA080' AS TEXT)", notUtf8, "adresar.mesto"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.change);
        EXPECT_EQ(restore(archiveOf(test.change, ownFolder())), RestoreResult::NotRestored);
        EXPECT_EQ(dialogue.last().text, "Záloha je poškozená.");
        EXPECT_TRUE(dialogue.last().expanded.startsWith(test.why)) << dialogue.last().expanded.toStdString();
        EXPECT_EQ(dialogue.last().footer, QString("Sloupec: ") + test.column);
        EXPECT_TRUE(contentOf(db().path()) == before);
    }
    // A leap day, the last days of months, the first and the last day of the calendar, the empty day and a
    // text of every plane are as the program writes them.
    EXPECT_EQ(restore(archiveOf(
                  "INSERT INTO kurzy (datum, mena, jednotka, kurz) VALUES ('0001-01-01', 'EUR', 1, 250000), "
                  "('2024-02-29', 'EUR', 1, 250000), ('2026-04-30', 'EUR', 1, 250000), "
                  "('2026-12-31', 'EUR', 1, 250000), ('9999-12-31', 'EUR', 1, 250000);"
                  "INSERT INTO fa_vydane_m (doklad, vystaveno, splatnost) VALUES ('FV', '', '9999-12-31');"
                  "INSERT INTO event (datum, popis) VALUES ('2026-06-11 23:59:59', 'Záloha dat'), "
                  "('9999-12-31 00:00:00', 'Záloha dat');"
                  "UPDATE adresar SET firma = 'Žluťoučký kůň €𝄞'",
                  ownFolder())),
              RestoreResult::Restored);
    EXPECT_EQ(text("SELECT group_concat(datum) FROM kurzy WHERE mena = 'EUR'"),
              "0001-01-01,2024-02-29,2026-04-30,2026-12-31,9999-12-31");
    // The empty day comes back as an empty text before the bar, not as NULL, which would make the
    // whole concatenation NULL.
    EXPECT_EQ(text("SELECT vystaveno || '|' || splatnost FROM fa_vydane_m WHERE doklad = 'FV'"),
              "|9999-12-31");
    EXPECT_EQ(text("SELECT firma FROM adresar"), "Žluťoučký kůň €𝄞");
}

TEST_F(Maintenance, ADatabaseInUtf16IsRefusedAsDamagedInCzech)
{
    const QByteArray before = contentOf(db().path());
    const QString data = scratch("utf16.sqlite");
    {
        // The encoding can be chosen only while the database is still empty, so it comes before
        // the tables. The application_id, the table definitions and the firm's record are taken
        // over so that the encoding is what stands out. The braces close the database before its
        // file is read into the archive.
        Database utf16(data, Database::Mode::Create);
        utf16.exec("PRAGMA encoding = 'UTF-16le'");
        utf16.exec("PRAGMA application_id = "
                   + QString::number(db().scalar<qint64>("PRAGMA application_id")));
        for (const Record& table :
             db().rows("SELECT sql FROM sqlite_schema WHERE type = 'table' AND sql <> ''"))
            utf16.execScript(table.values()[0].as<QString>());
        utf16.exec(
            "INSERT INTO firma (verze, firma, ico, ucetnictvi) VALUES (?, 'Test s.r.o.', '12345678', 'PÚ')",
            text("SELECT verze FROM firma"));
    }
    const QString archive = scratch("PÚ12345678_20260615000000_1.cab");
    writeCabinet(archive, {{"firma.txt", ownFolder()}, {"DATA.sqlite", contentOf(data)}});
    EXPECT_EQ(restore(archive), RestoreResult::NotRestored);
    EXPECT_EQ(dialogue.last().text, "Záloha je poškozená.");
    EXPECT_TRUE(dialogue.last().expanded.startsWith("Databáze v záloze je uložena v kódování UTF-16le"))
        << dialogue.last().expanded.toStdString();
    EXPECT_EQ(dialogue.last().footer, "Kódování: UTF-16le");
    EXPECT_TRUE(contentOf(db().path()) == before);
}

TEST_F(Maintenance, AnArchiveOfAnotherVersionIsToldByItsVersionWhateverItsColumnsHold)
{
    // A later version may write a column otherwise than this one, and so may a program of another version.
    for (const auto& [version, refusal] : {std::pair{"9.20", "Záloha je z vyšší verze programu."},
                                           {"8.50", "Záloha není z verze programu ZEPO9."}}) {
        SCOPED_TRACE(version);
        // Each archive carries a date in a wrong form as well. The message must speak of the
        // version and not of the column, so the version has to be judged before the values.
        const QString archive =
            archiveOf(QString("UPDATE firma SET verze = '%1'; "
                              "INSERT INTO kurzy (datum, mena, kurz) VALUES ('11.06.2026', 'EUR', 250000)")
                          .arg(version),
                      ownFolder());
        EXPECT_EQ(restore(archive), RestoreResult::NotRestored);
        EXPECT_EQ(dialogue.last().text, refusal);
        EXPECT_EQ(dialogue.last().footer, version);
    }
    // A version that is no text is no version's.
    EXPECT_EQ(restore(archiveOf(anyTypeIn("firma") + "UPDATE firma SET verze = 920", ownFolder())),
              RestoreResult::NotRestored);
    EXPECT_EQ(dialogue.last().text, "Záloha je poškozená.");
    EXPECT_EQ(dialogue.last().footer, "Sloupec: firma.verze");
}

TEST_F(Maintenance, EveryKindOfValueOfAnEarlierVersionsArchiveIsRestoredAsItWas)
{
    issueInvoice();
    db().execScript("INSERT INTO kurzy (datum, mena, jednotka, kurz) VALUES ('2026-06-11', 'EUR', 1, 250000);"
                    "UPDATE adresar SET poznamka = 'řádek\ndruhý'");
    const std::string before = booksOf(db());
    // booksOf leaves out the log, so its entries are compared on their own. The comparison is with
    // the beginning, because the restore adds entries after those of the archive.
    const QString events = text("SELECT group_concat(datum || popis) FROM event");
    // Data of the version before the turnovers, as that version wrote them.
    db().execScript("DROP TRIGGER obraty_insert; DROP TRIGGER obraty_delete; DROP TRIGGER obraty_update;"
                    "DROP TABLE obraty; UPDATE firma SET verze = '9.15'");
    const QString archive = backUp();
    issueInvoice();

    dialogue.answer(Button::Ano);
    EXPECT_EQ(restore(archive), RestoreResult::Restored);
    // The text was taken while the turnovers still existed and the version was the present one.
    // Equality therefore also shows that the restore derived the turnovers again and raised the
    // version.
    EXPECT_EQ(booksOf(db()), before);
    EXPECT_TRUE(text("SELECT group_concat(datum || popis) FROM event").startsWith(events));
}

TEST_F(Maintenance, ADatabaseInWalModeOrWithAJournalBesideItIsRefusedAsDamaged)
{
    const QByteArray before = contentOf(db().path());
    const QByteArray sound = readCabinetEntry(backUp(), "DATA.sqlite").value();
    const QString wal = scratch("wal.sqlite");
    putFile(wal, sound);
    // Closing the last connection writes the log into the database and deletes it, but the header
    // of the file still says WAL. That gives the first case a single file that is complete and is
    // refused for its mode. The other two hold a sound database with files beside it that might
    // contain changes missing from it.
    Database(wal).execScript("PRAGMA journal_mode = WAL; INSERT INTO strediska (kod) VALUES ('WAL')");
    ASSERT_FALSE(QFileInfo::exists(wal + "-wal")) << "written into the database when it closed";

    struct Case {
        const char* label;
        QList<CabinetEntry> entries;
        const char* footer;
    };
    const Case cases[] = {
        {"in WAL mode", {{"firma.txt", ownFolder()}, {"DATA.sqlite", contentOf(wal)}}, ""},
        {"with its WAL",
         {{"firma.txt", ownFolder()},
          {"DATA.sqlite", sound},
          {"DATA.sqlite-wal", "log"},
          {"DATA.sqlite-shm", "index"}},
         "Soubory v záloze: DATA.sqlite-wal, DATA.sqlite-shm"},
        {"with a journal",
         {{"firma.txt", ownFolder()}, {"DATA.sqlite", sound}, {"DATA.sqlite-journal", "pages"}},
         "Soubor v záloze: DATA.sqlite-journal"},
    };
    const QString archive = scratch("PÚ12345678_20260615000000_1.cab");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        writeCabinet(archive, test.entries);
        EXPECT_EQ(restore(archive), RestoreResult::NotRestored);
        EXPECT_EQ(dialogue.last().text, "Záloha je poškozená.");
        EXPECT_EQ(dialogue.last().footer, test.footer);
        EXPECT_TRUE(contentOf(db().path()) == before);
    }
}

TEST_F(Maintenance, AFirmTableLackingWhatTellsWhoseBooksTheyAreIsRefusedAsDamaged)
{
    const QByteArray before = contentOf(db().path());
    // The version, the name, the IČO and the kind of books are what the restore compares before it
    // asks or refuses. If one of them is missing, the message has to name the column and not fail
    // on the query that reads it.
    for (const char* column : {"verze", "firma", "ico", "ucetnictvi"}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(restore(archiveOf(QString("ALTER TABLE firma DROP COLUMN %1").arg(column), ownFolder())),
                  RestoreResult::NotRestored);
        EXPECT_EQ(dialogue.last().text, "Záloha je poškozená.");
        EXPECT_EQ(dialogue.last().footer, QString("Chybí sloupec: firma.") + column);
        EXPECT_TRUE(contentOf(db().path()) == before);
    }
}

TEST_F(Maintenance, WhatSqliteRefusesToCopyIsTheArchivesDamageNamingTheTable)
{
    db().exec("INSERT INTO strediska (kod, nazev) VALUES ('A', 'Alfa')");
    const QByteArray before = contentOf(db().path());
    // The names alone, without types, are enough to declare the same columns again in another
    // shape of table.
    const QString columns = text("SELECT group_concat(name, ', ') FROM pragma_table_info('strediska')");
    struct Case {
        QString change;
        const char* why;
        const char* footer;
    };
    // In the first case the unique index has to be dropped before a second row with the key 'A'
    // can be added. In the second the table is made again WITHOUT ROWID, its rows waiting in a
    // helper table that is dropped at the end, so that no unknown table is left to be refused
    // first.
    const Case cases[] = {
        {"DROP INDEX strediska__kod; INSERT INTO strediska (kod, nazev) VALUES ('A', 'Jiné')",
         "Tabulka v záloze má více záznamů se stejným klíčem.", "Tabulka: strediska"},
        {"CREATE TABLE kopie AS SELECT * FROM strediska; DROP TABLE strediska; CREATE TABLE strediska ("
             + columns
             + ", PRIMARY KEY (kod)) WITHOUT ROWID; INSERT INTO strediska SELECT * FROM kopie; DROP TABLE kopie",
         "Tabulka v záloze má jinou podobu, než jakou program vytváří", "Tabulka: strediska"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.change.toStdString());
        EXPECT_EQ(restore(archiveOf(test.change, ownFolder())), RestoreResult::NotRestored);
        EXPECT_EQ(dialogue.last().text, "Záloha je poškozená.");
        EXPECT_TRUE(dialogue.last().expanded.startsWith(test.why)) << dialogue.last().expanded.toStdString();
        EXPECT_EQ(dialogue.last().footer, test.footer);
        EXPECT_TRUE(contentOf(db().path()) == before);
    }
}

TEST_F(Maintenance, TheKindOfBooksIsReadRegardlessOfCaseAndAccents)
{
    // The archive says 'pu', which is taken for the firm's own double-entry books. The spelling
    // that the program uses is written in its place.
    EXPECT_EQ(restore(archiveOf("UPDATE firma SET ucetnictvi = 'pu'", ownFolder())), RestoreResult::Restored);
    EXPECT_EQ(text("SELECT ucetnictvi FROM firma"), "PÚ");
}

TEST_F(Maintenance, AnArchiveThatWouldTakeTooLongOrTooMuchMemoryIsRefusedAsDamaged)
{
    constexpr qint64 megabyte = 1 << 20;
    db().exec("INSERT INTO adresar (cislo, firma) VALUES (1, 'Alfa')");
    const QByteArray before = contentOf(db().path());
    // A negative argument changes nothing and returns the limit in force. Both belong to the whole
    // process, so the end of the test compares them with these values.
    const qint64 softLimit = sqlite3_soft_heap_limit64(-1);
    const qint64 hardLimit = sqlite3_hard_heap_limit64(-1);
    // An extra table whose column is computed: a text of twice `bytes` for each row, which a check of the
    // constraint would compute. The rows are written before the column is declared, which changes nothing
    // stored, as the column is computed.
    const auto generated = [&](int rows, int bytes) {
        // hex() writes two characters for each byte, so a row with 100 000 000 in `n` stands for a
        // text of 200 MB while the file itself stays small. The doubled quotes are quotes within
        // the SQL text that is being stored as the definition.
        return archiveOf(
            QString(
                "CREATE TABLE navic (n INTEGER); WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                "FROM r WHERE i < %1) INSERT INTO navic (n) SELECT %2 FROM r; PRAGMA writable_schema = ON; "
                "UPDATE sqlite_schema SET sql = 'CREATE TABLE navic (n INTEGER, g TEXT AS "
                "(hex(zeroblob(n))) CHECK (g <> ''''))' WHERE name = 'navic'")
                .arg(rows)
                .arg(bytes),
            ownFolder());
    };
    // A search that compares a text of 3 MB with one of 1.5 MB at each of its places is one step of SQLite,
    // which asks whether to stop only between steps: a minute, and little memory, for each row.
    const auto searching = [&](const QString& definition) {
        // The text sought is zeros with a 1 at its end, and the text searched is zeros alone. It
        // is never found, and each comparison runs to the last character before it fails, which is
        // the slowest course a search can take.
        return archiveOf(
            QString(
                "CREATE TABLE navic (a TEXT, b TEXT); INSERT INTO navic VALUES (hex(zeroblob(1500000)), "
                "hex(zeroblob(750000)) || '1'), ('', ''); PRAGMA writable_schema = ON; UPDATE sqlite_schema "
                "SET sql = 'CREATE TABLE navic (a TEXT, b TEXT, %1)' WHERE name = 'navic'")
                .arg(definition),
            ownFolder());
    };
    struct Case {
        const char* label;
        QString archive;
        const char* told;
        const char* footer;
    };
    const char* const computed = "Tabulky zálohy mají sloupce, jejichž hodnoty se počítají";
    // A computed column is refused for being there, whether the program knows the column or not,
    // so its value need not be worked out. The last case has none. Its note of 60 MB is over the
    // 48 MB of memory that the restore gets below.
    const Case cases[] = {
        {"a text of 200 MB", generated(1, 100'000'000), computed, "Počítaný sloupec: navic.g"},
        {"a text of 2 MB in each of 100 000 rows", generated(100'000, 1'000'000), computed,
         "Počítaný sloupec: navic.g"},
        // A computed column holds nothing that could be restored.
        {"a column of partners made computed",
         archiveOf("ALTER TABLE adresar DROP COLUMN ico; ALTER TABLE adresar ADD COLUMN ico TEXT AS ('1')",
                   ownFolder()),
         computed, "Počítaný sloupec: adresar.ico"},
        {"a column that searches long", searching("g INTEGER AS (instr(a, b)) NOT NULL, h AS (1) STORED"),
         computed, "Počítané sloupce: navic.g, navic.h"},
        // The check does not read a long text whole, but its copy does.
        {"a note of 60 MB", archiveOf("UPDATE adresar SET poznamka = hex(zeroblob(30000000))", ownFolder()),
         "Kontrola a načtení dat zálohy by vyžadovaly", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        const qint64 peak = peakMegabytes();
        QElapsedTimer clock;
        clock.start();
        // The number of steps is the usual one and just the memory is lowered, so a large value
        // meets the bound in a test of reasonable size. The bounds on time and on peak memory show
        // that the refusal came without computing the texts.
        EXPECT_EQ(obnovit(
                      context, test.archive, [](const QString&) {}, {},
                      WorkLimits{.steps = restoreLimits(0).steps, .memory = 48 * megabyte}),
                  RestoreResult::NotRestored);
        EXPECT_LT(clock.elapsed(), 10'000);
        EXPECT_LT(peakMegabytes() - peak, 150);
        EXPECT_EQ(dialogue.last().instruction, "Data nelze obnovit.");
        EXPECT_EQ(dialogue.last().text, "Záloha je poškozená.");
        EXPECT_TRUE(dialogue.last().expanded.startsWith(test.told)) << dialogue.last().expanded.toStdString();
        EXPECT_EQ(dialogue.last().footer, test.footer);
        EXPECT_TRUE(contentOf(db().path()) == before);
    }
    // The check is bounded too: with no steps at all, even a sound archive is refused before it is read.
    QStringList steps;
    // With no steps allowed the check of the unpacked copy ends at once. The loading step must not
    // appear in the list, so the archive was refused before anything was read into the firm.
    EXPECT_EQ(obnovit(
                  context, archiveOf("", ownFolder()), [&](const QString& step) { steps << step; }, {},
                  WorkLimits{.steps = 0, .memory = 48 * megabyte}),
              RestoreResult::NotRestored);
    EXPECT_FALSE(steps.contains("Načítám data ze zálohy")) << steps.join(", ").toStdString();
    EXPECT_TRUE(dialogue.last().expanded.startsWith("Kontrola a načtení dat zálohy by vyžadovaly"))
        << dialogue.last().expanded.toStdString();
    EXPECT_TRUE(contentOf(db().path()) == before);
    // A constraint, which the program makes none of, is not tested, and the bound is lifted after the
    // restore, the limit that SQLite keeps its caches under among it. A search of the note's first half,
    // with a digit more, at each place of the note would take hours.
    QElapsedTimer clock;
    // The appended constraint holds for every row, as instr() is never negative, so the data
    // themselves are valid. The restore has to succeed in little time, which it can only do by not
    // evaluating the constraint, and the restored table must not contain it.
    clock.start();
    EXPECT_EQ(
        restore(archiveOf("UPDATE adresar SET poznamka = hex(zeroblob(1500000)); PRAGMA writable_schema = "
                          "ON; UPDATE sqlite_schema SET sql = substr(sql, 1, length(sql) - length(') "
                          "STRICT')) || ', CHECK (instr(poznamka, substr(poznamka, 1, 1500000) || ''1'') "
                          ">= 0)) STRICT' WHERE name = 'adresar'",
                          ownFolder())),
        RestoreResult::Restored);
    EXPECT_LT(clock.elapsed(), 10'000);
    EXPECT_EQ(db().scalar<qint64>("SELECT length(poznamka) FROM adresar"), 3'000'000);
    EXPECT_FALSE(
        db().scalar<QString>("SELECT sql FROM sqlite_schema WHERE name = 'adresar'").contains("CHECK"));
    // Nor is one of a table that the program does not know, which refuses the archive unread.
    clock.restart();
    // Here the archive has an unknown table, whose rows would take just as long to test. The short
    // time and the footer show that its name is enough for the refusal.
    EXPECT_EQ(restore(searching("CHECK (instr(a, b) >= 0)")), RestoreResult::NotRestored);
    EXPECT_LT(clock.elapsed(), 10'000);
    EXPECT_EQ(dialogue.last().footer, "Neznámá tabulka: navic");
    EXPECT_FALSE(db().exists("SELECT 1 FROM sqlite_schema WHERE name = 'navic'"));
    // The limits have to be back as they were, as other connections in the process share them. The
    // last query makes a text of 60 MB, more than the 48 MB allowed above, so the bound no longer
    // applies to the firm's own connection either.
    EXPECT_EQ(sqlite3_soft_heap_limit64(-1), softLimit);
    EXPECT_EQ(sqlite3_hard_heap_limit64(-1), hardLimit);
    EXPECT_EQ(db().scalar<qint64>("SELECT length(hex(zeroblob(30000000)))"), 60'000'000);
}

TEST_F(Maintenance, AGenuineArchiveIsRestoredHoweverSlowlyTheComputerWorks)
{
    using namespace std::chrono;
    issueInvoice();
    const std::string before = booksOf(db());
    const QString archive = backUp();
    const QString checking = "Obnovují se data ze zálohy";
    // The questions whether to stop, counted by the step under way; each is asked after a thousand steps
    // of SQLite, which `pause` makes slower as a busy computer or a network share does.
    const auto restoreAsking = [&](const std::function<milliseconds(const QString& step)>& pause) {
        // The first callback notes the step that has begun and the second counts each question
        // under that step. It sleeps and then answers false, so the restore is slowed but never
        // stopped.
        QString step;
        QHash<QString, qint64> questions;
        const RestoreResult result = obnovit(
            context, archive, [&](const QString& begun) { step = begun; },
            [&] {
                ++questions[step];
                std::this_thread::sleep_for(pause(step));
                return false;
            });
        EXPECT_EQ(result, RestoreResult::Restored);
        EXPECT_EQ(booksOf(db()), before);
        return questions;
    };
    const QHash<QString, qint64> questions = restoreAsking([](const QString&) { return 0ms; });
    // The number of questions divides the pause below, so it must not be zero. More than a few
    // also make sure that both phases are really watched.
    ASSERT_GT(questions.value(checking), 10);
    ASSERT_GT(questions.value("Načítám data ze zálohy"), 100);
    // A bound of ten seconds and one for each MB, which a clock would set, is passed by the check of this
    // small archive alone; the rest is slowed too, but less, to keep the test short.
    const milliseconds checkPause = milliseconds(11s) / questions.value(checking) + 1ms;
    // The pause is rounded down to whole milliseconds, and the one added makes up for it. With 20
    // questions it is 550 + 1 ms, and 20 × 551 ms gives 11.02 s, just over the 11 seconds wanted.
    const steady_clock::time_point start = steady_clock::now();
    // The slow run asks exactly as often as the quick one in each step. The bound therefore
    // depends on the work done by SQLite and not on the time it took.
    EXPECT_EQ(restoreAsking([&](const QString& step) { return step == checking ? checkPause : 2ms; }),
              questions);
    EXPECT_GT(steady_clock::now() - start, 11s);
}

TEST_F(Maintenance, ARestoreShowsItsProgressFromItsFirstStep)
{
    // Ten MB of a picture, so that the copy of the firm for its quick backup takes more than one step.
    db().exec("INSERT INTO zbozi (cislo, obrazek) VALUES ('OBRAZ', randomblob(10000000))");
    const QString archive = backUp();
    // Making the archive shows bars of its own, so they are removed before the restore begins.
    dialogue.bars.clear();
    ASSERT_EQ(restore(archive), RestoreResult::Restored);
    // Every step that reads or writes the whole firm shows a bar as it begins: one that moves, or one
    // that cannot tell how far the step has got.
    QStringList begun;
    for (const QString& bar : dialogue.bars) {
        // A line that starts with the name of a step is a new bar, and one that starts with a
        // space is a change of the present bar. The number after the name is 0 for a bar that will
        // move and -1 for one that cannot tell how far it has got.
        if (!bar.startsWith(' '))
            begun << bar;
    }
    EXPECT_THAT(begun.mid(0, 4),
                testing::ElementsAre("Kopíruji soubor: DATA.sqlite 0", "Komprimuji soubor: DATA.sqlite 0",
                                     "Rozbaluji zálohu -1", "Kontroluji data zálohy -1"));
    const qsizetype copying = dialogue.bars.indexOf(begun.value(0));
    const qsizetype packing = dialogue.bars.indexOf(begun.value(1));
    ASSERT_LT(copying, packing);
    // Some change between the start of the copying and that of the packing must be above 0. A bar
    // that stood at 0 until the copy was finished would not pass.
    EXPECT_TRUE(std::any_of(dialogue.bars.begin() + copying + 1, dialogue.bars.begin() + packing,
                            [](const QString& bar) { return bar.mid(1).toInt() > 0; }));
}

TEST_F(Maintenance, AStopWantedEndsTheRestoreWhereverItIsAndTheFirmStaysAsItWas)
{
    const QString archive = backUp();
    issueInvoice();
    const QByteArray before = contentOf(db().path());
    // The first restore is never stopped, because the counter is never below 0. It merely finds
    // out how many times a whole restore asks. The stops below are then placed at the first
    // question, in the middle and near the end.
    qint64 questions = 0;
    (void)obnovit(
        context, archive, [](const QString&) {}, [&] { return ++questions < 0; });
    for (const qint64 stopAt : {qint64(1), questions / 2, questions - 1}) {
        SCOPED_TRACE(stopAt);
        // The counting run has replaced the firm's data with the archive, so the file is put back
        // and opened again before each round. Once the stop is wanted it is answered so at every
        // later question.
        putFile(db().path(), before);
        openFirm(context, entry);
        qint64 asked = 0;
        EXPECT_EQ(obnovit(
                      context, archive, [](const QString&) {}, [&] { return ++asked >= stopAt; }),
                  RestoreResult::Cancelled);
        EXPECT_EQ(dialogue.last().instruction, "Obnova dat byla přerušena.");
        EXPECT_TRUE(contentOf(db().path()) == before);
    }
}

TEST_F(Maintenance, ARestoreUnpacksIntoTheProgramsOwnFolderAlone)
{
    const QString archive = backUp();
    // The variable belongs to the whole process, so its value is kept for putting back. A null
    // value means that it was not set at all, and then it is removed again instead of being set to
    // an empty text.
    const QByteArray temporary = qgetenv("TMPDIR");
    const QString folder = scratch("tmp");
    QDir().mkpath(folder);
    qputenv("TMPDIR", QFile::encodeName(folder));
    QStringList unpacked;
    QStringList there;
    EXPECT_EQ(obnovit(context, archive,
                      [&](const QString& step) {
                          // The folders are examined from within the restore, at the step that
                          // loads the data, because the unpacked file exists just for the time of
                          // the restore.
                          if (step != u"Načítám data ze zálohy")
                              return;
                          there =
                              QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
                          QDirIterator files(processWorkingFolder(), {"DATA.sqlite"}, QDir::Files,
                                             QDirIterator::Subdirectories);
                          while (files.hasNext())
                              unpacked << files.next();
                      }),
              RestoreResult::Restored);
    temporary.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", temporary);
    // The temporary folder holds a single item, named by the number of the user, and the unpacked
    // database lies somewhere below it. After the restore the file is gone.
    EXPECT_EQ(there, QStringList{"zepo-" + QString::number(geteuid())});
    ASSERT_EQ(unpacked.size(), 1);
    EXPECT_TRUE(unpacked.front().startsWith(folder + "/zepo-")) << unpacked.front().toStdString();
    EXPECT_FALSE(QFileInfo::exists(unpacked.front()));
}

TEST_F(Maintenance, AnIndexDamagedWhereTheFirstCheckDoesNotLookIsDroppedWithTheArchivesSchema)
{
    db().exec("INSERT INTO adresar (cislo, firma) VALUES (1, 'Alfa'), (2, 'Beta')");
    // The quick check does not read the entries of an index, and a copy would find the highest key by the
    // index of the partners' numbers. Its last entry is given a header longer than the entry.
    const auto page = db().scalar<qint64>(
        "SELECT rootpage FROM sqlite_schema s JOIN pragma_index_info(s.name) i WHERE s.type = 'index' "
        "AND s.tbl_name = 'adresar' AND i.seqno = 0 AND i.name = 'cislo'");
    // The first page of the file begins with the header of the database, so the offsets used below
    // would not fit there.
    ASSERT_GT(page, 1);
    QByteArray data = contentOf(db().path());
    const qint64 start = (page - 1) * 4096;
    ASSERT_EQ(data[start], '\x0a') << "a leaf of an index";
    // SQLite stores its numbers with the high byte first, unlike the cabinet. Offset 3 of the page
    // gives the number of entries, and the list of their positions starts after the 8 bytes of the
    // page header. With two partners the last position is at 8 + 2 × 1 = 10.
    const auto word = [&](qint64 at) { return (uchar(data[at]) << 8) | uchar(data[at + 1]); };
    const int cell = word(start + 8 + 2 * (word(start + 3) - 1));
    ASSERT_LT(uchar(data[start + cell]), 0x80) << "a payload size of one byte";
    // An entry starts with its size, here one byte, and after it comes the size of its own header.
    // Setting that to 127 makes the header longer than the entry itself.
    data[start + cell + 1] = '\x7f';
    const QString archive = scratch("PÚ12345678_20260615000000_1.cab");
    writeCabinet(archive, {{"firma.txt", ownFolder()}, {"DATA.sqlite", data}});

    // The restore reads only the tables of an archive, which are whole, and builds its own indexes.
    db().exec("DELETE FROM adresar");
    EXPECT_EQ(restore(archive), RestoreResult::Restored);
    EXPECT_EQ(text("SELECT group_concat(cislo || firma, ' ') FROM adresar"), "1Alfa 2Beta");

    // Reorganising a firm so damaged still says that the firm's own file is damaged.
    putFile(db().path(), data);
    // In a backup the damaged index can be left behind, but this is the live file, and its
    // reorganisation reads it. The message then has to advise a restore from a backup.
    openFirm(context, entry);
    EXPECT_FALSE(reorganizace(context, Reorganisation::NoZaloha));
    EXPECT_TRUE(dialogue.last().expanded.contains("Obnovte data ze zálohy"))
        << dialogue.last().expanded.toStdString();
}

TEST_F(Maintenance, AnArchiveThatUnpacksToFarMoreIsUnpackedToDiskOrRefusedByItsSizeFirst)
{
    const QByteArray before = contentOf(db().path());
    const QString archive = scratch("PÚ12345678_20260615000000_1.cab");
    // bombOf uses the path for the genuine cabinet it starts from, so the returned bytes have to
    // be written there afterwards. 8192 blocks of 32768 bytes are 256 MB, from an archive of less
    // than 1 MB.
    const QByteArray bomb = bombOf(archive, ownFolder(), 8192);
    ASSERT_LT(bomb.size(), 1'000'000);
    putFile(archive, bomb);

    // Unpacked a block at a time; 256 MB of zeros are no database.
    const qint64 peak = peakMegabytes();
    EXPECT_EQ(restore(archive), RestoreResult::NotRestored);
    EXPECT_EQ(dialogue.last().text, "Nepodařilo se najít data firmy.");
    // The growth of memory must stay under 64 MB, a quarter of the unpacked size, so the data
    // cannot have been gathered in memory before being written.
    EXPECT_LT(peakMegabytes() - peak, 64);

    // An entry that would not fit is not begun.
    std::optional<NoRoom> room;
    // The room is limited from the unpacking step and freed at the next one. The number of bytes
    // is captured by value, as the callback is used after this function has returned. With 64 MB
    // free, an entry of 256 MB is known not to fit from its declared size.
    const auto unpackingWith = [&](qint64 bytes) {
        return [&, bytes](const QString& step) {
            if (step == u"Obnovují se data ze zálohy")
                room.emplace(bytes);
            else
                room.reset();
        };
    };
    putFile(archive, bomb);
    EXPECT_EQ(obnovit(context, archive, unpackingWith(64 << 20)), RestoreResult::NoRoom);
    room.reset();
    EXPECT_EQ(dialogue.last().text, "Při dekomprimaci archivního souboru došlo k chybě!");
    EXPECT_TRUE(
        dialogue.last().expanded.startsWith("Data firmy zůstala beze změny. Na disku došlo volné místo"))
        << dialogue.last().expanded.toStdString();
    // One that claims 4 GB of two blocks, which unpack to 64 kB, is damaged, whatever the room.
    putFile(archive, bombOf(archive, ownFolder(), 2, 0xFFFF'0000));
    // The entry declares 4 294 901 760 bytes while its two blocks unpack to 65 536. That is more
    // than the free room as well, so the test fixes the order: the size is first held against what
    // the blocks can give, and only then against the disk.
    EXPECT_EQ(obnovit(context, archive, unpackingWith(64 << 20)), RestoreResult::NotRestored);
    room.reset();
    EXPECT_EQ(dialogue.last().text, "Záloha je poškozená.");
    EXPECT_EQ(dialogue.last().footer,
              "Soubor DATA.sqlite v archivu je větší než data archivu, která se z něj dají rozbalit.");
    EXPECT_TRUE(contentOf(db().path()) == before);
}

TEST_F(Maintenance, OlderDataAreUpgraded)
{
    // Things that the upgrade has to supply: two VAT rates, a bank's missing SWIFT code and a
    // whole column. The code 'OWN' stands for one entered by the user, which must not be
    // overwritten.
    db().execScript(
        "DELETE FROM sazby_dph WHERE sazba IN (10, 20); UPDATE banky SET swift = '' WHERE kod = 100;"
        "UPDATE banky SET swift = 'OWN' WHERE kod = 800; ALTER TABLE firma DROP COLUMN countkonto");

    // An empty version is accepted here as the oldest data, although the restore refuses an
    // archive without a version.
    EXPECT_TRUE(upgradeFrom(""));

    // The result equals the bare version, which shows that the column is back and holds an empty
    // text. A NULL in it would make the whole expression NULL.
    EXPECT_EQ(text("SELECT verze || countkonto FROM firma"), dataVersion);
    EXPECT_EQ(count(t::sazby_dph, "(sazba, typ, uzavreno) IN (VALUES (10, 'S', 1), (20, 'Z', 1))"), 2);
    EXPECT_EQ(text("SELECT group_concat(swift) FROM banky WHERE kod IN (100, 800)"), "KOMBCZPP,OWN");
    EXPECT_EQ(quickBackups().size(), 1);
}

TEST_F(Maintenance, DataWithoutTurnoversGetThemByUpgradeAndByRestore)
{
    issueInvoice();
    const QStringList turnovers = journalTurnovers(db());
    // The invoice names three accounts, 311010, 604010 and 343020, and three turnovers are
    // expected for it. The list made from the journal serves as the model for those stored by the
    // upgrade and by the restore.
    ASSERT_EQ(turnovers.size(), 3);
    db().execScript("DROP TRIGGER obraty_insert; DROP TRIGGER obraty_delete; DROP TRIGGER obraty_update;"
                    "DROP TABLE obraty; UPDATE firma SET verze = '9.15'");
    const QString archive = backUp();

    EXPECT_TRUE(upgradeFrom("9.15"));
    EXPECT_EQ(storedTurnovers(db()), turnovers);

    dialogue.answer(Button::Ano);
    EXPECT_EQ(restore(archive), RestoreResult::Restored);
    EXPECT_EQ(storedTurnovers(db()), turnovers);
}

TEST_F(Maintenance, StockValuedByTheRuleBeforeIsRevaluedOnceByTheUpgradeAndByTheRestoreAndTold)
{
    const auto card = [&] {
        return text(
            "SELECT zasoby || '|' || cca_porizeni || '|' || prum_porizeni || '|' || posl_porizeni FROM zbozi");
    };
    // There is a single card in this test, so reading the first row of the table is enough for
    // card().
    db().exec("INSERT INTO zbozi (cislo) VALUES ('A')");
    // In a year that is closed: the one change of stored figures that the new version makes.
    for (const auto& [date, price] : {std::pair{"2025-03-01", 100}, {"2025-03-02", 200}}) {
        storeDocument(context, kinds::zbpol,
                      make(kinds::zbpol, QString("doklad=SK|datum=") + date,
                           {QString("zbozi=A|lokace=HL|mnozstvi=10|kusova=%1").arg(price)}));
    }
    const DocumentData transfer =
        storeDocument(context, kinds::zbtrans,
                      make(kinds::zbtrans, "doklad=PR|datum=2025-03-03",
                           {"zbozi=A|zlokace=HL|dolokace=PRO|mnozstvi=5|kusova=150|cena=750"}));
    // 10 × 200 + 10 × 100; the transfer only moves goods.
    const QString valued = "200000|30000000|1500000|2000000";
    // Stored figures are in ten-thousandths: 20 pieces, a value of 3000, an average of 3000 / 20 =
    // 150 and a latest price of 200.
    ASSERT_EQ(card(), valued);
    // As the version before left the card: the transfer's in-row of 5 × 150 counted as the latest purchase,
    // then 10 × 200 and 5 × 100.
    db().exec("UPDATE zbozi SET cca_porizeni = 32500000, prum_porizeni = 1625000, posl_porizeni = 1500000");
    // The figures just written are those of the former rule: 5 × 150 + 10 × 200 + 5 × 100 = 3250,
    // which is 162.50 for a piece, with 150 as the latest price. The archive is made from these
    // data for the last part of the test.
    db().exec("UPDATE firma SET verze = '9.16'");
    const QString archive = backUp();

    EXPECT_TRUE(upgradeFrom("9.16"));
    EXPECT_EQ(card(), valued);
    EXPECT_EQ(text("SELECT verze FROM firma"), dataVersion);
    EXPECT_EQ(dialogue.last().instruction, "Převod dat na novou verzi");
    EXPECT_EQ(dialogue.last().text, "Data firmy 'Test s.r.o.' byla převedena na verzi " + dataVersion
                                        + ".\nZásoby všech karet zboží jsou oceněny znovu, i v uzavřených "
                                          "obdobích.");
    EXPECT_EQ(dialogue.last().footer, "Verze dat před převodem:  9.16\nKaret zboží s jiným oceněním:  1");
    EXPECT_EQ(dialogue.last().expanded,
              "Převodka ani vrácení prodaného zboží už nemění pořizovací cenu zásob. Čísla změněných karet "
              "jsou v protokolu událostí, novinky v nápovědě v sekci Historie.");
    // One entry names the revalued card by its number and another records the step as a whole. The
    // message points the user to the log for the numbers of the cards.
    EXPECT_EQ(count(t::event, "modul = 'G' AND typ = 'E' AND popis = 'A'"), 1);
    EXPECT_EQ(count(t::event, "popis = 'Přecenění zásob'"), 1);

    // Once: what follows changes nothing, and tells nothing.
    const qsizetype told = dialogue.messages.size();
    const std::string books = booksOf(db());
    EXPECT_TRUE(reorganizace(context));
    EXPECT_EQ(booksOf(db()), books);
    // Saving the same transfer again works out the card anew on the ordinary path of a document.
    // The result must agree with that of the upgrade, or the figures would change with the next
    // edit.
    storeDocument(context, kinds::zbtrans,
                  loadDocument(db(), kinds::zbtrans, transfer.head[f::spojeni]).value());
    EXPECT_EQ(card(), valued);
    EXPECT_TRUE(upgradeFrom(dataVersion));
    EXPECT_EQ(card(), valued);
    EXPECT_EQ(dialogue.messages.size(), told);

    // A backup of the version before is brought to the rule as the upgrade brings it.
    dialogue.answer(Button::Ano);
    EXPECT_EQ(restore(archive), RestoreResult::Restored);
    EXPECT_EQ(card(), valued);
    EXPECT_EQ(text("SELECT verze FROM firma"), dataVersion);
    EXPECT_EQ(dialogue.last().instruction, "Převod dat na novou verzi");
    // The log comes back from the archive, which was made before the upgrade, so the one entry
    // found is that of this restore.
    EXPECT_EQ(count(t::event, "popis = 'Přecenění zásob'"), 1);
}

TEST_F(Maintenance, TheUpgradeValuesStockInTheFirmsOwnCurrencyAndTellsOnlyWhatChanged)
{
    // A firm kept in euros, whose goods were bought in crowns at 0,04 EUR: 10 pieces at 4 EUR each.
    db().exec("UPDATE firma SET mena = 'EUR'");
    // The currency was changed directly in the database, so the context has to read it again
    // before the invoice is saved in terms of euros.
    loadFirmState(context);
    db().exec("INSERT INTO zbozi (cislo) VALUES ('A')");
    storeDocument(context, kinds::fa_prijate,
                  make(kinds::fa_prijate, "doklad=FP|prijato=2026-03-01|mena=CZK|kurz=0.04|kurzcz=1",
                       {"zbozi=A|mnozstvi=10|kusova=100|zaklad=1000"}));
    const auto card = [&] { return text("SELECT zasoby || '|' || cca_porizeni FROM zbozi"); };
    const QString valued = "100000|400000";
    // Ten pieces at 100 crowns and a rate of 0.04 make 4 euros each, so 40 euros in all, stored as
    // 400000.
    ASSERT_EQ(card(), valued);
    // As a start finds it: no firm has been opened yet.
    context.oschook.menafirmykod = ScreenHook().menafirmykod;
    // The currency in memory has been set back to its default, so the upgrade has to take it from
    // the data. The card was already valued by the present rule. If the upgrade used the wrong
    // currency, its value would change, and a message and log entries would follow.
    const qsizetype told = dialogue.messages.size();

    EXPECT_TRUE(upgradeFrom("9.16"));
    EXPECT_EQ(card(), valued);
    EXPECT_EQ(text("SELECT verze FROM firma"), dataVersion);
    EXPECT_EQ(dialogue.messages.size(), told) << dialogue.last().text.toStdString();
    EXPECT_EQ(count(t::event, "popis = 'Přecenění zásob' OR modul = 'G'"), 0);
}

// The same fixture over a firm that keeps tax records. The empty path leaves the place of the data
// to TestFirm.
struct MaintenanceInTaxRecords : Maintenance {
    MaintenanceInTaxRecords() : Maintenance({}, TaxRecords) {}
};

TEST_F(MaintenanceInTaxRecords, AForeignBalanceWorkedOutFromTheCrownsIsKeptInItsCurrencyByTheUpgradeAndTold)
{
    // 100 EUR at 25, paid whole by 100 EUR at 26: nothing is owed in euros, and -100 crowns are the
    // difference that the entry books.
    storeDocument(context, kinds::fa_vydane,
                  make(kinds::fa_vydane,
                       "doklad=FV|druh=F|vystaveno=2026-03-01|mena=EUR|kurz=25|kurzcz=1|"
                       "celkem=100|celkemcz=2500",
                       {"zaklad=100|zakladcz=2500|celkem=100|celkemcz=2500"}));
    storeDocument(context, kinds::denik,
                  make(kinds::denik,
                       "doklad=BE|modul=B|p_v=P|datum=2026-04-01|mena=EUR|kurz=26|kurzcz=1|"
                       "parovano=YFV 12600001|celkem=100|celkemcz=2600",
                       {"celkem=100|celkemcz=2600"}));
    const auto balance = [&] { return text("SELECT zustatek || '|' || zustatekcz FROM fa_vydane_m"); };
    // The invoice and its payment agree in euros, 100 against 100. In crowns 2500 − 2600 = −100 is
    // covered by the difference booked with the payment, so both balances start at zero.
    ASSERT_EQ(balance(), "0|0");
    // As the version before left it after the rate was corrected to 25,50 and the payment was not saved
    // again: 50 crowns open, as its difference of -100 leaves them, and the euros worked out from them.
    db().execScript("UPDATE fa_vydane_m SET kurz = 255000, celkemcz = 25500000, zustatek = 19600, "
                    "zustatekcz = 500000; UPDATE fa_vydane_r SET zakladcz = 25500000, celkemcz = 25500000");
    // In the figures above the invoice has become 2550 crowns. Less the 2600 paid and with the
    // difference of 100 taken back, 50 crowns stay open, stored as 500000. Converted at 25.50 they
    // make 1.96 euros, stored as 19600, though nothing is owed in euros.
    db().exec("UPDATE firma SET verze = '9.16'");

    EXPECT_TRUE(upgradeFrom("9.16"));
    // The crowns stay as they were, as the message says.
    EXPECT_EQ(balance(), "0|500000");
    EXPECT_EQ(dialogue.last().instruction, "Převod dat na novou verzi");
    EXPECT_THAT(dialogue.last().text.toStdString(),
                testing::EndsWith("\nZůstatky dokladů v cizí měně jsou vedeny v jejich měně."));
    EXPECT_THAT(dialogue.last().footer.toStdString(),
                testing::EndsWith("\nDokladů s jiným zůstatkem v cizí měně:  1"));
    // The log names the document by the same letter and number under which the payment was paired
    // with it.
    EXPECT_EQ(count(t::event, "modul = 'Y' AND typ = 'E' AND popis = 'FV 12600001'"), 1);

    // Once: the next start tells nothing.
    const qsizetype told = dialogue.messages.size();
    EXPECT_TRUE(upgradeFrom(dataVersion));
    EXPECT_EQ(dialogue.messages.size(), told);
}

TEST_F(MaintenanceInTaxRecords, WhatBothStepsTellFitsTheMessageBoxWithTheLongestNameOfAFirm)
{
    // A card valued as the version before left it, and a foreign balance worked out from the crowns.
    db().exec("INSERT INTO zbozi (cislo) VALUES ('A')");
    storeDocument(
        context, kinds::fa_prijate,
        make(kinds::fa_prijate, "doklad=FP|prijato=2026-03-01", {"zbozi=A|mnozstvi=10|kusova=7|zaklad=70"}));
    storeDocument(
        context, kinds::fa_vydane,
        make(kinds::fa_vydane,
             "doklad=FV|druh=F|vystaveno=2026-03-01|mena=EUR|kurz=25|kurzcz=1|celkem=100|celkemcz=2500",
             {"zaklad=100|zakladcz=2500|celkem=100|celkemcz=2500"}));
    // The purchase of 10 × 7 is worth 70, and the card is changed to 80. The unpaid invoice of 100
    // euros is changed to a balance of 1. Both steps of the upgrade thus have something to
    // correct, and both add their sentences to one message.
    db().execScript("UPDATE zbozi SET cca_porizeni = 800000; UPDATE fa_vydane_m SET zustatek = 10000");
    // The name is as long as its column allows. The letter takes two bytes in UTF-8 but is one
    // character, which is how both the column and the message box count.
    const QString name(t::firma.column(f::firma_nazev).width, u'Ž');
    Konfig(context).renameFirm(entry, name);
    entry.name = name;

    EXPECT_TRUE(upgradeFrom("9.16"));
    const Message& told = dialogue.last();
    ASSERT_EQ(told.instruction, "Převod dat na novou verzi");
    // Two line breaks separate three sentences: that the data were converted, that the stock was
    // valued again, and that foreign balances are kept in their currency.
    ASSERT_EQ(told.text.count(u'\n'), 2) << told.text.toStdString();
    EXPECT_THAT(told.text.toStdString(), testing::HasSubstr(name.toStdString()));
    // The message box shows 250 characters of each text.
    for (const QString& text : {told.text, told.expanded, told.footer})
        EXPECT_LE(text.size(), 250) << text.toStdString();
    EXPECT_THAT(
        told.expanded.toStdString(),
        testing::EndsWith("Čísla změněných karet a dokladů jsou v protokolu událostí, novinky v nápovědě "
                          "v sekci Historie."));
    EXPECT_EQ(told.footer,
              "Verze dat před převodem:  9.16\nKaret zboží s jiným oceněním:  1\nDokladů s jiným "
              "zůstatkem v cizí měně:  1");
}

TEST_F(Maintenance, AnUpgradeThatFailsAfterItsStepsTellsNothingOfThem)
{
    issueInvoice();
    // A card that the step would revalue, and a row whose turnover the books derived after it cannot sum.
    db().execScript("UPDATE zbozi SET cca_porizeni = cca_porizeni + 10000;"
                    "UPDATE fa_vydane_r SET zakladcz = 9223372036854775807");

    // The last figure is the largest 64-bit number, so summing the turnover overflows after the
    // revaluation has been done on the draft. That work is thrown away with the draft. Its message
    // may come only once the whole upgrade has succeeded, or the user would read of changes that
    // did not take place.
    EXPECT_TRUE(upgradeFrom("9.16"));
    EXPECT_EQ(text("SELECT verze FROM firma"), "9.16");
    EXPECT_EQ(dialogue.last().instruction, "Chyba optimalizace");
    for (const Message& message : dialogue.messages)
        EXPECT_NE(message.instruction, "Převod dat na novou verzi") << message.text.toStdString();
}

TEST_F(Maintenance, CurrentDataAreLeftAndNewerOnesStopTheStart)
{
    // The list of firms also holds one for which this test makes no data. It must not keep the
    // program from starting with the other.
    Konfig(context).addFirm({"Ztracená", "JÚ", "Ztracena"});
    EXPECT_TRUE(upgradeFrom(dataVersion));
    EXPECT_TRUE(quickBackups().isEmpty());

    // Data of a later version are the case in which the start is refused, as this program could
    // not handle them.
    EXPECT_FALSE(upgradeFrom("9.2"));
    EXPECT_EQ(dialogue.last().footer,
              "Verze programu:  " + dataVersion + "\nVerze databáze firmy 'Test s.r.o.':  9.2");
}

TEST_F(Maintenance, AFailedUpgradeKeepsTheOldVersion)
{
    // Without its unique index the table can hold two rows with the same key. The rebuild into a
    // table that has the index then fails, and the version stays so that a later start can try
    // again.
    db().execScript("DROP INDEX strediska__kod; INSERT INTO strediska (kod) VALUES ('A'), ('A')");
    EXPECT_TRUE(upgradeFrom("9.06"));
    EXPECT_EQ(text("SELECT verze FROM firma"), "9.06");
    EXPECT_EQ(dialogue.last().instruction, "Chyba optimalizace");
}

TEST_F(Maintenance, AValueBeyondWhatTheProgramWritesInItsColumnIsRefusedNamingTheColumn)
{
    issueInvoice();
    db().exec("INSERT INTO adresar (cislo, firma, odberatel) VALUES (1, 'Alfa', 1)");
    const QByteArray before = contentOf(db().path());
    const QString logical = "Sloupec tabulky v záloze obsahuje jako logickou hodnotu jiné číslo než 0 nebo 1";
    const QString unit = "Sloupec tabulky v záloze obsahuje jednotku kursu menší než 1";
    const QString rate = "Sloupec tabulky v záloze obsahuje zápornou sazbu DPH";
    const QString documentsUnit = "Sloupec tabulky v záloze obsahuje zápornou jednotku kursu";
    const QString negativeRate = "Sloupec tabulky v záloze obsahuje zápornou hodnotu kursu";
    const QString tooLong = "Sloupec tabulky v záloze obsahuje text delší než 100 znaků";
    const QString quantity = "Sloupec tabulky v záloze obsahuje číslo delší než 8 znaků nebo s více než 2 "
                             "desetinnými místy";
    const QString number = "Sloupec tabulky v záloze obsahuje číslo delší než 10 znaků";
    const QString range = "Sloupec tabulky v záloze obsahuje číslo mimo rozsah, se kterým program počítá";
    const QString twoCharacters = "Sloupec tabulky v záloze obsahuje číslo delší než 2 znaky, a takové";
    struct Case {
        QString change;
        QString why;
        const char* column;
    };
    // Decimals are stored in ten-thousandths. The quantity 12345 is 1.2345, with too many places,
    // while 1000000000 is 100000.00 and -100000000 is -10000.00, each nine characters long. The
    // sign counts in whole numbers too, so -1000000000 has eleven. The least 64-bit number is
    // written as a subtraction because its digits alone would be read as a floating-point value.
    const Case cases[] = {
        // The text of a row keeps 100 characters, a letter with a háček being one.
        {"UPDATE fa_vydane_r SET text = '" + QString(101, u'ž') + "'", tooLong, "fa_vydane_r.text"},
        // A quantity keeps two places and eight characters: 99999.99 or -9999.99.
        {"UPDATE fa_vydane_r SET mnozstvi = 12345", quantity, "fa_vydane_r.mnozstvi"},
        {"UPDATE fa_vydane_r SET mnozstvi = 1000000000", quantity, "fa_vydane_r.mnozstvi"},
        {"UPDATE fa_vydane_r SET mnozstvi = -100000000", quantity, "fa_vydane_r.mnozstvi"},
        // A number of ten characters at most.
        {"UPDATE fa_vydane_m SET cislo = 10000000000", number, "fa_vydane_m.cislo"},
        {"UPDATE fa_vydane_m SET cislo = -1000000000", number, "fa_vydane_m.cislo"},
        // An amount of no width within the range whose negation cannot overflow.
        {"UPDATE fa_vydane_m SET celkem = -9223372036854775807 - 1", range, "fa_vydane_m.celkem"},
        // A logical value is 0 or 1: a 2 would read as true and be written back as 1.
        {"UPDATE adresar SET odberatel = 2", logical, "adresar.odberatel"},
        {"UPDATE adresar SET odberatel = -1", logical, "adresar.odberatel"},
        // A rate quoted for no unit, or for −1 of them, converts an amount into nothing or its opposite.
        {"INSERT INTO kurzy (datum, mena, jednotka, kurz) VALUES ('2026-06-11', 'EUR', 0, 250000)", unit,
         "kurzy.jednotka"},
        {"INSERT INTO kurzy (datum, mena, jednotka, kurz) VALUES ('2026-06-11', 'EUR', -1, 250000)", unit,
         "kurzy.jednotka"},
        // Within the two characters of the column, and beyond them, where the sign's rule comes first.
        {"UPDATE fa_vydane_r SET dph_proc = -5", rate, "fa_vydane_r.dph_proc"},
        {"UPDATE fa_vydane_r SET dph_proc = -21", rate, "fa_vydane_r.dph_proc"},
        {"UPDATE fa_vydane_r SET dph_proc = -99", rate, "fa_vydane_r.dph_proc"},
        {"INSERT INTO sazby_dph (sazba, druh) VALUES (-1, 'Z')", rate, "sazby_dph.sazba"},
        {"INSERT INTO sazby_dph (sazba, druh) VALUES (-10, 'Z')", rate, "sazby_dph.sazba"},
        {"UPDATE fa_vydane_r SET dph_proc = 100", twoCharacters, "fa_vydane_r.dph_proc"},
        // A document keeps the unit of its rate, 0 standing for 1, and the rate itself, 0 while it has none:
        // below either its amounts would be converted into their opposite.
        {"UPDATE fa_vydane_m SET mena = 'EUR', kurz = 250000, kurzcz = -1", documentsUnit,
         "fa_vydane_m.kurzcz"},
        {"UPDATE fa_vydane_m SET mena = 'EUR', kurz = -250000, kurzcz = 1", negativeRate, "fa_vydane_m.kurz"},
        {"INSERT INTO kurzy (datum, mena, jednotka, kurz) VALUES ('2026-06-11', 'EUR', 1, -250000)",
         negativeRate, "kurzy.kurz"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.change.toStdString());
        EXPECT_EQ(restore(archiveOf(test.change, ownFolder())), RestoreResult::NotRestored);
        EXPECT_EQ(dialogue.last().text, "Záloha je poškozená.");
        EXPECT_TRUE(dialogue.last().expanded.startsWith(test.why)) << dialogue.last().expanded.toStdString();
        EXPECT_EQ(dialogue.last().footer, QString("Sloupec: ") + test.column);
        EXPECT_TRUE(contentOf(db().path()) == before);
    }
    // What the columns keep at their ends is as the program writes it.
    EXPECT_EQ(restore(archiveOf("UPDATE fa_vydane_r SET text = '" + QString(100, u'ž')
                                    + "', mnozstvi = 999999900; UPDATE fa_vydane_m SET cislo = 9999999999;"
                                      "INSERT INTO fa_vydane_r (spojeni, id, mnozstvi) SELECT spojeni, 2, "
                                      "-99999900 FROM fa_vydane_m",
                                ownFolder())),
              RestoreResult::Restored);
    // The two quantities at the limits are 99999.99 and -9999.99, eight characters each with the
    // point and the sign.
    EXPECT_EQ(text("SELECT group_concat(mnozstvi) FROM fa_vydane_r"), "999999900,-99999900");
    EXPECT_EQ(text("SELECT CAST(length(text) AS TEXT) FROM fa_vydane_r WHERE id = 1"), "100");
    EXPECT_EQ(text("SELECT CAST(cislo AS TEXT) FROM fa_vydane_m"), "9999999999");
    // So are the least values: a rate for one unit, a VAT rate of 0 and a false flag.
    EXPECT_EQ(
        restore(archiveOf("INSERT INTO kurzy (datum, mena, jednotka, kurz) VALUES ('2026-06-11', 'HUF', "
                          "1, 650); UPDATE fa_vydane_r SET dph_proc = 0; UPDATE adresar SET odberatel = 0",
                          ownFolder())),
        RestoreResult::Restored);
    EXPECT_EQ(text("SELECT mena || jednotka FROM kurzy WHERE mena = 'HUF'"), "HUF1");
    // The query joins the VAT rate and the flag, so the two zeros are one from each column.
    EXPECT_EQ(text("SELECT CAST(dph_proc AS TEXT) || odberatel FROM fa_vydane_r, adresar"), "00");
}

TEST_F(Maintenance, ATableOrAColumnThatTheProgramDoesNotKnowRefusesABackupOfItsOwnVersion)
{
    issueInvoice();
    const QByteArray before = contentOf(db().path());
    // For the present version the program knows every table and column that can be there, so
    // anything more would be lost silently by the restore. The message agrees in number with what
    // was found, for tables and columns separately, and the footer lists them by name.
    const struct {
        const char* change;
        const char* told;
        const char* footer;
    } cases[] = {
        {"CREATE TABLE poznamky (text TEXT); INSERT INTO poznamky VALUES ('důležité')",
         "Data zálohy obsahují tabulku, kterou verze", "Neznámá tabulka: poznamky"},
        {"CREATE TABLE a (b); CREATE TABLE c (d)", "Data zálohy obsahují tabulky, které verze",
         "Neznámé tabulky: a, c"},
        {"ALTER TABLE adresar ADD COLUMN mobil TEXT", "Data zálohy obsahují sloupec tabulky, který verze",
         "Neznámý sloupec: adresar.mobil"},
        {"ALTER TABLE adresar ADD COLUMN mobil TEXT; ALTER TABLE fa_vydane_m ADD COLUMN sleva2 INTEGER",
         "Data zálohy obsahují sloupce tabulek, které verze",
         "Neznámé sloupce: adresar.mobil, fa_vydane_m.sleva2"},
        {"CREATE TABLE a (b); CREATE TABLE c (d); ALTER TABLE zbozi ADD COLUMN e TEXT",
         "Data zálohy obsahují tabulky a sloupec tabulky, které verze",
         "Neznámé tabulky: a, c\nNeznámý sloupec: zbozi.e"},
        {"CREATE TABLE a (b); ALTER TABLE zbozi ADD COLUMN e TEXT; ALTER TABLE zbozi ADD COLUMN f TEXT",
         "Data zálohy obsahují tabulku a sloupce tabulek, které verze",
         "Neznámá tabulka: a\nNeznámé sloupce: zbozi.e, zbozi.f"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.change);
        EXPECT_EQ(restore(archiveOf(test.change, ownFolder())), RestoreResult::NotRestored);
        EXPECT_EQ(dialogue.last().text, "Záloha je poškozená.");
        EXPECT_TRUE(dialogue.last().expanded.startsWith(test.told)) << dialogue.last().expanded.toStdString();
        EXPECT_TRUE(dialogue.last().expanded.contains(dataVersion));
        EXPECT_EQ(dialogue.last().footer, test.footer);
        EXPECT_TRUE(contentOf(db().path()) == before);
    }
    // SQLite's own tables are its, not the archive's.
    EXPECT_EQ(restore(archiveOf("CREATE TABLE x (n INTEGER PRIMARY KEY AUTOINCREMENT); DROP TABLE x; ANALYZE",
                                ownFolder())),
              RestoreResult::Restored);
    // An earlier version wrote columns that this one has dropped or renamed: its archive is copied by name.
    db().exec("UPDATE firma SET verze = '9.15'");
    // The same extra column is no reason to refuse data of 9.15. The user is asked because of the
    // version, and the columns known to this version are taken over.
    const QString earlier = archiveOf("ALTER TABLE adresar ADD COLUMN mobil TEXT", ownFolder());
    dialogue.answer(Button::Ano);
    EXPECT_EQ(restore(earlier), RestoreResult::Restored);
    EXPECT_EQ(count(t::fa_vydane_m), 1);
}

TEST_F(Maintenance, AmountsWhoseSumsOrProductsOverflowAreADamagedBackup)
{
    issueInvoice();
    const QByteArray before = contentOf(db().path());
    // Each amount fits the range of its column; what the rebuild makes of them does not.
    const char* cases[] = {
        // The turnover of the account sums the invoice's lines.
        "UPDATE fa_vydane_r SET zakladcz = 9223372036854775807",
        // The journal line adds the base and the VAT of a row.
        "UPDATE fa_vydane_r SET zakladcz = 5000000000000000000, dphcz = 5000000000000000000",
        // The remainder in crowns converts the remainder in euros by its rate.
        "UPDATE fa_vydane_m SET mena = 'EUR', kurz = 9000000000000000000, kurzcz = 1, "
        "zustatek = 9000000000000000000",
    };
    for (const char* change : cases) {
        SCOPED_TRACE(change);
        EXPECT_EQ(restore(archiveOf(change, ownFolder())), RestoreResult::NotRestored);
        EXPECT_EQ(dialogue.last().text, "Záloha je poškozená.");
        EXPECT_TRUE(dialogue.last().expanded.startsWith("Záloha obsahuje tak velké částky nebo množství"))
            << dialogue.last().expanded.toStdString();
        // SQLite turns an integer sum that overflows into a floating-point one, which a strict
        // integer column then refuses. The user must get the explanation about large amounts and
        // not that technical text about REAL.
        EXPECT_FALSE(dialogue.last().footer.contains("REAL")) << dialogue.last().footer.toStdString();
        EXPECT_TRUE(contentOf(db().path()) == before);
    }
}

} // namespace
} // namespace zepo
