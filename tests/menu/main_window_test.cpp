#include "core/open_firm.h"
#include "core/pairing.h"
#include "menu/status_bar.h"
#include "schema/firm_file.h"
#include "tests/menu/shell_fixture.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QThread>

#include <sqlite3.h>

namespace zepo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

void rightClick(Shell& shell, const QString& panel)
{
    shell.user.run([&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, {}, {});
        QApplication::sendEvent(&shell.find(panel), &event);
    });
}

TEST(StatusBar, SwitchesAndClosesAgendasUnlessAModalFormIsActive)
{
    Shell shell;
    for (const char* name : {"banka", "dodaci", "staty", "editor"})
        shell.user.open(name);
    shell.user.click(shell.find("panel_banka"));
    rightClick(shell, "panel_dodaci");
    EXPECT_EQ(shell.user.formName(), "editor");
    EXPECT_EQ(shell.window.workspace().forms().size(), 4);

    shell.user.press("Esc");
    shell.user.click(shell.find("panel_banka"));
    rightClick(shell, "panel_dodaci");
    EXPECT_EQ(shell.user.formName(), "banka");
    EXPECT_EQ(shell.window.workspace().findForm("dodaci"), nullptr);
    EXPECT_TRUE(shell.find("panel_banka").isChecked());
    EXPECT_FALSE(shell.find("panel_staty").isChecked());
}

TEST(StatusBar, FirmAndYearChangeOnlyWhileNoFormIsOpen)
{
    Shell shell;
    shell.user.open("banka");
    shell.user.click(shell.find("panelFirma"));
    EXPECT_THAT(shell.ran, IsEmpty());
    shell.user.press("Esc");
    shell.user.click(shell.find("panelFirma"));
    shell.user.click(shell.find("panelObdobi"));
    EXPECT_THAT(shell.ran, ElementsAre("OtevriFirmu", "obdobi"));
}

TEST(StatusBar, ShowsCardsOfTheFirmAndTheYear)
{
    Shell shell;
    shell.firm.db().exec(
        "UPDATE firma SET firma = 'A <b>', podnikatel = '', adresa = 'Dlouhá', psc = '11000', mesto = 'Praha', dic = ''");
    shell.firm.context.ultimodatum = true;
    shell.window.showFirm();
    EXPECT_EQ(shell.find("panelObdobi").text(), "Ultimo 2026");

    const auto card = [] {
        const QWidget* popup = QApplication::activePopupWidget();
        return popup ? popup->findChild<QLabel*>()->text() : QString();
    };
    rightClick(shell, "panelFirma");
    shell.user.snapshot("firm_card");
    EXPECT_TRUE(
        card().contains("Podvojné účetnictví</b>\nA &lt;b&gt;\nDlouhá\n11000 Praha\n\nIČO: 12345678"));
    shell.user.press("Esc");
    EXPECT_EQ(card(), "");
    rightClick(shell, "panelObdobi");
    EXPECT_TRUE(card().contains("Účetní rok 2026\nUltimo období"));
}

TEST(StatusBar, WorkInProgressCoversTheHint)
{
    Shell shell;
    const auto& message = shell.find<QLabel>("statusMessage");
    shell.user.press("Alt+S");
    {
        Progress progress(shell.firm.context.dialogue(), "Počítám");
        progress.advance(1, 2);
        EXPECT_EQ(message.text(), "Počítám");
    }
    EXPECT_EQ(message.text(), "Umožní otevírat, zakládat nové, mazat nepotřebné firmy");
}

TEST(StatusBar, ALongAgendaCaptionGivesWayToTheHint)
{
    Shell shell;
    shell.window.resize(790, 500);
    shell.user.open("banka");
    shell.user.form().setWindowTitle("Uzávěrka hospodaření dle výběru za období 01.01.2026 - 31.12.2026");
    shell.user.open("dodaci");
    const QString hint = "Přehled hospodaření podle výběru";
    shell.find<StatusBar>("StatusBar").showHint(hint);
    shell.window.layout()->activate();

    const auto& message = shell.find<QLabel>("statusMessage");
    EXPECT_GE(message.contentsRect().width() - message.indent(),
              message.fontMetrics().horizontalAdvance(hint));
    EXPECT_LE(shell.find("panel_banka").width(), shell.find("panel_banka").sizeHint().width());
}

TEST(Desktop, ShowsTheFiguresAgainWhenTheLastAgendaCloses)
{
    Shell shell;
    shell.user.open("banka");
    shell.firm.db().insert(Record(t::zbozi).set(f::cislo_text, "A").set(f::cca_porizeni, 1234.5_d));
    // The first Esc leaves the key letters that the menu shows from its start, the second closes the agenda.
    shell.user.press("Esc Esc");
    // The figures are added up beside the window, which does not wait for them.
    const auto& zbozi = shell.find<QLabel>("tZbozi");
    shell.user.waitUntil([&] { return zbozi.text() == "1 234,50 Kč"; });
    shell.user.snapshot("obrazovka");
    EXPECT_TRUE(shell.find<QWidget>("obrazovka").isVisible());

    // Figures of the firm that has been closed meanwhile are never shown.
    shell.window.showFirm();
    closeFirm(shell.firm.context);
    shell.window.showFirm();
    const QDeadlineTimer settled(300);
    shell.user.waitUntil([&] { return settled.hasExpired(); });
    EXPECT_FALSE(shell.find<QWidget>("obrazovka").isVisible());
}

TEST(Desktop, AWindowThatBlocksNothingLeavesTheFiguresInViewAndTheyAreAddedUpBesideIt)
{
    Shell shell;
    // Such as the program's update, which the desktop's notice opens and which may stay open a long time.
    shell.registry.add<Probe>("nastroj", Pform::Kind::Floating);
    // Opened while the first figures are being added up, it stops them, and they are added up again.
    shell.user.open("nastroj");
    const auto& panel = shell.find<QWidget>("obrazovka");
    shell.user.waitUntil([&] { return panel.isVisible(); });
    shell.user.open("banka");
    shell.firm.db().insert(Record(t::zbozi).set(f::cislo_text, "A").set(f::cca_porizeni, 1234.5_d));
    // The first Esc leaves the key letters that the menu shows from its start, the second closes the agenda.
    shell.user.press("Esc Esc");
    ASSERT_EQ(shell.user.formName(), "nastroj");
    const auto& zbozi = shell.find<QLabel>("tZbozi");
    shell.user.waitUntil([&] { return zbozi.text() == "1 234,50 Kč"; });
}

TEST(Desktop, AnAgendaThatOpensStopsTheFiguresBeforeItReadsAndTheyComeBackAfterIt)
{
    Shell shell;
    Database& db = shell.firm.db();
    // Enough bank rows for the figures to take a while.
    Record statement(t::banka_m);
    db.insert(
        statement.set(f::doklad, "B").set(f::cislo, 1).set(f::datum, QDate(2026, 6, 1)).set(f::k_d, "K"));
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400000) "
            "INSERT INTO banka_r (spojeni, id, celkemcz) SELECT ?, i, ? FROM n",
            statement[f::spojeni], 1_d);
    // The desktop behind the panel of figures.
    const QObject* desktop = shell.find<QWidget>("obrazovka").parent();
    const auto adding = [&] {
        return std::ranges::any_of(desktop->findChildren<QThread*>(Qt::FindDirectChildrenOnly),
                                   &QThread::isRunning);
    };

    shell.user.open("banka");
    // The first Esc leaves the key letters that the menu shows from its start, the second closes the agenda.
    shell.user.press("Esc Esc");
    // Closing the last agenda starts them.
    shell.user.waitUntil(adding);
    shell.user.open("dodaci");
    EXPECT_FALSE(adding());
    // Another agenda that closes leaves one open, which covers the figures still.
    shell.user.open("staty");
    shell.user.press("Esc");
    EXPECT_FALSE(adding());
    shell.user.press("Esc");
    const auto& banky = shell.find<QLabel>("tBanky");
    shell.user.waitUntil([&] { return banky.text() == "400 000,00 Kč"; });
}

TEST(Desktop, AnotherFirmShowsNoneOfTheFiguresOfTheFirmBefore)
{
    Shell shell;
    // Another firm of the same folder, without goods, whose figures take a while to add up.
    const FirmEntry other{"Beta s.r.o.", "PÚ", "Beta"};
    const QString folder = shell.firm.context.pathdata + '/' + other.folder;
    QDir().mkpath(folder);
    ASSERT_TRUE(QFile::copy(shell.firm.db().path(), firmFile(folder)));
    {
        Database beta(firmFile(folder));
        Record statement(t::banka_m);
        beta.insert(
            statement.set(f::doklad, "B").set(f::cislo, 1).set(f::datum, QDate(2026, 6, 1)).set(f::k_d, "K"));
        beta.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                  "INSERT INTO banka_r (spojeni, id, celkemcz) SELECT ?, i, ? FROM n",
                  statement[f::spojeni], 1_d);
    }
    shell.firm.db().insert(Record(t::zbozi).set(f::cislo_text, "A").set(f::cca_porizeni, 1234.5_d));
    shell.window.showFirm();
    const auto& zbozi = shell.find<QLabel>("tZbozi");
    shell.user.waitUntil([&] { return zbozi.text() == "1 234,50 Kč"; });

    closeFirm(shell.firm.context);
    attachFirm(shell.firm.context, other);
    shell.window.showFirm();
    // Until its own figures are there the panel shows none, rather than those of the firm before under
    // the name of this one.
    const auto& panel = shell.find<QWidget>("obrazovka");
    EXPECT_FALSE(panel.isVisible()) << zbozi.text().toStdString();
    shell.user.waitUntil([&] { return panel.isVisible(); });
    EXPECT_EQ(zbozi.text(), "0,00 Kč");
    EXPECT_EQ(shell.find<QLabel>("tBanky").text(), "200 000,00 Kč");
}

TEST(Desktop, AllFiguresAreOfTheDayItNames)
{
    Shell shell;
    Database& db = shell.firm.db();
    // A received invoice of 100 Kč from today, of which 60 Kč are paid from the bank on the 16th.
    db.insert(Record(t::fa_prijate_m)
                  .set(f::doklad, "FP")
                  .set(f::cislo, 1)
                  .set(f::prijato, QDate(2026, 6, 15))
                  .set(f::celkemcz, 100)
                  .set(f::zustatekcz, 40));
    Record statement(t::banka_m);
    db.insert(
        statement.set(f::doklad, "B").set(f::cislo, 1).set(f::datum, QDate(2026, 6, 16)).set(f::k_d, "D"));
    db.insert(Record(t::banka_r)
                  .set(f::spojeni, statement[f::spojeni])
                  .set(f::parovano, "F" + documentNumber("FP", 1))
                  .set(f::celkemcz, 60));
    shell.user.open("banka");
    // The first Esc leaves the key letters that the menu shows from its start, the second closes the agenda.
    shell.user.press("Esc Esc");
    const auto& zavazky = shell.find<QLabel>("tZavazky");
    shell.user.waitUntil([&] { return zavazky.text() == "100,00 Kč"; });
    EXPECT_EQ(shell.find<QLabel>("tBanky").text(), "0,00 Kč");
}

TEST(Desktop, AWindowThatGoesWaitsForTheFiguresItIsAddingUp)
{
    nactithema(1);
    TestFirm firm;
    FormRegistry registry;
    Database other(firm.context.db().path());
    sqlite3_busy_timeout(other.handle(), 0);
    for (int i = 0; i < 10; ++i) {
        auto window = std::make_unique<MainWindow>(firm.context, registry);
        window->showFirm();
        window.reset();
        // Nothing reads the firm any more, so it can be had alone at once.
        EXPECT_EQ(sqlite3_exec(other.handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK)
            << "window " << i;
        sqlite3_exec(other.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

TEST(Desktop, ClosingTheFirmStopsTheFiguresOfIt)
{
    nactithema(1);
    TestFirm firm;
    FormRegistry registry;
    MainWindow window(firm.context, registry);
    Database other(firm.context.db().path());
    sqlite3_busy_timeout(other.handle(), 0);
    for (int i = 0; i < 10; ++i) {
        window.showFirm();
        closeFirm(firm.context);
        // Deleting, restoring or backing up the firm may follow at once: nothing reads it any more.
        EXPECT_EQ(sqlite3_exec(other.handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK)
            << "close " << i;
        sqlite3_exec(other.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        attachFirm(firm.context, firm.entry);
    }
}

TEST(Desktop, ComparesVersionsAsDecimalNumbers)
{
    Shell shell;
    const auto& notice = shell.find<QLabel>("txtAktualizace");
    for (const auto& [version, expected] : {std::pair{"9.15", ""},
                                            {"9.100", ""},
                                            {"<x>", ""},
                                            {"9.2", "K dispozici je aktualizace programu 9.2"},
                                            {"10.0", "Na webu je nová verze programu 10.0"}}) {
        shell.firm.settings.regvalue("_WebVersion", version);
        shell.window.showFirm();
        shell.user.waitUntil([&] { return shell.find<QWidget>("obrazovka").isVisible(); });
        EXPECT_EQ(notice.isVisible() ? notice.text().remove(QRegularExpression("<[^>]*>")) : "", expected);
    }
}

} // namespace
} // namespace zepo
