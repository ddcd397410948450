/*
 * Drives the command bar, the start menu and the pages between them as a user would, by keys and
 * clicks in a real main window. Shell holds the window, a test firm and a simulated user. The open
 * form offers commands under test names, and shell.ran collects the names of what was run, in
 * order. Most tests change the state step by step, so the form in front, the keyboard focus and
 * the contents of shell.ran carry over from one step to the next.
 */
#include "core/open_firm.h"
#include "menu/menu_button.h"
#include "menu/menu_content.h"
#include "menu/menu_handler.h"
#include "menu/page_view.h"
#include "tests/menu/shell_fixture.h"

namespace zepo {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(CommandBar, TabKeyAndLetterOpenAnAgendaOnceAndThenBringItToTheFront)
{
    Shell shell;
    // Counts the open forms of one name, to prove that choosing an agenda again brings back the
    // open form instead of making a second one.
    const auto count = [&](const QString& name) {
        return std::ranges::count_if(shell.window.workspace().forms(),
                                     [&](const Pform* form) { return form->name() == name; });
    };
    shell.user.press("Alt+P F");
    EXPECT_EQ(shell.user.formName(), "fa_vydane");
    EXPECT_TRUE(shell.find("PGFUPRAVY.NOVÝ").isVisible());
    EXPECT_EQ(shell.window.windowTitle(), "Test s.r.o. 2026:  Okno fa_vydane");
    shell.user.press("Alt+P D");
    EXPECT_EQ(shell.user.formName(), "dodaci");

    shell.user.press("Alt+P");
    EXPECT_TRUE(shell.usable("PGFPOHLEDAVKY.FAKTURY VYDANÉ")) << "an open agenda is not greyed";
    shell.user.press("F");
    EXPECT_EQ(shell.user.formName(), "fa_vydane");
    EXPECT_TRUE(shell.find("PGFUPRAVY.NOVÝ").isVisible()) << "the editing commands come into view";
    shell.user.press("Alt+P");
    shell.user.click(shell.find("PGFPOHLEDAVKY.DODACÍ LISTY"));
    EXPECT_EQ(shell.user.formName(), "dodaci");
    EXPECT_EQ(count("fa_vydane"), 1);
    EXPECT_EQ(count("dodaci"), 1);

    // "q" chooses nothing on this page, so it ends the choice by letters and goes into the form
    // itself. The "d" after it must then be plain text too, although D is the letter that opens
    // dodaci.
    shell.user.press("Alt+P");
    shell.user.type("qd");
    EXPECT_EQ(shell.user.text("text"), "qd")
        << "a letter that chooses nothing returns the keyboard to the form";

    // Closing the form in front uncovers the one used before it.
    shell.user.press("Esc");
    EXPECT_EQ(shell.user.formName(), "fa_vydane");

    shell.user.press("Alt+J");
    EXPECT_TRUE(shell.find("MenuItem007").isChecked());
    shell.user.press("Esc");
    EXPECT_EQ(shell.user.formName(), "fa_vydane") << "Esc only leaves the key letters";
    shell.user.type("d");
    EXPECT_EQ(shell.user.text("text"), "d") << "and gives the keyboard back to the form";
    // With the keyboard back in the form, Esc closes it. It is the last one, so the title no
    // longer names a firm or a form.
    shell.user.press("Esc");
    EXPECT_EQ(shell.window.windowTitle(), "ZEPO - daňová evidence a účetnictví");
}

TEST(CommandBar, EveryTabUnderlinesTheLetterOfItsKey)
{
    // Each caption must hold an ampersand, and the letter after it has to be the last character of
    // the tab's key. Otherwise the underlined letter would promise a key that does something else.
    for (const MenuTab& tab : menuTabs()) {
        const qsizetype amp = tab.caption.indexOf('&');
        ASSERT_GE(amp, 0) << tab.caption.toStdString();
        EXPECT_EQ(tab.caption.mid(amp + 1, 1).toUpper(), tab.key.right(1)) << tab.caption.toStdString();
    }
}

TEST(CommandBar, TheGridStepsAreNamedInCzech)
{
    Shell shell;
    // These buttons are found by their tip in capitals, so a changed tip makes the lookup fail as
    // well as the comparison.
    for (const QString tip : {"První (Ctrl+Home)", "Předchozí", "Další", "Poslední (Ctrl+End)"})
        EXPECT_EQ(shell.find("PGFUPRAVY." + tip.toUpper()).toolTip(), tip);
}

TEST(CommandBar, AClickTakesTheKeyboardFromTheMenu)
{
    Shell shell;
    shell.user.open("banka");
    shell.offer(Command::tcmdedit, "edit");
    shell.user.press("Alt+R");
    // The accented letter runs the edit command while the menu has the keyboard. A click into the
    // form must end that state, or the "e" typed further down would go to the menu and not into
    // the text box.
    shell.user.type("ě");
    EXPECT_THAT(shell.ran, ElementsAre("edit"));

    shell.user.click(shell.find("MenuItem001"));
    shell.user.click("text");
    shell.user.type("e");
    EXPECT_EQ(shell.user.text("text"), "e");
}

TEST(CommandBar, TheAccountingPageFollowsTheFirm)
{
    Shell shell(TestFirm::TaxRecords);
    Context& context = shell.firm.context;
    shell.user.press("Alt+C");
    EXPECT_TRUE(shell.usable("PGFUCETNICTVI1.PENĚŽNÍ DENÍK"));
    EXPECT_TRUE(shell.usable("PGFUCETNICTVI1.UZÁVĚRKA DPH"));

    // Changing the context does not redraw the bar. showFirm has to follow, and it swaps the page
    // for tax records for the one for double entry. The VAT closing is off because the firm is now
    // a non-payer.
    context.oschook.typucetnictvi = "PÚ";
    context.oschook.platcedph = 1;
    shell.window.showFirm();
    EXPECT_FALSE(shell.usable("PGFUCETNICTVI1.PENĚŽNÍ DENÍK"));
    EXPECT_TRUE(shell.usable("PGFUCETNICTVI2.BANKA"));
    EXPECT_FALSE(shell.usable("PGFUCETNICTVI2.UZÁVĚRKA DPH"));
    EXPECT_FALSE(shell.usable("PGFUCETNICTVI2.KONEC ROKU"));

    context.ultimodatum = true;
    shell.window.showFirm();
    EXPECT_TRUE(shell.usable("PGFUCETNICTVI2.KONEC ROKU"));
    // The letter works without pressing Alt+C again: the menu has held the keyboard since the
    // start of the test, even though showFirm has changed the page. Once the form is open, the
    // year end is not usable any more.
    shell.user.press("U");
    EXPECT_EQ(shell.user.formName(), "kalkulacka");
    EXPECT_FALSE(shell.usable("PGFUCETNICTVI2.KONEC ROKU"));
    // A letter with its accent is a letter of its own.
    shell.user.press("Alt+C");
    shell.user.type("ú");
    EXPECT_EQ(shell.user.formName(), "ucetni_denik");

    shell.user.press("Alt+C C");
    EXPECT_THAT(shell.popup(), Contains("Účetní osnova"));
    EXPECT_THAT(shell.popup(), Contains("(Sazby DPH)"));
    // The number of steps depends on the order of the popup, so an entry added above staty changes
    // it.
    shell.user.press("Down Down Down Down Down Down Enter");
    EXPECT_EQ(shell.user.formName(), "staty");
    EXPECT_THAT(shell.popup(), IsEmpty());
}

TEST(CommandBar, TheVatReturnHasTheLayoutOfTheOpenYear)
{
    Shell shell;
    // 2008 and 2009 lie on the two sides of the change of layout: the earlier year still opens the
    // 2004 form, the later one the 2009 form.
    for (const auto& [year, form] : {std::pair{2008, "uzaverka_dph_2004"}, {2009, "uzaverka_dph_2009"}}) {
        shell.firm.context.obdobirok = year;
        shell.user.press("Alt+C D");
        EXPECT_EQ(shell.user.formName(), form);
        shell.user.press("Alt+C D");
        EXPECT_EQ(shell.user.formName(), form) << "the open one, brought to the front";
        EXPECT_EQ(shell.window.workspace().forms().size(), 1);
        // The form must be closed before the next year is tried, or the count of one open form
        // would fail.
        shell.user.press("Esc");
    }
}

TEST(CommandBar, AConversionNeedsItsListInFront)
{
    Shell shell;
    shell.user.open("dodaci");
    // The command is offered by a list of delivery notes, so just the page that converts delivery
    // notes may run it. The button with the same caption on the other page stays off, even though
    // the form in front offers the command.
    shell.offer(Command::tcmdfaktura, "faktura");
    shell.user.press("Alt+Y");
    EXPECT_FALSE(shell.usable("PGFZAVAZKY.VYTVOŘ FAKTURU"));
    shell.user.press("Alt+P V");
    EXPECT_THAT(shell.ran, ElementsAre("faktura"));

    shell.user.press("Alt+Y R");
    EXPECT_FALSE(shell.usable("PGFZAVAZKY.NÁVRH PŘÍKAZŮ"));
    // With another form in front, the conversion is off on this page too. It is not enough that
    // the delivery notes are still open behind it.
    shell.user.press("Alt+P");
    EXPECT_FALSE(shell.usable("PGFPOHLEDAVKY.VYTVOŘ FAKTURU"));
}

TEST(CommandBar, OverAModalFormOnlyItsCommandsAndTheDeskToolsWork)
{
    Shell shell;
    shell.user.open("editor");
    shell.offer(Command::tcmdnew, "new");
    shell.user.click(shell.find("PGFUPRAVY.NOVÝ"));
    // Ctrl+N belongs to the modal form and runs its command a second time. Alt+S and Alt+F4 must
    // do nothing, and Alt+C may show its page, where just the desk tools answer.
    shell.user.press("Ctrl+N Alt+S Alt+F4 Alt+C");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(shell.usable("btnStart"));
    EXPECT_FALSE(shell.usable("PGFUCETNICTVI2.BANKA"));
    EXPECT_FALSE(shell.usable("PGFUCETNICTVI2.ČÍSELNÍKY"));
    shell.user.press("F");
    // Closing the window is held back as well while a modal form is open, so "konec" is missing
    // from the list.
    shell.user.run([&] { shell.window.close(); });
    EXPECT_THAT(shell.ran, ElementsAre("new", "new", "penize"));

    // After Esc both ways of leaving work, and each runs "konec" once. The first three entries are
    // those from above and are skipped.
    shell.user.press("Esc Alt+F4");
    shell.user.run([&] { shell.window.close(); });
    EXPECT_THAT(shell.ran.mid(3), ElementsAre("konec", "konec"));
}

TEST(CommandBar, HotKeysBelongToTheTextBoxUntilTheirCommandIsEnabled)
{
    Shell shell;
    shell.user.open("editor");
    // Offered but not enabled: Ctrl+A must then keep its usual meaning in a text box and select
    // the text, which the cut and paste that follow rely on.
    shell.offer(Command::tcmdoznacitVse, "all", false);
    shell.user.type("abc");
    shell.user.press("Ctrl+A");
    shell.user.click(shell.find("PGFUPRAVY.VYJMOUT"));
    EXPECT_EQ(shell.user.text("text"), "");
    shell.user.click(shell.find("PGFUPRAVY.VLOŽIT"));
    EXPECT_EQ(shell.user.text("text"), "abc");

    shell.offer(Command::tcmdoznacitVse, "all");
    shell.offer(Command::tcmdodkazy, "links");
    shell.offer(Command::tcmddelete, "delete");
    // Now the commands win over the text box. Home puts the cursor before "abc", where Ctrl+Del
    // would delete the word if the key still reached the box, so the unchanged text proves that it
    // did not.
    shell.user.press("Alt+M Ctrl+A Ctrl+Z Home Ctrl+Del");
    EXPECT_THAT(shell.ran, ElementsAre("all", "links", "delete"));
    EXPECT_EQ(shell.user.text("text"), "abc");

    // A text that cannot be changed can still be copied, but nothing can be pasted into it.
    shell.user.control<QLineEdit>("text").setReadOnly(true);
    shell.user.press("Alt+R");
    EXPECT_TRUE(shell.usable("PGFUPRAVY.KOPÍROVAT"));
    EXPECT_FALSE(shell.usable("PGFUPRAVY.VLOŽIT"));
}

TEST(CommandBar, TheSearchBoxTakesTheTextAndHandsTheFocusBack)
{
    Shell shell;
    auto& box = shell.find<QLineEdit>("txtSearch");
    shell.user.open("editor");
    EXPECT_FALSE(box.isEnabled());
    shell.offer(Command::tcmdfind, "find");

    // The first letter arrives with the signal and the rest is typed into the box. If the box
    // selected its text on getting the focus, "ov" would replace the "n" and the search would be
    // for "ov" instead of "nov".
    shell.user.run([&] { Q_EMIT shell.window.workspace().searchStarted("n"); });
    shell.user.type("ov\n");
    EXPECT_EQ(shell.window.workspace().searchText(), "nov");
    EXPECT_THAT(shell.ran, ElementsAre("find"));
    EXPECT_EQ(shell.user.focused(), "text");

    // A new search starts empty and does not keep the last text. Esc gives it up without running
    // the command.
    shell.user.press("Ctrl+F");
    EXPECT_TRUE(box.hasFocus());
    EXPECT_EQ(box.text(), "");
    shell.user.press("Esc");
    EXPECT_EQ(shell.user.focused(), "text");
}

TEST(CommandBar, AFormThatIsNotRegisteredGivesANotice)
{
    Shell shell;
    // A menu item whose form cannot be made must end in a message to the user.
    shell.user.press("Alt+J D");
    EXPECT_EQ(shell.user.notice(), "Funkci nelze vyvolat!\nUkončete program a spusťte znovu.");
}

TEST(CommandBar, EveryPageFitsTheSmallestWindow)
{
    // Both kinds of bookkeeping are measured because each has its own accounting page, and the
    // widest page decides how narrow the window may get.
    for (const auto mode : {TestFirm::DoubleEntry, TestFirm::TaxRecords}) {
        Shell shell(mode);
        EXPECT_LE(shell.find<QWidget>("omenu").minimumSizeHint().width(), shell.window.minimumWidth());
    }
}

/// Also run on a screen of 144 dots per inch without scaling, where the letters are half as large again.
TEST(CommandBar, ThePicturesAreAsTallAsTheLetters)
{
    Shell shell;
    shell.user.open("banka");
    const auto buttons = shell.window.findChildren<MenuButton*>();
    // Without this check the loop would pass on an empty list and prove nothing.
    ASSERT_FALSE(buttons.isEmpty());
    for (const MenuButton* button : buttons)
        EXPECT_GE(button->iconSize().height(), button->fontMetrics().height())
            << qPrintable(button->objectName());
}

TEST(StartMenu, WorksFromTheKeyboard)
{
    Shell shell;
    // The first Enter goes into the firm panel. Down and the second Enter make a single choice,
    // which leaves two names in the list.
    shell.user.press("Alt+S Enter Down Enter");
    EXPECT_THAT(shell.ran, ElementsAre("firma_nova", "OtevriFirmu"));

    shell.firm.context.ultimodatum = true;
    shell.user.press("Alt+S Down");
    shell.user.snapshot("start_menu");
    EXPECT_TRUE(shell.usable("FRMOBDOBI.AKTUÁLNÍ OBDOBÍ 2026"));
    // Choosing the current period also clears ultimodatum, which was set above so that the choice
    // has something to change.
    shell.user.press("Right Enter");
    EXPECT_EQ(shell.ran.last(), "OtevriObdobi");
    EXPECT_FALSE(shell.firm.context.ultimodatum);

    // Up from the top entry goes round to the last one, which ends the program.
    shell.user.press("Alt+S Up Enter");
    EXPECT_EQ(shell.ran.last(), "konec");
}

TEST(StartMenu, FirmCommandsWaitUntilEveryFormIsClosed)
{
    Shell shell;
    shell.user.open("banka");
    // With a form open, the second Enter must run nothing. The three steps down then lead to the
    // maintenance panel, where one command waits for the forms to close and the event viewer does
    // not.
    shell.user.press("Alt+S Enter Enter Down Down Down");
    EXPECT_THAT(shell.ran, IsEmpty());
    EXPECT_FALSE(shell.usable("FRMUDRZBA.OPTIMALIZACE DAT"));
    EXPECT_TRUE(shell.usable("FRMUDRZBA.PROHLÍŽEČ UDÁLOSTÍ"));

    // A single Esc closes the whole menu and must not reach the form behind it.
    shell.user.press("Esc");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(shell.user.formName(), "banka");
}

TEST(StartMenu, WithoutAFirmOnlyTheInstallationsOwnCommandsWork)
{
    Shell shell;
    // The firm is closed in the context first, and showFirm then brings the window into line with
    // it.
    closeFirm(shell.firm.context);
    shell.window.showFirm();

    shell.user.press("Alt+P F");
    EXPECT_EQ(shell.user.formName(), "");
    EXPECT_FALSE(shell.find("PGFPOHLEDAVKY.FAKTURY VYDANÉ").isEnabled());
    shell.user.press("Esc Alt+S Enter");
    EXPECT_FALSE(shell.find("FRMFIRMA.NASTAVENÍ FIRMY").isEnabled());
    EXPECT_TRUE(shell.usable("FRMFIRMA.VYBRAT FIRMU"));
    // Enter alone now gets to the command that needed a Down in WorksFromTheKeyboard, because the
    // firm settings are off.
    shell.user.press("Enter");
    EXPECT_THAT(shell.ran, ElementsAre("firma_nova", "OtevriFirmu"));
    shell.user.press("Alt+S Down Enter");
    EXPECT_FALSE(shell.find("FRMOBDOBI.AKTUÁLNÍ OBDOBÍ 2026").isEnabled());
}

} // namespace
} // namespace zepo

namespace zepo {
namespace {

TEST(CommandBar, ALetterChoosesTheFirstItemWithItAndAnAccentIsALetterOfItsOwn)
{
    Shell shell;
    QStringList chosen;
    const auto item = [&](const QString& caption) {
        // The caption is captured by value because the parameter is gone once the lambda returns.
        // The list is captured by reference and is declared before the handler and the page, so it
        // outlives both.
        return MenuItem{.caption = caption,
                        .run = [&chosen, caption](Workspace&) { chosen.append(caption); }};
    };
    // "U" passes over "&Úvod", which comes first, and takes "&Ulice". "Ú" takes "&Úvod" and not
    // the later "&Účet". "Ú&hrada" answers to H, since what counts is the underlined letter and
    // not the first one.
    MenuHandler handler(shell.window.workspace(), nullptr);
    PageView page(
        {"pgfZkouska",
         {{item("&Úvod"), item("&Ulice"), item("Ú&hrada"), item("&Účet"), item("Čí&slo"), item("&Číslo")}}},
        handler);
    // "C", which no item underlines, goes to the first that underlines it with an accent.
    for (const char* letter : {"U", "Ú", "H", "C"})
        EXPECT_TRUE(page.chooseByLetter(letter)) << letter;
    EXPECT_FALSE(page.chooseByLetter("A"));
    EXPECT_THAT(chosen, ElementsAre("&Ulice", "&Úvod", "Ú&hrada", "&Číslo"));
}

} // namespace
} // namespace zepo
