/*
 * Drives the maintenance forms through a bare window with one test firm: the event log, backup and
 * restore, the update of the program and the SQL console. The fixtures build on MaintenanceForms,
 * which registers the forms so that they open by name. The tests of failures share a pattern: they
 * store or serve something damaged, act as the user, read the message, and then compare the firm's
 * file with its bytes from before. Many of them end by repeating the action with sound input,
 * which shows that the refusal left no lock or half-done state behind.
 */
#include "core/backup.h"
#include "platform/cabinet.h"
#include "platform/download.h"
#include "platform/folder_lock.h"
#include "platform/text.h"
#include "programy/firms/firms.h"
#include "programy/firms/logevent.h"
#include "tests/support/bare_window.h"
#include "tests/support/file_dialog.h"
#include "tests/support/files.h"
#include "tests/support/full_disk.h"
#include "tests/support/update_site.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

#include <sqlite3.h>

namespace zepo {
namespace {

// The forms are opened by name through the registry, so they are registered before a test body or
// a derived fixture's constructor can call open().
struct MaintenanceForms : testing::Test, BareWindow {
    MaintenanceForms() { registerFirms(registry); }

    // Saves EVA with a right to the firm but without the administrator's mark, and puts her into
    // the context directly, as no login form runs in the bare window. The forms look the current
    // user up, so this has to come before the action under test.
    void logInAsOrdinaryUser()
    {
        Konfig(firm.context).saveUser({.id = "EVA"}, {firm.entry});
        firm.context.oschook.iduser = "EVA";
    }

    // The line in which the forms of this file tell how far they are and how they ended. It stays
    // readable after a message was answered.
    QString state() const { return user.control<QLabel>("stav").text(); }

    // Target for backups, scripts and saved files. It is removed with the fixture, so a test need
    // not clean up after itself.
    QTemporaryDir folder;
};

// Replaces whatever the log holds by four events named "a" to "d" in order of time. They are
// inserted in another order, so a list that reads "abcd" was really sorted. "a" lies one second
// before midnight and "b" and "c" exactly on it, which marks the edge for deleting by date. The
// modules differ too: one is a kind of document, one is empty and one is unknown.
struct EventLogForm : MaintenanceForms {
    EventLogForm()
    {
        firm.db().execScript(
            "DELETE FROM event; INSERT INTO event (datum, modul, typ, popis, uzivatel) VALUES "
            "('2026-06-15 09:00:00', 'Y', 'E', 'd', 'EVA'), ('2026-06-13 23:59:59', 'A', 'N', 'a', ''),"
            "('2026-06-14 00:00:00', '', '', 'b', ''), ('2026-06-14 00:00:00', '?', 'D', 'c', '')");
        user.open("logevent");
    }

    Grid& grid() const { return user.form<Logevent>().grid(); }

    // Joins the descriptions in row order, so one short string tells both which events are left
    // and how they are sorted.
    QString listed() const
    {
        QString all;
        for (const Record& event : grid().rows())
            all += event[f::popis];
        return all;
    }

    void askToDelete()
    {
        // The command goes through run() because it brings up a dialog, which the test has to
        // answer while the command is still waiting.
        user.run([&] { user.form().tcmd(Command::tcmddelete); });
    }

    // Deletes with the dialog's other fields as they are offered, so "before the date" uses the
    // date that the dialog proposes.
    void remove(const QString& option)
    {
        askToDelete();
        user.click(option);
        user.snapshot("msgevent");
        user.click("Smazat");
    }
};

TEST_F(EventLogForm, StandsOnTheNewestEventAndDeletesIt)
{
    user.snapshot("logevent");
    EXPECT_EQ(listed(), "abcd");
    // The stored letters "Y" and "E" are shown as words, so the grid's records carry texts and not
    // the codes from the table.
    EXPECT_EQ(grid().current()[f::modul], "Faktura vydaná");
    EXPECT_EQ(grid().current()[Field<QString>("typa")], "Změna");

    remove("Vybraná událost (na které stojí kurzor)");
    EXPECT_EQ(listed(), "abc");
    // When the last row goes, the cursor moves to the one before it, which is now the newest.
    EXPECT_EQ(grid().current()[f::popis], "c");
}

TEST_F(EventLogForm, DeletesByDateByModuleAndAll)
{
    // The border is exact: the event of 23:59:59 on the 13th goes, and the two at midnight of the
    // 14th stay.
    remove("Všechny před datem");
    EXPECT_EQ(listed(), "bcd");
    // The unknown module "?" goes together with the empty one, as neither belongs to a document.
    // "d" belongs to an invoice and stays.
    remove("Všechny události mimo dokladů (prázdný modul)");
    EXPECT_EQ(listed(), "d");
    remove("Všechny události");
    // Counted in the table and not in the grid, so the deletion itself must not have logged a new
    // event either.
    EXPECT_EQ(firm.count(t::event), 0);
}

TEST_F(EventLogForm, OnlyAnAdministratorDeletes)
{
    logInAsOrdinaryUser();
    // The refusal comes in place of the dialog, before an option can be chosen.
    askToDelete();
    EXPECT_EQ(user.message().text, "Mazat události může jen administrátor.");
    user.answer(Button::Storno);
    EXPECT_EQ(listed(), "abcd");
}

TEST_F(MaintenanceForms, ABackupIsMadeAndRestored)
{
    firm.db().exec("INSERT INTO strediska (kod) VALUES ('ZAL')");
    user.open("zaloha");
    // No target is set yet, and the form says so without starting anything.
    user.click("Zálohovat");
    EXPECT_EQ(user.message().text, "Není zadán cíl kam uložit soubor");
    user.answer(Button::Storno);
    user.click("...");
    choosePath(user, folder.path());
    user.snapshot("zaloha");
    // With a folder chosen, Enter alone starts the backup.
    user.press("Enter");
    EXPECT_EQ(state(), "Záloha byla dokončena!");
    user.click("Hotovo");
    // The backup is entered in the log after it is made, so the event is in the firm's data and
    // not something the archive must hold.
    EXPECT_EQ(firm.count(t::event, "popis = 'Záloha dat'"), 1);

    firm.db().exec("DELETE FROM strediska");
    // The name marks it as a backup of the other kind of books. The list must leave it out, so one
    // row remains although the folder holds two cabinets.
    putFile(folder.filePath("JÚ12345678_20260701000000_1.cab"), "the other kind of books");
    user.open("obnova");
    user.snapshot("obnova");
    EXPECT_EQ(user.control<Grid>("SouboryZaloh").rows().size(), 1);
    user.click("Obnovit");
    EXPECT_EQ(state(), "Obnova dat úspěšně dokončena.");
    user.snapshot("obnova_hotovo");
    user.click("Hotovo");
    EXPECT_EQ(user.formName(), "");
    // The row was deleted after the backup, so finding it again proves that the data came from the
    // archive.
    EXPECT_EQ(firm.count(t::strediska, "kod = 'ZAL'"), 1);
}

/// The target folder can be typed as well as chosen: a typed one that exists takes the backup and becomes the
/// usual folder, and one that does not is refused before anything is written.
TEST_F(MaintenanceForms, ABackupGoesIntoATypedFolder)
{
    user.open("zaloha");
    // Clears the field before typing, because a folder proposed earlier would otherwise stay in
    // front of the new text. The closing line break confirms the path and starts the backup.
    const auto typeFolder = [&](const QString& path) {
        user.focus("adresar");
        user.press("Ctrl+A Backspace");
        user.type(path + "\n");
    };
    // The folder does not exist. It must be refused with its path in the footer, and must not be
    // created on the way, which the last line of the test checks.
    typeFolder(folder.filePath("chybi"));
    EXPECT_EQ(user.message().text, "Adresář pro zálohu neexistuje");
    EXPECT_EQ(user.message().footer, folder.filePath("chybi"));
    user.answer(Button::Storno);
    EXPECT_EQ(user.focused(), "adresar");
    EXPECT_EQ(state(), "Vyberte cílový adresář, kam soubor zálohy uložit.");
    user.snapshot("zaloha_zadany_adresar");

    // The slash at the end is dropped before the folder is remembered, so the setting holds the
    // same path as if it had been picked in the dialog.
    typeFolder(folder.path() + "/");
    EXPECT_EQ(state(), "Záloha byla dokončena!");
    EXPECT_EQ(listBackups(firm.context, folder.path()).size(), 1);
    EXPECT_EQ(firm.settings.regvalue("_ZalohyBezne"), folder.path());
    user.click("Hotovo");
    EXPECT_EQ(user.formName(), "");
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("chybi")));
}

TEST_F(MaintenanceForms, ABackupMadeIsToldAsMadeWhenItsEventCannotBeWritten)
{
    // The disk has room for the files that a backup makes, and for no more.
    qint64 filesOfABackup = 0;
    {
        // A rehearsal into another folder counts the files that one backup makes. Counting them
        // here keeps the test right when a backup comes to need more or fewer.
        const FullDisk roomy(FullDisk::plenty);
        ASSERT_TRUE(QDir().mkpath(firm.scratch("zkouska")));
        ASSERT_TRUE(zalohovat(firm.context, firm.scratch("zkouska")));
        filesOfABackup = roomy.usedFiles();
    }
    ASSERT_GT(filesOfABackup, 0);
    firm.settings.regvalue("_ZalohyBezne", folder.path());
    user.open("zaloha");
    {
        // Allows as many files as the rehearsal used, so the backup itself fits and writing its
        // event is what fails.
        const FullDisk disk(FullDisk::plenty, ENOSPC, filesOfABackup);
        user.click("Zálohovat");
        const Message told = user.message();
        EXPECT_EQ(told.instruction, "Záloha byla dokončena.");
        EXPECT_EQ(told.text, "Záznam o záloze se do protokolu událostí nepodařilo zapsat.");
        EXPECT_TRUE(told.expanded.startsWith("Soubor zálohy je celý")) << told.expanded.toStdString();
        EXPECT_TRUE(told.expanded.contains("Uvolněte na něm místo")) << told.expanded.toStdString();
        // A warning and not an error: the archive is whole, and a user told of a failure might
        // throw it away.
        EXPECT_EQ(told.icon, MessageIcon::Warning);
        user.snapshot("zaloha_bez_udalosti");
        user.answer(Button::OK);
    }
    EXPECT_EQ(state(), "Záloha byla dokončena!");
    user.click("Hotovo");
    EXPECT_EQ(user.formName(), "");
    // The event is really missing, while the archive can be listed and its database unpacked.
    EXPECT_EQ(firm.count(t::event, "popis = 'Záloha dat'"), 0);
    const std::vector<BackupFile> made = listBackups(firm.context, folder.path());
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(readCabinetEntry(folder.filePath(made.front().name), "DATA.sqlite").has_value());
}

TEST_F(MaintenanceForms, AnArchiveOfAnotherFirmIsNotRestoredUnlessTheUserSaysSo)
{
    ASSERT_TRUE(zalohovat(firm.context, folder.path()));
    const QString archive = folder.filePath(listBackups(firm.context, folder.path()).back().name);
    // Another firm's backup, renamed to this firm's name.
    const QString data = folder.filePath("cizi.sqlite");
    putFile(data, contentOf(firm.db().path()));
    // The connection is a temporary that closes at the end of the statement, so the change is in
    // the file before its bytes are packed on the next line.
    Database(data).exec("UPDATE firma SET ico = '87654321', firma = 'Cizí a.s.'");
    writeCabinet(archive, {{"firma.txt", "Cizi"}, {"DATA.sqlite", contentOf(data)}});
    QFile::remove(data);
    // The whole file is kept for comparison. Equal bytes say more than equal rows: nothing was
    // written to it at all.
    const QByteArray before = contentOf(firm.db().path());

    firm.settings.regvalue("_ZalohyBezne", folder.path());
    user.open("obnova");
    user.click("Obnovit");
    const Message asked = user.message();
    EXPECT_EQ(asked.instruction, "Záloha jiné firmy");
    EXPECT_TRUE(asked.text.contains("„Cizí a.s.“, IČO 87654321")) << asked.text.toStdString();
    EXPECT_TRUE(asked.text.contains("„Test s.r.o.“, IČO 12345678")) << asked.text.toStdString();
    user.snapshot("obnova_jina_firma");
    // Enter takes the default answer, which has to be the one that does not restore.
    user.press("Enter");
    EXPECT_EQ(state(), "Data ze zálohy nebyla obnovena! Vyberte jinou zálohu.");
    EXPECT_TRUE(contentOf(firm.db().path()) == before);
}

TEST_F(MaintenanceForms, ADamagedArchiveIsRefusedAndTheFirmStaysAsItWas)
{
    firm.db().exec("INSERT INTO adresar (cislo, firma, ico) VALUES (1, 'Alfa', '11111111')");
    ASSERT_TRUE(zalohovat(firm.context, folder.path()));
    const QString archive = folder.filePath(listBackups(firm.context, folder.path()).back().name);
    const QByteArray sound = contentOf(firm.db().path());
    // Name of the firm's folder, packed as firma.txt so that the rebuilt archives carry the same
    // owner and differ in their database alone.
    const QByteArray owner = QFileInfo(firm.context.pathfirma).fileName().toUtf8();
    firm.settings.regvalue("_ZalohyBezne", folder.path());
    // The change is run on a sound copy of the database. The text and the footer are what the user
    // is then told, the footer naming the place of the damage where it is known.
    struct Case {
        const char* change;
        const char* text;
        const char* footer;
    };
    // Each change leaves a file that SQLite can open, so the restore has to check the content
    // itself: missing columns, the kind of books, dates, uniqueness and the encoding of texts. The
    // date "2026-02-29" has the right form but no such day exists, as 2026 is not a leap year. Two
    // equal codes can be stored once the index that forbids them is dropped.
    const Case cases[] = {
        {"ALTER TABLE adresar DROP COLUMN ico", "Záloha je poškozená.", "Chybí sloupec: adresar.ico"},
        {"UPDATE firma SET ucetnictvi = 'ju'", "Záloha je z jiného druhu účetnictví.", "ju"},
        {"UPDATE firma SET ucetnictvi = '  '", "Záloha je poškozená.", "Druh účetnictví není uveden."},
        // Some 600 MB for its one row, which a check of the constraint would compute. The row is written
        // before the column is declared, which changes nothing stored, as the column is computed.
        {"CREATE TABLE navic (n INTEGER); INSERT INTO navic (n) VALUES (200000000); PRAGMA writable_schema = ON;"
         "UPDATE sqlite_schema SET sql = 'CREATE TABLE navic (n INTEGER, g TEXT AS (hex(zeroblob(n))) "
         "CHECK (g <> ''''))' WHERE name = 'navic'",
         "Záloha je poškozená.", "Počítaný sloupec: navic.g"},
        {"INSERT INTO kurzy (datum, mena, kurz) VALUES ('10.06.2026', 'EUR', 250000)", "Záloha je poškozená.",
         "Sloupec: kurzy.datum"},
        {"ALTER TABLE firma DROP COLUMN verze", "Záloha je poškozená.", "Chybí sloupec: firma.verze"},
        {"PRAGMA journal_mode = WAL", "Záloha je poškozená.", ""},
        {"DROP INDEX strediska__kod; INSERT INTO strediska (kod) VALUES ('A'), ('A')", "Záloha je poškozená.",
         "Tabulka: strediska"},
        {"INSERT INTO kurzy (datum, mena, kurz) VALUES ('2026-02-29', 'EUR', 250000)", "Záloha je poškozená.",
         "Sloupec: kurzy.datum"},
        {"UPDATE adresar SET firma = CAST(x'48C328FF' AS TEXT)", "Záloha je poškozená.",
         "Sloupec: adresar.firma"},
    };
    int shown = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.change);
        const QString data = folder.filePath("zmenena.sqlite");
        // Starts from the sound bytes again in every round, so the changes do not add up and each
        // message belongs to one damage.
        putFile(data, sound);
        Database(data).execScript(test.change);
        writeCabinet(archive, {{"firma.txt", owner}, {"DATA.sqlite", contentOf(data)}});
        QFile::remove(data);
        const QByteArray before = contentOf(firm.db().path());

        user.open("obnova");
        user.click("Obnovit");
        const Message told = user.message();
        EXPECT_EQ(told.instruction, "Data nelze obnovit.");
        EXPECT_EQ(told.text, test.text);
        EXPECT_EQ(told.footer, test.footer);
        user.snapshot(QString("obnova_poskozena_%1").arg(++shown));
        user.answer(Button::Storno);
        EXPECT_EQ(state(), "Data ze zálohy nebyla obnovena! Vyberte jinou zálohu.");
        // The restore needs the firm for itself. Taking the lock here shows that a refused one has
        // given it back.
        EXPECT_NO_THROW(FolderLock{firm.context.pathfirma});
        user.click("Storno");
        EXPECT_EQ(user.formName(), "");
        EXPECT_TRUE(contentOf(firm.db().path()) == before);
        // The program's own connection must still work after the refusal, not just the file be
        // unchanged.
        EXPECT_EQ(firm.db().scalar<QString>("SELECT ico FROM adresar"), "11111111");
    }
}

TEST_F(MaintenanceForms, ABackupCutShortOrDamagedIsToldAsDamagedAndAnotherCanBeChosen)
{
    firm.db().exec("INSERT INTO strediska (kod) VALUES ('ZAL')");
    ASSERT_TRUE(zalohovat(firm.context, folder.path()));
    const QString archive = folder.filePath(listBackups(firm.context, folder.path()).back().name);
    const QByteArray whole = contentOf(archive);
    const QByteArray owner = QFileInfo(firm.context.pathfirma).fileName().toUtf8();
    // A page of the partners, wiped as a failing disk or a cut copy leaves it.
    const auto page = firm.db().scalar<qint64>("SELECT rootpage FROM sqlite_schema WHERE name = 'strediska'");
    QByteArray wiped = readCabinetEntry(archive, "DATA.sqlite").value();
    // SQLite numbers its pages from 1, so page n starts at byte (n - 1) × 4096: page 5, for
    // example, at 16384. The length stays the same, and the damage shows when the content of the
    // table is read.
    wiped.replace((page - 1) * 4096, 4096, QByteArray(4096, '\xff'));
    writeCabinet(folder.filePath("wiped.cab"), {{"firma.txt", owner}, {"DATA.sqlite", wiped}});
    writeCabinet(folder.filePath("large.cab"),
                 {{"firma.txt", QByteArray(5000, 'a')}, {"DATA.sqlite", wiped}});
    firm.db().exec("DELETE FROM strediska");
    const QByteArray before = contentOf(firm.db().path());
    firm.settings.regvalue("_ZalohyBezne", folder.path());
    struct Case {
        QByteArray archive;
        const char* why;
        QString footer;
    };
    // Three depths of damage: an archive that ends too early, one whose small text file is far too
    // big, and one that unpacks well but holds a broken database. The first footer gives both
    // sizes, so an archive of 9000 bytes cut to 6000 reads "6000 z 9000".
    const Case cases[] = {
        {whole.left(whole.size() * 2 / 3), "Archiv zálohy nelze rozbalit",
         QString("Archiv je neúplný: má %1 bajtů z %2.").arg(whole.size() * 2 / 3).arg(whole.size())},
        {contentOf(folder.filePath("large.cab")), "Archiv zálohy nelze rozbalit",
         "Soubor firma.txt v archivu je nepřiměřeně velký."},
        {contentOf(folder.filePath("wiped.cab")), "Databáze v záloze je poškozená", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.why);
        // Written under the name of the real backup, so the list offers it like a good one.
        putFile(archive, test.archive);
        user.open("obnova");
        user.click("Obnovit");
        const Message told = user.message();
        EXPECT_EQ(told.instruction, "Data nelze obnovit.");
        EXPECT_EQ(told.text, "Záloha je poškozená.");
        EXPECT_TRUE(told.expanded.startsWith(test.why)) << told.expanded.toStdString();
        EXPECT_TRUE(told.expanded.endsWith("Data firmy zůstala beze změny. Vyberte jinou zálohu."))
            << told.expanded.toStdString();
        EXPECT_EQ(told.footer, test.footer);
        user.snapshot("obnova_neuplna");
        user.answer(Button::Storno);
        EXPECT_EQ(state(), "Data ze zálohy nebyla obnovena! Vyberte jinou zálohu.");
        // The form has to stay open, otherwise the user could not choose another backup as the
        // message advises.
        ASSERT_EQ(user.formName(), "obnova");
        EXPECT_TRUE(contentOf(firm.db().path()) == before);
        user.click("Storno");
    }
    // The original archive comes back under the same name and is restored, so three refusals in a
    // row have spoiled nothing.
    putFile(archive, whole);
    user.open("obnova");
    user.click("Obnovit");
    EXPECT_EQ(state(), "Obnova dat úspěšně dokončena.");
    EXPECT_EQ(firm.count(t::strediska, "kod = 'ZAL'"), 1);
}

TEST_F(MaintenanceForms, AnEntryThatClaimsMoreThanTheBackupHoldsIsDamagedNotTooLargeForTheDisk)
{
    firm.db().exec("INSERT INTO strediska (kod) VALUES ('ZAL')");
    ASSERT_TRUE(zalohovat(firm.context, folder.path()));
    const QString archive = folder.filePath(listBackups(firm.context, folder.path()).back().name);
    // A damaged size of the database's entry: 2 GB where its blocks unpack to a few hundred kB. The size
    // comes first in the entry's record, sixteen bytes before its name.
    QByteArray damaged = contentOf(archive);
    // The length of 12 takes in the zero that ends the 11 letters. That finds the name as the
    // cabinet's record stores it.
    const qsizetype name = damaged.indexOf(QByteArray("DATA.sqlite", 12));
    // The size is written 16 bytes before the name, so a position closer to the start would put
    // the write in front of the array.
    ASSERT_GT(name, 16);
    // The bytes are stored lowest first and read as 2 147 483 647.
    damaged.replace(name - 16, 4, QByteArray("\xff\xff\xff\x7f", 4));
    putFile(archive, damaged);
    firm.db().exec("DELETE FROM strediska");
    const QByteArray before = contentOf(firm.db().path());
    firm.settings.regvalue("_ZalohyBezne", folder.path());

    // The disk has more room than the whole backup unpacks to, and less than the damaged size.
    const NoRoom disk(64 << 20);
    user.open("obnova");
    user.click("Obnovit");
    const Message told = user.message();
    EXPECT_EQ(told.text, "Záloha je poškozená.");
    EXPECT_TRUE(told.expanded.endsWith("Vyberte jinou zálohu.")) << told.expanded.toStdString();
    EXPECT_EQ(told.footer,
              "Soubor DATA.sqlite v archivu je větší než data archivu, která se z něj dají rozbalit.");
    user.answer(Button::Storno);
    EXPECT_EQ(state(), "Data ze zálohy nebyla obnovena! Vyberte jinou zálohu.");
    EXPECT_TRUE(contentOf(firm.db().path()) == before);
}

TEST_F(MaintenanceForms, AnArchiveHoldingAnEntryTwiceIsDamagedAndTheListComesBack)
{
    firm.db().exec("INSERT INTO strediska (kod) VALUES ('ZAL')");
    ASSERT_TRUE(zalohovat(firm.context, folder.path()));
    const QString archive = folder.filePath(listBackups(firm.context, folder.path()).back().name);
    const QByteArray sound = readCabinetEntry(archive, "DATA.sqlite").value();
    const QByteArray owner = QFileInfo(firm.context.pathfirma).fileName().toUtf8();
    firm.db().exec("DELETE FROM strediska");
    const QByteArray before = contentOf(firm.db().path());
    firm.settings.regvalue("_ZalohyBezne", folder.path());
    // The library writes no name twice, so the second entry is renamed in the written cabinet.
    struct Case {
        QList<CabinetEntry> entries;
        QByteArray renamed;
        QByteArray name;
        const char* footer;
    };
    const Case cases[] = {
        {{{"firma.txt", owner}, {"DATA.sqlite", sound}, {"DATB.sqlite", sound}},
         "DATB.sqlite",
         "DATA.sqlite",
         "Soubor v záloze dvakrát: DATA.sqlite"},
        {{{"firma.txt", owner}, {"DATA.sqlite", sound}, {"firmb.txt", "Jina"}},
         "firmb.txt",
         "firma.txt",
         "Soubor v záloze dvakrát: firma.txt"},
        // An unpacker of a system that ignores the case of names would keep either.
        {{{"firma.txt", owner}, {"DATA.sqlite", sound}, {"data.sqlite", sound}},
         {},
         {},
         "Soubor v záloze dvakrát: data.sqlite"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.footer);
        writeCabinet(archive, test.entries);
        // The third case needs no renaming: names that differ in case alone are different to the
        // library, so it writes both.
        if (!test.renamed.isEmpty()) {
            QByteArray bytes = contentOf(archive);
            // The search includes the closing zero, so it meets the stored name. The old and the
            // new name are equally long, which keeps every offset in the cabinet valid.
            const qsizetype at = bytes.indexOf(test.renamed + '\0');
            ASSERT_GT(at, 0);
            putFile(archive, bytes.replace(at, test.name.size(), test.name));
            // Makes sure that the altered file really holds the name twice. Otherwise the refusal
            // below could come from some other damage.
            ASSERT_EQ(repeatedCabinetEntryNames(archive), QStringList{QString(test.name)});
        }
        user.open("obnova");
        user.click("Obnovit");
        const Message told = user.message();
        EXPECT_EQ(told.instruction, "Data nelze obnovit.");
        EXPECT_EQ(told.text, "Záloha je poškozená.");
        EXPECT_EQ(told.footer, test.footer);
        user.snapshot("obnova_dvakrat");
        user.answer(Button::Storno);
        EXPECT_EQ(state(), "Data ze zálohy nebyla obnovena! Vyberte jinou zálohu.");
        ASSERT_EQ(user.formName(), "obnova");
        // The list is hidden while a restore runs, and it must be back for another choice.
        EXPECT_TRUE(user.control<Grid>("SouboryZaloh").isVisible());
        EXPECT_TRUE(contentOf(firm.db().path()) == before);
        user.click("Storno");
    }
    writeCabinet(archive, {{"firma.txt", owner}, {"DATA.sqlite", sound}});
    user.open("obnova");
    user.click("Obnovit");
    EXPECT_EQ(state(), "Obnova dat úspěšně dokončena.");
    EXPECT_EQ(firm.count(t::strediska, "kod = 'ZAL'"), 1);
}

TEST_F(MaintenanceForms, AfterARefusalAnotherBackupIsChosenAndRestored)
{
    firm.db().exec("INSERT INTO strediska (kod) VALUES ('ZAL')");
    // The clock is set a day apart for the two backups, which gives them a clear order and names
    // of their own.
    firm.context.clock.set(QDateTime(QDate(2026, 6, 14), QTime(9, 0)));
    ASSERT_TRUE(zalohovat(firm.context, folder.path()));
    firm.context.clock.set(QDateTime(QDate(2026, 6, 15), QTime(9, 0)));
    ASSERT_TRUE(zalohovat(firm.context, folder.path()));
    const std::vector<BackupFile> backups = listBackups(firm.context, folder.path());
    ASSERT_EQ(backups.size(), 2);
    // Empties the newest backup, the one on which the form stands when it opens, so the first
    // attempt fails without a choice.
    putFile(folder.filePath(backups.back().name), "");
    firm.db().exec("DELETE FROM strediska");
    firm.settings.regvalue("_ZalohyBezne", folder.path());

    user.open("obnova");
    user.click("Obnovit");
    EXPECT_EQ(user.message().text, "Soubor není zálohou programu ZEPO.");
    user.answer(Button::Storno);
    EXPECT_EQ(state(), "Data ze zálohy nebyla obnovena! Vyberte jinou zálohu.");
    user.snapshot("obnova_jina_zaloha");
    Grid& list = user.control<Grid>("SouboryZaloh");
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.rows().size(), 2);
    // The older backup is the first row. It is sound, and restoring it from the same form shows
    // that the refusal was not final.
    list.navigate(Grid::Step::First);
    user.click("Obnovit");
    EXPECT_EQ(state(), "Obnova dat úspěšně dokončena.");
    EXPECT_EQ(firm.count(t::strediska, "kod = 'ZAL'"), 1);
}

TEST_F(MaintenanceForms, AfterARefusalTheListStaysOnTheBackupThatWasChosen)
{
    for (const int day : {13, 14, 15}) {
        firm.context.clock.set(QDateTime(QDate(2026, 6, day), QTime(9, 0)));
        ASSERT_TRUE(zalohovat(firm.context, folder.path()));
    }
    const std::vector<BackupFile> backups = listBackups(firm.context, folder.path());
    ASSERT_EQ(backups.size(), 3);
    // The middle one of three: a cursor thrown back to either end of the list after the refusal
    // would be noticed.
    const QString chosen = backups[1].name;
    putFile(folder.filePath(chosen), "");
    firm.settings.regvalue("_ZalohyBezne", folder.path());

    user.open("obnova");
    Grid& list = user.control<Grid>("SouboryZaloh");
    list.navigate(Grid::Step::First);
    list.navigate(Grid::Step::Next);
    // If the cursor stood elsewhere, the test would go on with a sound backup and prove nothing.
    ASSERT_EQ(list.current()[f::nazev], chosen);
    user.click("Obnovit");
    EXPECT_EQ(user.message().text, "Soubor není zálohou programu ZEPO.");
    user.answer(Button::Storno);
    EXPECT_EQ(state(), "Data ze zálohy nebyla obnovena! Vyberte jinou zálohu.");
    // The newest is another backup: standing on it, the next Obnovit would restore what nobody chose.
    EXPECT_EQ(list.current()[f::nazev], chosen);
}

/// Presses Esc once the form says that it has begun to read the archive.
class EscapeOnStep : public QObject {
public:
    EscapeOnStep(QLabel& state, QWidget& form, const QString& step)
        : m_state(state), m_form(form), m_step(step)
    {
        // Watches the label, as the restore runs inside the click on its button and the test has
        // no other moment to act in between. The filter goes when this object does, so it must be
        // made after the form is opened and before the click.
        state.installEventFilter(this);
    }

    // A paint event means that the step's text is really on the screen. The key is posted and not
    // sent, so it waits in the queue until the form next handles events and does not interrupt the
    // painting. The queue takes over the event and deletes it. Returning false lets the label
    // paint as usual.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_pressed && m_state.text() == m_step) {
            m_pressed = true;
            QCoreApplication::postEvent(&m_form,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        }
        return false;
    }

private:
    QLabel& m_state;
    QWidget& m_form;
    QString m_step;
    // The label can be painted several times with the same text, and a second Esc would reach the
    // message or the form instead of the restore.
    bool m_pressed = false;
};

TEST_F(MaintenanceForms, EscStopsTheRestoreAndTheFirmStaysAsItWas)
{
    firm.db().exec("INSERT INTO strediska (kod) VALUES ('ZAL')");
    ASSERT_TRUE(zalohovat(firm.context, folder.path()));
    firm.db().exec("DELETE FROM strediska");
    firm.settings.regvalue("_ZalohyBezne", folder.path());
    const QByteArray before = contentOf(firm.db().path());

    // Stops the restore at three different steps, from saving the present data to reading the
    // archive. At whichever it stops, the firm's file has to keep its bytes.
    for (const char* step :
         {"Záloha stávajících dat", "Obnovují se data ze zálohy", "Načítám data ze zálohy"}) {
        SCOPED_TRACE(step);
        user.open("obnova");
        const EscapeOnStep escape(user.control<QLabel>("stav"), user.form(), step);
        user.click("Obnovit");
        EXPECT_EQ(user.message().instruction, "Obnova dat byla přerušena.");
        user.snapshot("obnova_prerusena");
        user.answer(Button::OK);
        EXPECT_EQ(state(), "Obnova dat byla přerušena. Data firmy zůstala beze změny.");
        EXPECT_TRUE(contentOf(firm.db().path()) == before);
        EXPECT_EQ(user.formName(), "obnova");
        user.click("Storno");
    }
    // Nobody presses Esc this time, and the same backup goes through, so an interrupted restore
    // can simply be repeated.
    user.open("obnova");
    user.click("Obnovit");
    EXPECT_EQ(state(), "Obnova dat úspěšně dokončena.");
    EXPECT_EQ(firm.count(t::strediska, "kod = 'ZAL'"), 1);
}

/// Runs an action once the form shows a step.
class OnStep : public QObject {
public:
    // The action is kept until the label shows the step. The filter hangs on the label, so the
    // form has to be open by now.
    OnStep(QLabel& state, const QString& step, std::function<void()> action)
        : m_state(state), m_step(step), m_action(std::move(action))
    {
        state.installEventFilter(this);
    }

    // exchange empties m_action before the action is called. Should the action itself cause a
    // repaint, or the label be painted again later, it is not run twice.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_action && m_state.text() == m_step)
            std::exchange(m_action, {})();
        return false;
    }

private:
    QLabel& m_state;
    QString m_step;
    std::function<void()> m_action;
};

TEST_F(MaintenanceForms, AFullDiskIsToldAsSuchAndTheBackupAsSound)
{
    firm.db().exec("INSERT INTO strediska (kod) VALUES ('ZAL')");
    ASSERT_TRUE(zalohovat(firm.context, folder.path()));
    firm.db().exec("DELETE FROM strediska");
    firm.settings.regvalue("_ZalohyBezne", folder.path());
    const QByteArray before = contentOf(firm.db().path());

    for (const char* step : {"Obnovují se data ze zálohy", "Načítám data ze zálohy"}) {
        SCOPED_TRACE(step);
        // Declared outside the action so that the disk fills up in the middle of the restore and
        // gets its room back by reset(). It also outlives the watcher, whose action refers to it.
        std::optional<FullDisk> disk;
        user.open("obnova");
        const OnStep full(user.control<QLabel>("stav"), step, [&] { disk.emplace(0); });
        user.click("Obnovit");
        const Message told = user.message();
        EXPECT_TRUE(told.expanded.contains("Uvolněte na něm místo")) << told.expanded.toStdString();
        // Space on the disk has nothing to do with the archive, and a user who took it for damaged
        // might delete the last good copy.
        EXPECT_TRUE(told.expanded.endsWith("Chyba není v záloze, nemažte ji."))
            << told.expanded.toStdString();
        user.answer(Button::Storno);
        // The room is given back once the message is answered, so the rest of the round and the
        // next one do not run on a full disk.
        disk.reset();
        EXPECT_EQ(state(), "Na disku došlo volné místo, data nebyla obnovena. Záloha je v pořádku: uvolněte "
                           "místo a obnovu opakujte.");
        user.snapshot("obnova_plny_disk");
        EXPECT_TRUE(contentOf(firm.db().path()) == before);
        ASSERT_EQ(user.formName(), "obnova");
        user.click("Storno");
    }
    // With room made, the same backup is restored.
    user.open("obnova");
    user.click("Obnovit");
    EXPECT_EQ(state(), "Obnova dat úspěšně dokončena.");
    EXPECT_EQ(firm.count(t::strediska, "kod = 'ZAL'"), 1);
}

TEST_F(MaintenanceForms, TheRestoreButtonIsInSightInTheSmallestWindow)
{
    user.resize(790, 385); // what the bars leave of 790 × 500
    user.open("obnova");
    const QWidget& button = user.control("Obnovit");
    // visibleRegion leaves out whatever the window cuts off, so it equals the button's rectangle
    // when no edge of it is hidden.
    EXPECT_EQ(button.visibleRegion().boundingRect(), button.rect());
}

TEST_F(MaintenanceForms, RestoreNeedsAFileTheFirmForItselfAndAnAdministrator)
{
    // Without a folder the backup goes among the quick ones. The folder of ordinary backups stays
    // empty, which is why the first attempt finds no file.
    ASSERT_TRUE(zalohovat(firm.context));
    // A second workstation keeps the firm open for the whole test, so the restore cannot have it
    // for itself.
    const auto other = firm.secondWorkstation();
    user.open("obnova");
    user.click("Obnovit");
    EXPECT_EQ(user.message().text, "Není vybrán žádný soubor.");
    user.answer(Button::Storno);

    user.click("Rychlé zálohy");
    EXPECT_FALSE(user.sees("adresar"));
    user.click("Obnovit");
    user.answer(Button::Zavrit);
    EXPECT_EQ(state(), "Obnova dat se nezdařila");
    user.press("Enter");

    logInAsOrdinaryUser();
    user.open("obnova");
    // An ordinary user is turned away at the opening, before the form is shown.
    EXPECT_EQ(user.message().text, "Obnovovat data může jen administrátor.");
    user.answer(Button::Storno);
    EXPECT_EQ(user.formName(), "");
}

struct UpdateForm : MaintenanceForms {
    // Serves the version file and opens the form, which asks for it at once, then waits for the
    // answer. The installer, if the test needs one, must be on the site before this, as its size
    // is asked for in the same step.
    void check(const QByteArray& version)
    {
        site.serve("/upd.txt", version);
        user.open("ftpaktualizace");
        awaitTransfer();
    }

    // Takes the form up to a finished download with a published installer. A megabyte is counted
    // as a million bytes here, so 10 000 000 reads 10.00 MB.
    void download()
    {
        site.publish("SetupZepo92.exe", installer);
        check("9.2");
        EXPECT_EQ(state(), "Byla nalezena novější verze programu:\nZepo 9.2  ( 10.00 MB )");
        user.click("Stáhnout instalaci");
        awaitTransfer();
    }

    void awaitTransfer()
    {
        // Storno is enabled again when nothing is being transferred. Reading the state earlier
        // would give the text of a step still running.
        user.waitUntil([&] { return user.isEnabled("Storno"); });
    }

    UpdateSite site{firm.settings};
    // The smallest size that is still offered; one byte less counts as no installer, as the first
    // test shows.
    const QByteArray installer = QByteArray(10'000'000, 'x');
};

TEST_F(UpdateForm, OffersNeitherTheSameVersionNorASmallFile)
{
    // Versions compare as decimal numbers: 9.17 is not newer than the installed one, while the
    // other tests are offered 9.2, which by its parts would come before 9.17.
    check("9.17");
    EXPECT_TRUE(state().startsWith("Máte nainstalovánu poslední verzi programu."));
    user.press("Enter");

    // The file name holds the version without its dot. With 9 999 999 bytes the file is one byte
    // short, and is told of as if it were not there.
    site.publish("SetupZepo918.exe", installer.chopped(1));
    check("9.18");
    EXPECT_EQ(state(), "Nepodařilo se najít instalační soubor aktualizace\nSetupZepo918.exe");
    EXPECT_FALSE(user.sees("Stáhnout instalaci"));
    // The version found is remembered even though there was nothing to install.
    EXPECT_EQ(firm.settings.regvalue("_WebVersion"), "9.18");
}

TEST_F(UpdateForm, TakesNoInstallerLargerThanItWasAnnounced)
{
    // Far larger than any installer of the program, which would take the download days on a slow line.
    site.serveRaw("/SetupZepo93.exe", "HTTP/1.1 200 OK\r\nContent-Length: 2000000000\r\n\r\n");
    check("9.3");
    EXPECT_EQ(state(), tooLargeAnswer);
    // The announced length alone decides, before any content comes: the answer served here has no
    // body.
    EXPECT_FALSE(user.sees("Stáhnout instalaci"));
    user.press("Enter");

    // The site announced one size, and then sends more.
    site.publish("SetupZepo92.exe", installer);
    check("9.2");
    // Replaced between the question for the size and the download: 10 000 001 bytes arrive where
    // 10 000 000 were announced.
    site.publish("SetupZepo92.exe", installer + "x");
    user.click("Stáhnout instalaci");
    awaitTransfer();
    EXPECT_EQ(state(), tooLargeAnswer);
    EXPECT_FALSE(user.isEnabled("Stáhnout instalaci"));
    // instaluj is the path that the end of the program goes by, so a refused file must not be left
    // in it.
    EXPECT_TRUE(firm.context.oschook.instaluj.isEmpty());
}

TEST_F(UpdateForm, LeavesAVerifiedInstallerForTheEndOfTheProgram)
{
    bool ended = false;
    // Stands in for the procedure that ends the program, so the test sees that it was called and
    // goes on running.
    registry.addProcedure("konec", [&](const Opening&) { return ended = true; });
    download();
    EXPECT_TRUE(state().contains("kam chcete instalační soubor uložit")) << state().toStdString();
    user.snapshot("ftpaktualizace");
    user.click("Instalovat");

    EXPECT_TRUE(ended);
    const QString& waiting = firm.context.oschook.instaluj;
    ASSERT_TRUE(contentOf(waiting) == installer);
    // The form leaves the installer and its folder for the end of the program, which does not come
    // here, so the test removes them itself.
    QFileInfo(waiting).dir().removeRecursively();
}

TEST_F(UpdateForm, SavesAVerifiedInstaller)
{
    download();
    // The other way out of a verified download: the file goes to a chosen folder under its own
    // name, with the same bytes.
    user.click("Uložit");
    choosePath(user, folder.path());
    user.click("Hotovo");
    EXPECT_TRUE(contentOf(folder.filePath("SetupZepo92.exe")) == installer);
}

TEST_F(UpdateForm, TellsASiteWhoseCertificateFailsAsSuch)
{
    // The publisher's certificate is issued by an authority that the computer trusts, through one whose
    // certificate the site leaves out.
    HttpServer secure(HttpServer::Security::Tls, HttpServer::Certificate::WithoutItsIssuer);
    // The computer trusts the authority at the top, so what is left to fail is the link missing in
    // between, and the message can name that cause.
    const TrustedServer trusted(secure);
    secure.serve("/upd.txt", "9.2\n");
    // Points the form to the secure server in place of the plain one that the fixture set up.
    firm.settings.regvalue("_WebAktualizace", secure.url().toString());
    user.open("ftpaktualizace");
    awaitTransfer();
    EXPECT_EQ(state(),
              "Certifikát serveru 127.0.0.1 nelze ověřit: server neposlal celý řetěz certifikátů, nebo "
              "certifikát nevydala autorita, které počítač důvěřuje.");
    EXPECT_FALSE(user.sees("Stáhnout instalaci"));
}

TEST_F(UpdateForm, TakesNoFileThatTheSitePacksUnasked)
{
    // The version file, the installer and its signature, each packed by a content coding: their bytes, and
    // the size announced, are not the file's.
    const QByteArray packed = "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: ";
    // The body is a plain "9.2" that would read well. The header alone has to be enough for the
    // refusal.
    site.serveRaw("/upd.txt", packed + "3\r\n\r\n9.2");
    user.open("ftpaktualizace");
    awaitTransfer();
    EXPECT_EQ(state(), packedAnswer);
    user.press("Enter");

    // Here the packing shows when the size is asked for, so the installer is not even offered.
    site.serveRaw("/SetupZepo92.exe", packed + "10000000\r\n\r\n");
    check("9.2");
    EXPECT_EQ(state(), packedAnswer);
    EXPECT_FALSE(user.sees("Stáhnout instalaci"));
    user.press("Enter");

    site.publish("SetupZepo92.exe", installer);
    // The installer is plain this time and just its signature comes packed. The download runs to
    // its end and still must not offer the file.
    site.serveRaw("/SetupZepo92.exe.sig", packed + "64\r\n\r\n" + QByteArray(64, 'x'));
    check("9.2");
    user.click("Stáhnout instalaci");
    awaitTransfer();
    user.snapshot("ftpaktualizace_zabaleny");
    EXPECT_EQ(state(), packedAnswer);
    EXPECT_FALSE(user.sees("Uložit"));
    EXPECT_TRUE(firm.context.oschook.instaluj.isEmpty());
}

TEST_F(UpdateForm, AnErrorPageIsNoInformationAndNoInstaller)
{
    // The site without the files answers "404 Not Found" to each.
    site.serveRaw("/upd.txt", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\n9.20");
    user.open("ftpaktualizace");
    awaitTransfer();
    EXPECT_EQ(state(), "Nepodařilo se najít informaci o aktualizaci");
    user.snapshot("ftpaktualizace_bez_informace");
    user.press("Enter");

    check("9.2");
    EXPECT_EQ(state(), "Nepodařilo se najít instalační soubor aktualizace\nSetupZepo92.exe");
    EXPECT_FALSE(user.sees("Stáhnout instalaci"));
    user.press("Enter");

    // Gone between the question for its size and the download, or there without its signature.
    site.publish("SetupZepo92.exe", installer);
    check("9.2");
    // The size was answered, then the file went. The form has to tell this like a file that was
    // missing from the beginning.
    site.serveRaw("/SetupZepo92.exe", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    user.click("Stáhnout instalaci");
    awaitTransfer();
    EXPECT_EQ(state(), "Nepodařilo se najít instalační soubor aktualizace\nSetupZepo92.exe");
    user.press("Enter");

    site.serve("/SetupZepo92.exe", installer);
    // Overrides the signature that was published above with the installer. A file without one is
    // treated like a file with a wrong one.
    site.serveRaw("/SetupZepo92.exe.sig", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    check("9.2");
    user.click("Stáhnout instalaci");
    awaitTransfer();
    EXPECT_EQ(state(), "Instalační soubor neprošel kontrolou pravosti a byl smazán.");
    EXPECT_FALSE(user.sees("Uložit"));
    EXPECT_TRUE(firm.context.oschook.instaluj.isEmpty());
}

TEST_F(UpdateForm, OffersNothingThatAnotherKeySigned)
{
    // The installer and its signature are the ones the site publishes. Just the key that they are
    // checked by differs, and that alone must refuse the file.
    firm.settings.regvalue("_KlicAktualizace", QString(64, u'1'));
    download();
    EXPECT_EQ(state(), "Instalační soubor neprošel kontrolou pravosti a byl smazán.");
    EXPECT_FALSE(user.isEnabled("Stáhnout instalaci"));
    EXPECT_FALSE(user.sees("Uložit"));
}

TEST_F(MaintenanceForms, OnlyAnAdministratorOpensTheConsole)
{
    logInAsOrdinaryUser();
    user.open("console");
    user.snapshot("console_refused");
    // The message comes in place of the form, so no form is open afterwards.
    const Message refused = user.answer(Button::Storno);
    EXPECT_EQ(refused.text, "Otevřít konzolu může jen administrátor.");
    EXPECT_EQ(user.formName(), "");

    // The same steps with an administrator open the console, so the refusal above came from the
    // right and not from the form.
    Konfig(firm.context).saveUser({.id = "ADAM", .administrator = true}, {firm.entry});
    firm.context.oschook.iduser = "ADAM";
    user.open("console");
    EXPECT_EQ(user.formName(), "console");
}

struct ConsoleForm : MaintenanceForms {
    ConsoleForm() { user.open("console"); }

    // Reads one of the two text boxes by its name: edtCode holds what is typed, edtOutput what
    // came of it.
    QString box(const QString& name) const { return user.control<QPlainTextEdit>(name).toPlainText(); }
};

TEST_F(ConsoleForm, EnterRunsEachLineOnce)
{
    EXPECT_FALSE(user.isEnabled("cmdExecute"));
    // The semicolon inside the quotes must not split the first line into two statements. Each line
    // break runs the line just typed, and the second line already sees the row of the first.
    user.type("INSERT INTO dkp (nazev) VALUES ('a;b')\nSELECT nazev, 0.5 AS pul FROM dkp\n");
    user.snapshot("console");
    EXPECT_EQ(box("edtOutput"), "Změněno záznamů: 1\nnazev | pul\na;b | 0.5");
    // Lines run by Enter do not go into the history of whole texts, so there is nothing to go back
    // to.
    EXPECT_FALSE(user.isEnabled("cmdPrevious"));
}

TEST_F(ConsoleForm, WholeTextsAreKeptInTheHistory)
{
    // Switches the running by Enter off. A line break is then part of the text, and cmdExecute
    // runs the whole of it.
    user.click("chkImmediate");
    for (const char* text : {"SELECT 1", "SELECT\n2"}) {
        user.focus("edtCode");
        user.type(text);
        user.click("cmdExecute");
        EXPECT_EQ(box("edtCode"), "");
    }
    user.click("cmdPrevious");
    // The text comes back with its line break as one entry. At either end of the history the
    // button that would lead further is disabled.
    EXPECT_EQ(box("edtCode"), "SELECT\n2");
    EXPECT_FALSE(user.isEnabled("cmdNext"));
    user.click("cmdPrevious");
    EXPECT_EQ(box("edtCode"), "SELECT 1");
    EXPECT_FALSE(user.isEnabled("cmdPrevious"));
    EXPECT_TRUE(user.isEnabled("cmdNext"));
}

TEST_F(ConsoleForm, AFullDiskIsExplained)
{
    // No room at all from the start, so the first write of the statement fails.
    std::optional<FullDisk> disk(std::in_place, 0);
    user.type("INSERT INTO dkp (nazev) VALUES ('x')\n");
    const Message told = user.message();
    EXPECT_EQ(told.instruction, "Došlo k chybě");
    EXPECT_EQ(told.text, "Došlo k problému při vykonání příkazu.");
    // The number is SQLite's result code for a full disk, with a sentence in Czech below it.
    EXPECT_EQ(told.footer, "Chyba č. 13\nNa disku není dost místa.");
    EXPECT_THAT(told.expanded.toStdString(), testing::HasSubstr("Uvolněte na něm místo"));
    user.answer(Button::Storno);
    disk.reset();
    // Counted with room on the disk again: the failed insert has left no row.
    EXPECT_EQ(firm.count(t::dkp), 0);
}

TEST_F(ConsoleForm, AScriptGoesOnAfterErrorsAndReachesNoOtherFile)
{
    const QString script =
        "ATTACH '%1' AS other; VACUUM INTO '%1'; INSERT INTO dkp (nazev) VALUES ('kept'); BEGIN; DELETE FROM dkp";
    // Both %1 are replaced by one arg(). The script tries to reach a second file in two ways,
    // writes one row, and then begins a transaction that it does not end.
    putFile(folder.filePath("a.sql"), script.arg(folder.filePath("other")).toUtf8());
    user.click("cmdLoad");
    choosePath(user, folder.filePath("a.sql"));
    user.click("cmdExecute");

    for (const char* error : {"souborem firmy", "souborem firmy", "Transakce nebyla ukončena"}) {
        EXPECT_THAT(user.message().footer.toStdString(), testing::HasSubstr(error));
        user.answer(Button::Storno);
    }
    EXPECT_EQ(user.formName(), "console");
    // The row stays because the insert was done before BEGIN. The deletion after it belonged to
    // the unfinished transaction and is undone.
    EXPECT_EQ(firm.count(t::dkp), 1);
    EXPECT_FALSE(QFile::exists(folder.filePath("other")));
}

TEST_F(ConsoleForm, LoadsAScriptOfCodePage1250AsItsLettersAndRefusesDamagedUtf8)
{
    // Read as UTF-8, the "ň" of code page 1250 would become a mark of a letter lost, and be written so.
    const QString script = "UPDATE firma SET mesto = 'Plzeň', ulice = 'Čs. armády'";
    // The same letters in three forms: code page 1250, UTF-8, and UTF-8 with its mark at the
    // beginning. The mark must not end up in the text.
    for (const QByteArray& bytes : {toCp1250(script), script.toUtf8(), "\xef\xbb\xbf" + script.toUtf8()}) {
        putFile(folder.filePath("a.sql"), bytes);
        user.click("cmdLoad");
        choosePath(user, folder.filePath("a.sql"));
        EXPECT_EQ(user.text("edtCode"), script) << bytes.toHex().toStdString();
    }
    QByteArray damaged = ("SELECT 1;\n" + script).toUtf8();
    damaged.insert(damaged.indexOf("Plze") + 4, '\xc4');
    putFile(folder.filePath("a.sql"), damaged);
    user.click("cmdLoad");
    choosePath(user, folder.filePath("a.sql"));
    user.snapshot("console_utf8");
    const Message refused = user.answer(Button::Storno);
    EXPECT_EQ(refused.text, "Soubor se nenahrál: jeho řádek 2 není platný text v kódování UTF-8.");
    EXPECT_THAT(refused.expanded.toStdString(), testing::HasSubstr("a jeho řádek 2 v něm není platný text"));
    EXPECT_EQ(user.text("edtCode"), script) << "the text loaded before stays";
}

TEST_F(ConsoleForm, LeavesHowTheFileIsWrittenAsItIs)
{
    const auto setting = [&](const char* pragma) {
        return firm.db().scalar<QString>(QString("PRAGMA ") + pragma);
    };
    const QString journal = setting("journal_mode");
    user.click("chkImmediate");
    user.focus("edtCode");
    // Three ways to write a setting: with an equals sign, with the schema and mixed case, and in
    // brackets. The plain question for the journal mode and the update are allowed and must still
    // run after the refusals.
    user.type("PRAGMA journal_mode = WAL; PRAGMA main.Locking_Mode = EXCLUSIVE; PRAGMA synchronous(OFF);\n"
              "PRAGMA journal_mode; UPDATE firma SET firma = 'Beta'");
    user.click("cmdExecute");
    for (const char* pragma : {"journal_mode", "locking_mode", "synchronous"}) {
        user.snapshot(QString("pragma_refused_") + pragma);
        const Message refused = user.answer(Button::Storno);
        // 23 is SQLite's code for a statement that was not authorized.
        EXPECT_EQ(refused.footer.section(u'\n', 0, 0), "Chyba č. 23");
        EXPECT_TRUE(refused.footer.contains(QString("PRAGMA ") + pragma + " nelze v konzole měnit"))
            << refused.footer.toStdString();
    }
    EXPECT_FALSE(user.hasMessage());
    EXPECT_EQ(box("edtOutput"), "journal_mode\n" + journal + "\nZměněno záznamů: 1");
    EXPECT_EQ(firm.db().scalar<QString>("SELECT firma FROM firma"), "Beta");
    // Read through the program's own connection, so it tells the state of the file and not just of
    // the console.
    EXPECT_EQ(setting("journal_mode"), journal);
    // The console's connection, having written, holds no lock that shuts the others out.
    firm.db().exec("UPDATE firma SET firma = 'Gama'");
}

TEST_F(ConsoleForm, LeavesWhatMarksTheFileAsTheProgramsAsItIs)
{
    // After "PRAGMA application_id = 0" no workstation would open the firm.
    const auto setting = [&](const char* pragma) {
        return firm.db().scalar<qint64>(QString("PRAGMA ") + pragma);
    };
    // Kept before the script runs, as the values belong to the program and the test need not know
    // them.
    const qint64 application = setting("application_id");
    const qint64 version = setting("user_version");
    user.click("chkImmediate");
    user.focus("edtCode");
    // Four attempts to write are refused one by one, while asking for the value of application_id
    // is allowed.
    user.type("PRAGMA application_id = 0; PRAGMA main.User_Version(7); PRAGMA schema_version = 1;\n"
              "PRAGMA writable_schema = ON; PRAGMA application_id; SELECT 1");
    user.click("cmdExecute");
    user.snapshot("console_znacky");
    for (const char* pragma : {"application_id", "user_version", "schema_version", "writable_schema"}) {
        const Message refused = user.answer(Button::Storno);
        EXPECT_EQ(refused.footer.section(u'\n', 0, 0), "Chyba č. 23");
        EXPECT_TRUE(refused.footer.contains(QString("PRAGMA ") + pragma + " nelze v konzole měnit"))
            << refused.footer.toStdString();
    }
    EXPECT_FALSE(user.hasMessage());
    // The heading and the value of the question, then the heading "1" and the value "1" of the
    // last SELECT.
    EXPECT_EQ(box("edtOutput"), "application_id\n" + QString::number(application) + "\n1\n1");
    EXPECT_EQ(setting("application_id"), application);
    EXPECT_EQ(setting("user_version"), version);
}

TEST_F(ConsoleForm, TellsARefusedExtensionAndAMistypedStatementInCzech)
{
    user.click("chkImmediate");
    user.focus("edtCode");
    // Three statements that fail for different reasons and a good one at the end, whose result
    // shows that the script went on.
    user.type("SELECT load_extension('libm.so'); SELEC 1; SELECT nic FROM firma; SELECT 1");
    user.click("cmdExecute");
    user.snapshot("console_syntax");
    const struct {
        const char* headline;
        const char* details;
    } told[] = {
        {"Funkci load_extension konzola nespustí: program nezavádí kód z jiných souborů.",
         "not authorized to use function: load_extension"},
        {"Příkaz SQL je zapsán chybně.", "near \"SELEC\": syntax error"},
        {"Příkaz SQL je zapsán chybně.", "no such column: nic"},
    };
    for (const auto& [headline, details] : told) {
        const Message message = user.answer(Button::Storno);
        // The first line of the footer holds the number, so the comparison takes what follows it.
        // SQLite's own English words are kept among the details.
        EXPECT_EQ(message.footer.section(u'\n', 1), headline);
        EXPECT_EQ(message.expanded, details);
    }
    EXPECT_FALSE(user.hasMessage());
    EXPECT_EQ(box("edtOutput"), "1\n1");
}

TEST_F(ConsoleForm, LeavesWhatHoldsForTheWholeProgramAsItIs)
{
    // These settings hold for every connection of the process.
    const auto restore = qScopeGuard([&] {
        firm.db().exec("PRAGMA temp_store_directory = ''");
        sqlite3_soft_heap_limit64(0);
        sqlite3_hard_heap_limit64(0);
    });
    // A negative argument asks for the limit without changing it.
    const sqlite3_int64 soft = sqlite3_soft_heap_limit64(-1);
    const sqlite3_int64 hard = sqlite3_hard_heap_limit64(-1);
    user.click("chkImmediate");
    user.focus("edtCode");
    // Both directory settings and both limits, in different spellings. The messages name them in
    // lower case and without the schema, in the order in which they were tried.
    user.type(QString("PRAGMA temp_store_directory = '%1'; PRAGMA Temp.DATA_STORE_DIRECTORY('%1');\n"
                      "PRAGMA main.Temp_Store_Directory = ''; PRAGMA hard_heap_limit = 1000000000000;\n"
                      "PRAGMA soft_heap_limit(1000000000000); PRAGMA temp_store_directory; SELECT 1")
                  .arg(folder.path()));
    user.click("cmdExecute");
    for (const char* pragma : {"temp_store_directory", "data_store_directory", "temp_store_directory",
                               "hard_heap_limit", "soft_heap_limit"}) {
        const Message refused = user.answer(Button::Storno);
        EXPECT_EQ(refused.footer,
                  QString("Chyba č. 23\nPRAGMA %1 nelze v konzole měnit: platí pro celý program, "
                          "nejen pro konzolu.")
                      .arg(pragma));
    }
    EXPECT_FALSE(user.hasMessage());
    // Asking is allowed. No directory is set, so the answer has a heading and no row.
    EXPECT_EQ(box("edtOutput"), "temp_store_directory\n1\n1");
    // Looks at SQLite's own variable, which all connections share, so a change that slipped
    // through would show even if the console did not tell it.
    EXPECT_EQ(sqlite3_temp_directory, nullptr);
    EXPECT_EQ(sqlite3_soft_heap_limit64(-1), soft);
    EXPECT_EQ(sqlite3_hard_heap_limit64(-1), hard);
}

TEST_F(ConsoleForm, SaysInCzechThatItWorksOnTheFirmsFileAlone)
{
    // The word DATABASE is optional in SQL, and the longer form has to be refused like the short
    // one.
    user.type(QString("ATTACH DATABASE '%1' AS jiny\n").arg(folder.filePath("jiny")));
    user.snapshot("console_attach");
    const Message refused = user.answer(Button::Storno);
    EXPECT_EQ(refused.footer,
              "Chyba č. 23\nKonzola pracuje jen se souborem firmy: jiný soubor k němu připojit ani "
              "do jiného souboru zapsat nelze.");
    // SQLite creates a missing file that it is told to attach, so its absence shows that the
    // statement was stopped in time.
    EXPECT_FALSE(QFile::exists(folder.filePath("jiny")));
}

TEST_F(ConsoleForm, HandsSqliteNoAddressOfCodeAndTellsWhyVacuumIsRefused)
{
    // The tokenizer's address taken from the text would be called by the table that follows.
    user.click("chkImmediate");
    user.focus("edtCode");
    // Setting the tokenizer and asking for it are both refused, while the virtual table between
    // them may be made. A plain VACUUM and one into another file get different explanations, since
    // the first has its place elsewhere in the program.
    user.type("SELECT fts3_tokenizer('simple', x'4141414141414141');\n"
              "CREATE VIRTUAL TABLE hledani USING fts3(text, tokenize=simple);\n"
              "SELECT hex(fts3_tokenizer('simple')); VACUUM; VACUUM INTO 'kopie'; SELECT 1");
    user.click("cmdExecute");
    const QString tokenizer = "Chyba č. 23\nFunkci fts3_tokenizer konzola nespustí: pracuje přímo s pamětí "
                              "programu a chybnou hodnotou by program shodila.";
    for (const QString& footer :
         {tokenizer, tokenizer,
          QString("Chyba č. 23\nPříkaz VACUUM konzola nespustí. Soubor firmy zhustí Optimalizace dat v "
                  "nabídce Start › Údržba."),
          QString("Chyba č. 23\nKonzola pracuje jen se souborem firmy: jiný soubor k němu připojit ani do "
                  "jiného souboru zapsat nelze.")}) {
        user.snapshot("console_refused");
        EXPECT_EQ(user.answer(Button::Storno).footer, footer);
    }
    EXPECT_FALSE(user.hasMessage());
    EXPECT_EQ(box("edtOutput"), "1\n1");
    // The table was made with the built-in tokenizer, so refusing the function does not take the
    // text search away.
    EXPECT_EQ(firm.db().scalar<qint64>("SELECT count(*) FROM sqlite_schema WHERE name = 'hledani'"), 1);
}

} // namespace
} // namespace zepo
