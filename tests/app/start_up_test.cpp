/*
 * Runs the program from its start to its exit against an installation on disk, typing and clicking
 * as a user would, and then checks the messages, the open firm and what stays in the files. A test
 * first prepares firms, users, locks or a full disk, then calls start(), which yields the user to
 * act through. A later start() in the same test meets the settings and files that the earlier one
 * left. Many checks rest on the event log in the firm's own file, read back from disk, and on the
 * archives in the quick backup folder.
 */
#include "core/backup.h"
#include "core/document_store.h"
#include "core/event_log.h"
#include "core/open_firm.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/lock_wait.h"
#include "schema/firm_file.h"
#include "tests/support/full_disk.h"
#include "tests/support/installation_test.h"
#include "tools/sample/sample_firms.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>

namespace zepo {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

class StartUp : public InstallationTest {
protected:
    // Opens the firm's file on its own, not through the running program, so it also works after
    // the program has ended. The texts come in the order of writing. An empty result means that
    // nothing was logged since the firm was created.
    QStringList events(const FirmEntry& firm)
    {
        QStringList texts;
        for (const Record& event : openFirmFile(firmFile(station.context.pathdata + u'/' + firm.folder))
                                       ->select(t::event, "1 ORDER BY id"))
            texts << event[f::popis];
        return texts.mid(1); // the first is the firm's creation
    }

    // A folder that does not exist lists as empty, so "no backup" needs no folder to have been
    // made.
    QStringList quickBackups() { return QDir(quickBackupFolder(station.context)).entryList({"*.cab"}); }
};

TEST_F(StartUp, ANewcomerGoesThroughTheWizardToAnOpenFirmOfEachKind)
{
    // The button to click, the kind of books expected, and the lowest account of druh 'Z'. Tax
    // records have no such account: min() over no rows is NULL, which is expected to read as an
    // empty text.
    const std::tuple<QString, QString, QString> kinds[] = {
        {"Daňová evidence (jednoduché účetnictví)", "JÚ", ""},
        {"Účetnictví (podvojné)", "PÚ", "701010"},
        {"Účetnictví pro neziskové organizace (podvojné)", "PÚ", "961010"},
    };
    const QDir proposed(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Zepo9");
    // The loop below deletes this folder with all it holds. Without a redirected home that would
    // be the developer's own documents, so the test stops here before anything is removed.
    ASSERT_TRUE(proposed.path().startsWith(QDir::tempPath())) << "The tests must have a home of their own.";

    for (const auto& [choice, mode, openingAccount] : kinds) {
        // The program of the previous pass goes first, as it still has a firm in this folder open.
        // Then the folder and the setting go too, so that every pass begins as a newcomer's first
        // start.
        program.reset();
        QDir(proposed).removeRecursively();
        station.settings.registerdelete("_DataSklad");
        User& user = start();
        EXPECT_EQ(user.text("cesta"), proposed.path());
        EXPECT_FALSE(user.sees("Zpět"));
        user.snapshot("firma_nova_folder");
        user.click("Další");

        // Tried without a choice first. The message must leave the wizard on this page, because
        // the choice is clicked right after it.
        user.click("Další");
        EXPECT_EQ(answered(), "Musíte vybrat typ účetnictví.");
        user.click(choice);
        user.snapshot("firma_nova_kind");
        user.click("Další");
        // An empty line skips a field. No Enter stands between 58601 and Jihlava: the fifth digit
        // fills the postcode and the typing carries on in the town, which the query on firma below
        // confirms with psc '58601' and mesto 'Jihlava'.
        user.type("Pekárna Novák\n\nDlouhá 5\n58601Jihlava\n");
        user.click("Další");
        EXPECT_EQ(answered(), "Není zadáno IČO firmy!");
        // Typed without choosing a field, so the refusal must have put the focus on the missing
        // number.
        user.type("12345679\n");
        EXPECT_EQ(user.control<QWidget>("web").toolTip(), "Webové stránky");
        user.snapshot("firma_nova_firm");
        user.click("Další");
        user.click("Plátce DPH - měsíční");
        // Since April 2019 the VAT of a gross price is worked out by the rate, so the coefficient starts off.
        EXPECT_EQ(user.text("koeficient"), "0");
        EXPECT_TRUE(user.isEnabled("koeficient"));
        user.snapshot("firma_nova_vat");
        user.click("Další");
        user.fill("kod_banky", "800");
        EXPECT_EQ(user.text("kod_banky"), "0800");
        user.snapshot("firma_nova_bank");
        user.click("Další");
        user.snapshot("firma_nova_finish");
        // The wizard asks for no start of the books, so it does not say that they cannot be changed later.
        // What cannot: the IČO and the kind of books, which the settings only show.
        QStringList texts;
        for (const QLabel* text : user.form().findChildren<QLabel*>()) {
            EXPECT_THAT(text->text().toStdString(), Not(HasSubstr("počát")));
            texts << text->text();
        }
        EXPECT_THAT(texts.join('\n').toStdString(),
                    HasSubstr("Kromě zadaného IČO a zvoleného typu účetnictví"));
        user.click("Dokončit");
        ASSERT_EQ(user.formName(), "firma");
        user.press("Enter");

        EXPECT_EQ(user.formName(), "");
        EXPECT_EQ(context().oschook.hlavickaprogramu, "Pekárna Novák 2026:  ");
        EXPECT_EQ(context().oschook.typucetnictvi, mode);
        // Shows that the pages reached the table: the monthly VAT choice as platcedph = 2 and the
        // untouched coefficient as false. No country was typed, so 'CZ' has to come from the
        // wizard.
        EXPECT_TRUE(context().db().exists(
            "SELECT 1 FROM firma WHERE psc = '58601' AND mesto = 'Jihlava' AND stat = 'CZ' AND platcedph = 2 "
            "AND NOT koeficient"));
        EXPECT_EQ(context().db().scalar<QString>("SELECT min(ucet) FROM osnova WHERE druh = 'Z'"),
                  openingAccount);
        user.snapshot("first_firm");

        // The second start must open the only firm without the wizard, and by then exactly one
        // archive lies in _Zalohy.
        start();
        EXPECT_EQ(openFirmName(), "Pekárna Novák");
        EXPECT_EQ(QDir(proposed.filePath("_Zalohy")).entryList({"*.cab"}).size(), 1);
    }
}

// Esc only asks. Ne must bring the user back to the same wizard, and only Ano ends the program,
// which has no firm to work with.
TEST_F(StartUp, LeavingTheFirstWizardEndsTheProgram)
{
    User& user = start();
    user.press("Esc");
    EXPECT_THAT(answered(Button::Ne).toStdString(), HasSubstr("data nutná pro vytvoření firmy"));
    EXPECT_EQ(user.formName(), "firma_nova");
    user.press("Esc");
    user.answer(Button::Ano);
    EXPECT_TRUE(program->hasEnded());
}

TEST_F(StartUp, ThreeWrongLoginsEndTheProgram)
{
    const FirmEntry firm = addFirm("Alfa");
    addUser("EVA", true, {firm});

    User& user = start();
    // The name may be typed in any case, but the password may not: "EVA" is refused here, while
    // "eva" with the same name succeeds at the end of the test.
    user.type("eva\nEVA");
    user.snapshot("heslo");
    user.press("Enter");
    EXPECT_EQ(answered(), "Neplatné ID uživatele nebo heslo !");
    EXPECT_EQ(user.text("uzivatel"), "");
    // Only two logins are typed before the program gives up, so leaving the form and answering
    // Storno has to count as an attempt between them.
    user.press("Esc");
    user.answer(Button::Storno);
    user.type("nikdo\n\n");
    EXPECT_THAT(answered().toStdString(), EndsWith("Program bude ukončen."));
    EXPECT_TRUE(program->hasEnded());

    start().run([this] { program->user.form().zavrit(); });
    EXPECT_TRUE(program->hasEnded());
    // Neither the refused logins nor the closed login form may leave a trace in the firm's log.
    EXPECT_THAT(events(firm), ElementsAre());

    start().type("eva\neva\n");
    EXPECT_EQ(context().oschook.iduser, "EVA");
    EXPECT_EQ(openFirmName(), "Alfa");
}

TEST_F(StartUp, PrintoutsNameTheHomePageOnlyWhenOneIsSet)
{
    addFirm("Alfa");
    start();
    EXPECT_EQ(context().oschook.tisk_system, "Zpracováno ekonomickým systémem ZEPO9");

    // The text is put together at the start, so the new setting is checked only after another one.
    station.settings.regvalue("_HomePage", "www.zepo.cz");
    start();
    EXPECT_EQ(context().oschook.tisk_system, "Zpracováno ekonomickým systémem ZEPO9 (www.zepo.cz)");
}

TEST_F(StartUp, ANamedFirmOpensOnlyWithTheRightToIt)
{
    addFirm("Alfa");
    addUser("PETR", false, {addFirm("Žlutá")});

    // The name on the command line is matched without its outer blanks and regardless of case,
    // accented letters included. The two cases below differ: a firm that exists but is not allowed
    // ends the program, while an unknown name is reported and leaves no firm open.
    start(" žlutá ").type("petr\npetr\n");
    EXPECT_EQ(openFirmName(), "Žlutá");

    start("alfa").type("petr\npetr\n");
    EXPECT_EQ(program->user.message().instruction, "Nemáte právo spustit firmu");
    program->user.answer(Button::Storno);
    EXPECT_TRUE(program->hasEnded());

    start("jiná").type("petr\npetr\n");
    EXPECT_THAT(program->user.notice().toStdString(),
                EndsWith("Volaná firma 'JINÁ' nebyla v seznamu nalezena."));
    EXPECT_EQ(openFirmName(), "");
}

TEST_F(StartUp, AFirmThatAnotherProgramHoldsIsWaitedForOnce)
{
    const FirmEntry firm = addFirm("Alfa");
    // The station lets go of the firm first, or its own connection could stand in the way of the
    // exclusive transaction. That transaction then lasts until the end of the test, when the
    // connection closes.
    closeFirm(station.context);
    Database other(firmFile(station.context.pathdata + u'/' + firm.folder));
    other.execScript("BEGIN EXCLUSIVE");
    // A patience long enough that a start on a busy computer, however slow, stays within a second wait.
    constexpr qint64 patience = 2500;
    LockWait::setPatience(std::chrono::milliseconds(patience));
    // The patience is shared by the whole process, so it is put back however the test ends, even
    // by a failed assertion.
    const auto restored = qScopeGuard([] { LockWait::setPatience(std::chrono::milliseconds(15'000)); });

    // The version of every firm is read before the firm is opened, and each read would wait in turn.
    QElapsedTimer clock;
    clock.start();
    User& user = start();
    EXPECT_EQ(
        answered(Button::Zavrit),
        "Nepodařilo se otevřít všechny potřebné tabulky.\nPotřebujete je mít otevřeny pro výhradní použití.");
    // One wait takes at least 2500 ms and two would take at least 5000 ms, so a time between these
    // bounds proves a single wait.
    EXPECT_GE(clock.elapsed(), patience);
    EXPECT_LT(clock.elapsed(), 2 * patience);
    EXPECT_FALSE(user.hasMessage());
    EXPECT_EQ(openFirmName(), "");
}

TEST_F(StartUp, ZOptimisesEveryFirmThatIsNotInUse)
{
    const FirmEntry busy = addFirm("Alfa");
    const FirmEntry free = addFirm("Beta");
    // The station keeps this firm open throughout, which is what makes it count as in use. It must
    // be passed over without even an entry in its log.
    attachFirm(station.context, busy);

    User& user = start("z");
    while (user.hasMessage())
        user.press("Esc");

    EXPECT_TRUE(program->hasEnded());
    EXPECT_THAT(events(busy), ElementsAre());
    EXPECT_THAT(events(free), ElementsAre("Optimalizace"));
}

TEST_F(StartUp, OnlyChangedFirmsAreBackedUpAtExit)
{
    const FirmEntry changed = addFirm("Alfa", "JÚ");
    const FirmEntry visited = addFirm("Beta");

    User& user = start();
    user.press("Enter");
    // Stands for a change to the data. Logging in and out is written to the log as well but does
    // not count as a change, as the second firm shows.
    logEvent(context(), "A", EventType::Created, "změna");
    user.open("OtevriFirmu");
    user.press("Down Enter");
    EXPECT_EQ(openFirmName(), "Beta");
    user.open("konec");

    EXPECT_TRUE(program->hasEnded());
    EXPECT_THAT(quickBackups(), ElementsAre("JÚ123_20260615100000_1.cab"));
    // The backup is logged after the logout and in the changed firm's own log, although another
    // firm is open when the program ends: backups wait for the exit and are not made on switching
    // firms.
    EXPECT_THAT(events(changed), ElementsAre("LOGIN", "změna", "LOGOUT", "Rychlá záloha"));
    EXPECT_THAT(events(visited), ElementsAre("LOGIN", "LOGOUT"));
}

// Searches for the one amount of room that suits the case. It measures how many files a backup
// takes, then repeats the exit with one file more each time until the backup succeeds. The first
// success has nothing to spare for the event.
TEST_F(StartUp, AQuickBackupAtExitIsToldAsMadeWhenItsEventCannotBeWritten)
{
    const FirmEntry firm = addFirm("Alfa", "JÚ");
    // The disk has room for the files of the logout and of a backup, and for no more.
    qint64 filesOfABackup = 0;
    {
        attachFirm(station.context, firm);
        const FullDisk roomy(FullDisk::plenty);
        ASSERT_TRUE(zalohovat(station.context, station.context.pathdata));
        filesOfABackup = roomy.usedFiles();
        closeFirm(station.context);
    }
    for (const QString& name : QDir(station.context.pathdata).entryList({"*.cab"}))
        QFile::remove(station.context.pathdata + '/' + name);

    // The smallest room in which the logout, maybe, and the backup are written leaves none for its event.
    for (qint64 files = filesOfABackup;; ++files) {
        // Bounds the search to eight tries: if the measured backup took 5 files, room for 5 to 12
        // is tried.
        ASSERT_LT(files, filesOfABackup + 8) << "the backup is never made";
        User& user = start();
        logEvent(context(), "A", EventType::Created, "změna");
        // The limit begins only after the start and the change, so that they succeed, and it is
        // lifted before the results are read.
        std::optional<FullDisk> disk;
        disk.emplace(FullDisk::plenty, ENOSPC, files);
        user.open("konec");
        const Message told = user.message();
        const bool made = told.instruction != u"Záloha nebyla dokončena.";
        user.answer(made ? Button::OK : Button::Storno);
        disk.reset();
        EXPECT_TRUE(program->hasEnded());
        if (!made)
            continue;
        EXPECT_EQ(told.instruction, "Záloha byla dokončena.");
        EXPECT_EQ(told.text, "Záznam o záloze se do protokolu událostí nepodařilo zapsat.");
        // Also proves that the failed passes before this one left no partial archive behind.
        EXPECT_EQ(quickBackups().size(), 1);
        EXPECT_FALSE(events(firm).contains("Rychlá záloha"));
        break;
    }
}

TEST_F(StartUp, AFirmOnAFullDiskOpensToBeLookedAtAndTheUserIsToldThatNothingCanBeSaved)
{
    const FirmEntry firm = addFirm("Alfa");
    // Once not a single byte fits, and once 16,384 bytes do, so that a little room does not get a
    // different answer from none.
    for (const qint64 room : {qint64(0), qint64(16 * 1024)}) {
        SCOPED_TRACE(room);
        std::optional<FullDisk> disk;
        disk.emplace(room);
        User& user = start();
        const Message told = user.message();
        EXPECT_EQ(told.instruction, "Na disku není místo");
        EXPECT_EQ(told.text, "Firmu si můžete prohlížet, ale dokud na disku neuvolníte místo, nelze v ní nic "
                             "uložit.");
        user.snapshot("plny_disk_start");
        user.answer(Button::OK);
        EXPECT_EQ(openFirmName(), "Alfa");
        user.open("fa_vydane");
        EXPECT_EQ(user.formName(), "fa_vydane");
        user.press("Esc");
        disk.reset();
    }
    // Read after the limit is lifted. The login could not be written in either pass, and that must
    // not have kept the firm from opening.
    EXPECT_THAT(events(firm), testing::Not(testing::Contains("LOGIN")));
}

TEST_F(StartUp, TheDraftThatAKilledRebuildLeftIsRemovedUnlessAnotherProgramMayBeWritingIt)
{
    const FirmEntry left = addFirm("Alfa");
    const FirmEntry open = addFirm("Beta");
    const FirmEntry held = addFirm("Gama");
    const auto folder = [&](const FirmEntry& firm) { return station.context.pathdata + '/' + firm.folder; };
    for (const FirmEntry& firm : {left, open, held}) {
        writeFile(folder(firm) + "/DATA.new.sqlite", QByteArray(100'000, 'd'));
        writeFile(folder(firm) + "/DATA.new.sqlite-journal", QByteArray(10'000, 'j'));
    }
    // Another program has one firm open, and it optimises another.
    FolderLock reading(folder(open));
    // A plain lock is what a program holds with a firm open; an exclusive one is what a rebuild
    // needs. So only the exclusive lock hints that somebody may still be writing the draft.
    FolderLock optimising(folder(held));
    ASSERT_TRUE(optimising.makeExclusive());

    User& user = start();
    ASSERT_EQ(user.formName(), "firma");
    const auto files = [&](const FirmEntry& firm) {
        return QDir(folder(firm)).entryList({"DATA*"}, QDir::Files, QDir::Name);
    };
    EXPECT_THAT(files(left), ElementsAre("DATA.sqlite"));
    // Removed although the firm is open elsewhere: while that lock is held, nobody can have the
    // exclusive one that writing a draft takes.
    EXPECT_THAT(files(open), ElementsAre("DATA.sqlite"));
    EXPECT_THAT(files(held), ElementsAre("DATA.new.sqlite", "DATA.new.sqlite-journal", "DATA.sqlite"));
}

TEST_F(StartUp, AChangedFirmThatAnotherProgramHoldsAtExitIsToldOfAsABackupNotDone)
{
    const FirmEntry changed = addFirm("Alfa", "JÚ");
    addFirm("Beta");

    User& user = start();
    user.press("Enter");
    logEvent(context(), "A", EventType::Created, "změna");
    user.open("OtevriFirmu");
    user.press("Down Enter");
    EXPECT_EQ(openFirmName(), "Beta");
    // Taken only once the program has moved on to the other firm, as an exclusive lock cannot be
    // had while the program still holds the folder.
    FolderLock other(station.context.pathdata + '/' + changed.folder);
    ASSERT_TRUE(other.makeExclusive());
    user.open("konec");

    const Message told = user.message();
    EXPECT_EQ(told.instruction, "Záloha nebyla dokončena.");
    // The message has to name the firm whose backup failed, not the one that is open at the exit.
    EXPECT_EQ(told.text, "S daty firmy Alfa právě pracuje jiný uživatel nebo program: zálohuje je, obnovuje "
                         "nebo optimalizuje.");
    user.answer(Button::Zavrit);
    EXPECT_TRUE(program->hasEnded());
    EXPECT_THAT(quickBackups(), ElementsAre());
}

TEST_F(StartUp, TheSystemsRequestToEndWaitsForALoopOfItsOwnThenClosesTheFormsUnsaved)
{
    const FirmEntry firm = addFirm("Alfa", "JÚ");
    addFirm("Beta");

    User& user = start();
    user.press("Enter");
    user.open("fa_vydane");
    user.press("Ctrl+N");
    ASSERT_EQ(user.formName(), "fa_vydane_edit");

    // A file dialog runs such a loop; the editor behind it must still stand when it returns.
    QString standingAfterTheLoop;
    user.run([&] {
        QEventLoop dialog;
        // The request arrives while the inner loop runs, and the loop quits 50 ms later. The
        // form's name is read before control returns to the outer loop, so an editor closed too
        // early would show.
        QTimer::singleShot(0, &dialog, [this] { program->application.requestEnd(); });
        QTimer::singleShot(50, &dialog, &QEventLoop::quit);
        dialog.exec();
        standingAfterTheLoop = program->user.formName();
    });
    // The end is put off, not dropped: it comes once the program's own loop runs again.
    user.waitUntil([this] { return program->hasEnded(); });

    EXPECT_EQ(standingAfterTheLoop, "fa_vydane_edit");
    EXPECT_THAT(events(firm), ElementsAre("LOGIN", "LOGOUT"));
    // The new invoice in the editor was thrown away, neither saved nor asked about.
    EXPECT_EQ(openFirmFile(firmFile(station.context.pathdata + u'/' + firm.folder))
                  ->scalar<qint64>("SELECT count(*) FROM fa_vydane_m"),
              0);
}

TEST_F(StartUp, AWorkingDayGoesFromTheLoginThroughMaintenanceToTheExit)
{
    Workstation maker(station.context.pathdata);
    addUser("EVA", true, createSampleFirms(maker.context, 20));
    // Calls context() afresh each time, so the sum is that of the firm as it is open at that
    // moment, also after the rebuild and the restore.
    const auto posted = [this] { return context().db().scalar<Money>("SELECT sum(castkacz) FROM denik"); };

    User& user = start();
    user.type("eva\neva\n");
    user.press("Enter");
    const Money before = posted();
    // With nothing posted, the comparisons below would prove nothing.
    ASSERT_GT(before, 0);

    user.call("reorganizace");
    EXPECT_EQ(user.result(), Value(true));
    EXPECT_EQ(posted(), before);

    // Makes a loss for the restore to undo. The test takes no backup itself, so the one offered
    // must date from before this removal for the sum to return to its old value.
    removeDocument(context(), kinds::pokladna, 1);
    EXPECT_LT(posted(), before);
    user.open("obnova");
    user.click("Rychlé zálohy");
    user.click("Obnovit");
    user.click("Hotovo");
    EXPECT_EQ(posted(), before);

    // Looked up while the firm is still open, because events() needs the entry after the program
    // has ended.
    const FirmEntry firm = konfig.firmAt(context().pathfirma).value();
    user.run([this] { program->application.window().close(); });
    user.waitUntil([this] { return program->hasEnded(); });
    // The day logs other events too, so only the presence of these three is checked, not their
    // order.
    EXPECT_THAT(events(firm), testing::IsSupersetOf({"Obnova dat", "LOGOUT", "Rychlá záloha"}));
}

TEST_F(StartUp, ADamagedFirmIsReportedAndTheProgramStaysUsable)
{
    writeFile(firmFile(station.context.pathdata + u'/' + addFirm("Alfa").folder), "not a database");

    User& user = start();
    const Message told = user.message();
    EXPECT_EQ(told.instruction, "Závažná chyba");
    EXPECT_EQ(told.text, "Soubor není databází programu ZEPO.");
    // SQLite's own code for a file that is not a database (SQLITE_NOTADB), passed on to the user
    // as the number of the error.
    EXPECT_EQ(told.footer, "Chyba č. 26");
    // Restarting the computer would not mend the file; a backup restored into a new firm does.
    EXPECT_THAT(told.expanded.toStdString(),
                testing::AllOf(testing::HasSubstr("Start › Archivace › Obnova dat"),
                               testing::HasSubstr("založte firmu se stejným IČO")));
    user.answer(Button::Zavrit);
    // The advice in the message begins with founding a new firm, so the wizard must open even
    // though the only firm cannot.
    user.open("firma_nova");
    EXPECT_EQ(user.formName(), "firma_nova");
}

} // namespace
} // namespace zepo
