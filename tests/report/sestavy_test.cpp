/*
 * Drives the statements form as a user would, by keys, clicks and typed text, and checks its
 * grids, messages, enabled commands and stored records. The tests cover computing, printing,
 * defining, copying, deleting, saving and loading a statement. Steps within a test build on each
 * other: the focus, the current row and any open editor carry over to the next line, so a step
 * cannot be moved or dropped alone. Each message has to be answered before the test goes on.
 */
#include "programy/framework/grid.h"
#include "report/myrootlistener.h"
#include "report/statements/statement.h"
#include "tests/report/printing.h"
#include "tests/support/books.h"
#include "tests/support/file_dialog.h"
#include "tests/support/program.h"
#include "tools/sample/sample_firms.h"

namespace zepo {
namespace {

class SestavyForm : public testing::Test, public Program {
protected:
    const Records& rowsOf(const QString& grid) const { return user.control<Grid>(grid).rows(); }
    bool enabled(Command command) const { return user.form().ecmd(command); }

    // Calls the form's command directly, without going through a key or button.
    void command(Command command)
    {
        user.run([&] { user.form().tcmd(command); });
    }

    // Saves, expects a message, dismisses it and returns its text. The editor stays open with what
    // was typed, so a test can correct the entry or leave with Esc.
    QString refusal()
    {
        user.click("Uložit");
        return user.answer(Button::Storno).text;
    }

    // Does not wait for a message. If the formula is refused, the caller has to answer and finds
    // the editor still open.
    void addRow(const QString& number, const QString& formula)
    {
        user.press("Ctrl+N");
        user.fill("radek", number);
        user.focus("vzorec");
        user.type(formula);
        user.click("Uložit");
    }
};

TEST_F(SestavyForm, ComputesAndForgetsTheResultOnAChange)
{
    fillSample(context, 20);
    user.open("sestavy");
    EXPECT_EQ(window.windowTitle(), context.oschook.hlavickaprogramu + "Sestavy - Daňový přehled");
    user.fill("sestava", "Rozvaha");
    // Choosing a statement does not compute it, so there is nothing to print until Enter is
    // pressed.
    EXPECT_FALSE(enabled(Command::tcmdprint));
    user.press("Enter");
    user.snapshot("sestavy");
    EXPECT_EQ(rowsOf("vypocet").front()[f::popis], "AKTIVA CELKEM");
    EXPECT_TRUE(enabled(Command::tcmdprint));
    user.press("Ctrl+P");
    EXPECT_EQ(user.formName(), "tisk");
    user.press("Esc");

    user.fill("param2", "31.12.2027");
    // A changed parameter empties the grid, so old figures cannot be printed or exported under the
    // new date.
    EXPECT_THAT(rowsOf("vypocet"), IsEmpty());
    EXPECT_FALSE(enabled(Command::tcmdexcel));
    user.click("Výpočet");
    EXPECT_EQ(user.answer(Button::Storno).text, "Koncové datum není v aktuálním účetním období.");
    // The focus returns to the field that caused the refusal.
    EXPECT_EQ(user.focused(), "param2");
    user.resize(790, 500);
    user.snapshot("sestavy_small");
    user.click("Definice");
    user.snapshot("sestavy_definice");
}

TEST_F(SestavyForm, PrintsEachBlockOfColumnsOnPagesOfItsOwn)
{
    // Row 1 is the column number times 1500 and row 2 is its negative. The mark on row 2 starts a
    // new page, which doubles the pages for each block of columns.
    Records records{Record(t::sestavy), make(t::sestavy, "radek=1|popis=První|vzorec=sl*1500"),
                    make(t::sestavy, "radek=2|popis=Druhý|vzorec=-ř1|novastrana=A")};
    for (int number = 1; number <= 5; ++number)
        records.push_back(make(t::sestavy, QString("sloupec=%1|popis=S%1").arg(number)));
    addStatement(db(), records, "A");
    user.open("sestavy");
    user.fill("zaokrouhlit", "1000");
    user.click("Výpočet");

    MyRootListener listener(context);
    const PrintJob job{.printout = Catalogue().offeredFor("sestavy", context).at(0),
                       .data = user.form<Printable>().printData()};
    const report::Pages pages = layOut(context, job, listener);
    // Five columns split into S1 to S3 and S4 to S5, and each block takes two pages for the two
    // rows. The test stops here on another count, as pages[3] is read below.
    ASSERT_EQ(pages.size(), 4u);
    // In thousands, 1500, 3000 and 4500 become 2, 3 and 5, halves being rounded away from zero. On
    // the last page -6000 and -7500 become -6 and -8.
    EXPECT_THAT(linesOf(pages[0]), testing::IsSupersetOf({"Řádek|Popis|S1|S2|S3", "1|První|2|3|5"}));
    EXPECT_THAT(linesOf(pages[3]), testing::IsSupersetOf({"Řádek|Popis|S4|S5", "2|Druhý|-6|-8"}));
    EXPECT_TRUE(linesOf(pages[0]).join(' ').contains("v tisících Kč"));
}

TEST_F(SestavyForm, DefinesAStatementFromNothing)
{
    db().exec("DELETE FROM sestavy");
    user.open("sestavy");
    EXPECT_FALSE(enabled(Command::tcmdedit));
    user.press("Ctrl+N");
    EXPECT_EQ(refusal(), "Není zadán název sestavy.");
    user.snapshot("sestavy_edit");
    user.type(" Moje\n");

    user.click("Definice");
    addRow("5", "100/sl");
    addRow("6", "R5 + U5");
    // The broken formula is reported first. Once the added 1 makes it 1+1, the same entry is
    // refused for its number, since row 5 exists.
    addRow("5", "1+");
    EXPECT_EQ(user.answer(Button::Storno).text, "Syntaktická chyba ve vzorci.");
    user.snapshot("sestavy_vzorec");
    user.press("End");
    user.type("1");
    EXPECT_EQ(refusal(), "Číslo řádku již existuje.");
    user.press("Esc");

    // Moves from row 6 to row 5, which is then renumbered to 7.
    user.press("Up");
    command(Command::tcmdedit);
    user.fill("radek", "7");
    user.click("Uložit");
    // The typed R and U are stored as ř and ú. Renumbering row 5 also changes ř5 to ř7 in the
    // other row but leaves ú5 alone. The rows are sorted anew, and the grid stays on the one that
    // was edited.
    EXPECT_THAT(show(rowsOf("radky"), {f::radek, f::vzorec}), ElementsAre("6|ř7 + ú5", "7|100/sl"));
    EXPECT_EQ(user.grid().current()[f::radek], 7);

    user.focus("sloupce");
    user.press("Ctrl+N");
    user.fill("sloupec", "4");
    user.snapshot("sestavy_sloupec");
    user.click("Uložit");
    user.click("Náhled");
    user.click("Výpočet");
    // In column 4, row 7 is 100/4 = 25. Row 6 adds ú5 to it, which contributes nothing here, so it
    // is 25 too.
    EXPECT_THAT(show(rowsOf("vypocet"), {f::radek, Field<Money>("sloupec4")}), ElementsAre("6|25", "7|25"));

    user.click("Definice");
    user.focus("radky");
    user.press("Down");
    command(Command::tcmddelete);
    // Row 6 still refers to row 7 after the deletion, which goes through; the missing row is
    // reported only by the calculation.
    EXPECT_EQ(user.answer(Button::Ano).footer, "7");
    user.click("Náhled");
    user.click("Výpočet");
    EXPECT_EQ(user.answer(Button::Storno).text, "Odkaz na neexistující řádek č.7");
}

TEST_F(SestavyForm, CopiesRenamesAndDeletesButKeepsGeneratedRows)
{
    user.open("sestavy");
    user.fill("sestava", "Obratová předvaha synteticky");
    user.focus("vypocet");
    command(Command::tcmdkopie);
    // The space at the end does not make the name a new one.
    user.type("Rozvaha ");
    EXPECT_EQ(refusal(), "Název sestavy již existuje !");
    user.fill("popis", "Kopie");
    user.press("Enter");
    // Saving a statement under its unchanged name must not count as a duplicate of itself.
    command(Command::tcmdedit);
    user.press("Enter");
    EXPECT_EQ(user.text("sestava"), "Kopie");
    // The copy is stored under number 11, and the count returns to 0 once it is deleted.
    EXPECT_EQ(firm.count(t::sestavy, "sestava = 11"), 5);

    user.click("Definice");
    user.focus("radky");
    EXPECT_EQ(std::ssize(rowsOf("radky")), firm.count(t::osnova) - 1) << "343 has two accounts";
    command(Command::tcmdedit);
    EXPECT_EQ(user.answer(Button::Storno).text, "Řádky jsou generovány automaticky.");
    // With generated rows, a new entry is a column even though the focus is on the rows, as the
    // message shows.
    user.press("Ctrl+N");
    EXPECT_EQ(refusal(), "Není zadáno číslo sloupce.");
    user.press("Esc");

    user.click("Náhled");
    command(Command::tcmddelete);
    EXPECT_EQ(user.answer(Button::Ano).footer, "Kopie");
    EXPECT_EQ(user.text("sestava"), "Daňový přehled");
    EXPECT_EQ(firm.count(t::sestavy, "sestava = 11"), 0);
}

TEST_F(SestavyForm, SavesAStatementIntoTheChosenFolderAndLoadsItAgain)
{
    const QTemporaryDir folder;
    // The name holds characters that would lead to another folder. In the file name the first dot
    // and both slashes become underscores, so the file lands in the chosen folder.
    renameStatement(db(), 4, "../A/B");
    // The quote, line break and accented letter must survive the way through the file.
    db().exec("UPDATE sestavy SET poznamka = 'a\"' || char(10) || 'ž' WHERE radek = 10");
    user.open("sestavy");
    user.fill("sestava", "../A/B");
    command(Command::tcmdexport);
    user.snapshot("sestavy_export");
    user.focus("cil");
    user.press("Down");
    choosePath(user, folder.path());
    user.click("Uložit");
    EXPECT_EQ(user.answer(Button::OK).text, "Sestava byla uložena.");
    // Hidden files are listed too, so a name that began with a dot would be seen.
    EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), ElementsAre("_._A_B_1.cab"));

    command(Command::tcmdimport);
    user.click("Výběr");
    choosePath(user, folder.filePath("_._A_B_1.cab"));
    user.snapshot("sestavy_import");
    // The original still exists, so the loaded statement needs another name.
    EXPECT_EQ(refusal(), "Název sestavy již existuje !");
    user.fill("popis", "Načtená");
    user.press("Enter");
    EXPECT_EQ(user.text("sestava"), "Načtená");

    // The original takes the name of the loaded one, so that the records may differ in the
    // statement number alone.
    renameStatement(db(), 4, "Načtená");
    const Records saved = statementRecords(db(), 4);
    // The first record is taken by value, so setting its number to 11 leaves the saved list
    // unchanged.
    const auto sameButForNumber = [](Record a, const Record& b) {
        return a.set(f::sestava, 11).values() == b.values();
    };
    EXPECT_TRUE(std::ranges::equal(saved, statementRecords(db(), 11), sameButForNumber));
}

} // namespace
} // namespace zepo
