/*
 * Checks the grid as its user meets it: how values are shown, sorting, searching, marking, the
 * column layout and the export to a workbook. Most tests share ListGrid, whose form is built again
 * each time it is opened, so a layout that survives reopening must have been stored outside the
 * form. Exported workbooks are unpacked with libzip and their sheet is examined as text.
 */
#include "programy/framework/grid_export.h"
#include "programy/framework/list_fields.h"
#include "programy/framework/theme.h"
#include "programy/framework/window_dialogue.h"
#include "tests/programy/framework/grid_fixture.h"

#include <QSignalSpy>

#include <zip.h>

namespace zepo {
namespace {

// udatum is a text with one leading character, a space or a U, before the date. The text in
// poznamka is the same in each row and belongs to a column that starts hidden, so finding it in a
// search or an export means that a hidden column leaked.
Record document(const QString& name, Decimal total, const QString& udatum, const QString& account = {})
{
    return Record()
        .put(f::vyber, false)
        .put(f::nazev, name)
        .put(f::celkem, total)
        .put(f::udatum, udatum)
        .put(f::ucet, account)
        .put(f::poznamka, "skrytá");
}

// Reads at most 65536 bytes of the unpacked file. The file is declared after the archive and is
// therefore closed first, as it needs the archive; the archive was opened for reading, so it is
// discarded and not written back.
QString fileInZip(const QString& path, const char* name)
{
    const std::unique_ptr<zip_t, void (*)(zip_t*)> archive(zip_open(qPrintable(path), ZIP_RDONLY, nullptr),
                                                           zip_discard);
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen(archive.get(), name, 0),
                                                                 zip_fclose);
    QByteArray content(1 << 16, 0);
    return QString::fromUtf8(content.left(zip_fread(file.get(), content.data(), content.size())));
}

class ListGrid : public GridFixture {
protected:
    ListGrid()
    {
        // The builder runs at each opening and reads m_noteHidden at that moment, so a test
        // changes the designed layout by setting the member and calling reopen().
        add("list", Pform::Kind::Agenda, [this](Pform& form) {
            auto* grid =
                new Grid(form, "Grid1",
                         {markColumn(), col(f::nazev, "Název", 20).sorted(), col(f::celkem, "Celkem CZK", 14),
                          col(f::udatum, "Datum", 11), col(f::ucet, "Účet", 6).account(),
                          col(f::poznamka, "Poznámka", 10).hidden(m_noteHidden),
                          col(f::text, "Jiný režim", 5).onlyIf(false)});
            // The rows stay in this order although nazev is marked as the sorted column; sorting
            // starts when the user double-clicks a header. The columns count from 0 with the mark
            // column first, and the one with onlyIf(false) is not created.
            grid->setRows({document("Chrudim", 12.5_d, "U31.12.2025", "34301"),
                           document("Hradec", -5, " 05.03.2026"), document("=1+1", 0, " 06.03.2025"),
                           document("Čáslav", 1000, " 01.01.2026")});
            form.setContent(*grid);
            form.offer(Command::tcmdedit, [this] { log << "edit"; });
        });
        user.open("list");
    }

    void reopen()
    {
        user.press("Esc");
        user.open("list");
    }
    void search(const QString& text)
    {
        workspace.setSearchText(text);
        command(Command::tcmdfind);
    }
    QString marks()
    {
        QString result;
        for (const Record& row : grid().rows())
            result += row[f::vyber] ? 'x' : '-';
        return result;
    }

    bool m_noteHidden = true;
};

TEST_F(ListGrid, ShowsValuesTheAccountantsWay)
{
    // A zero amount is shown as an empty cell, so the third row has nothing between the bars.
    EXPECT_EQ(shown(f::celkem), "12,50|-5,00||1 000,00");
    EXPECT_EQ(shown(f::ucet), "343 01|||");
    EXPECT_EQ(grid().columns()[2].caption, "Celkem Kč");
    EXPECT_EQ(grid().sloupec(f::text), -1);
    EXPECT_EQ(grid().model()->index(1, 2).data(Qt::ForegroundRole), themeColour(Barva::minussay));
}

TEST_F(ListGrid, SortsInCzechOrderAndKeepsTheCurrentRow)
{
    // Sorts by value: -5, 0, 12,50, 1 000.
    sortBy(f::celkem);
    EXPECT_EQ(shown(f::nazev), "Hradec|=1+1|Chrudim|Čáslav");
    sortBy(f::nazev);
    // In Czech, Ch is a letter of its own after H, so Chrudim comes last. A second double-click on
    // the same header turns the order round.
    EXPECT_EQ(shown(f::nazev), "=1+1|Čáslav|Hradec|Chrudim");
    sortBy(f::nazev);
    EXPECT_EQ(shown(f::nazev), "Chrudim|Hradec|Čáslav|=1+1");
    sortBy(f::udatum);
    // The dates are compared and not the texts. As text, the U of the first row would put it last;
    // by date 31.12.2025 comes second, after 06.03.2025.
    EXPECT_EQ(shown(f::nazev), "=1+1|Chrudim|Čáslav|Hradec");
    EXPECT_EQ(grid().current()[f::nazev], "Chrudim");

    grid().setRows({document("b", 0, " 02.01.2026"), document("a", 0, " 01.01.2026")});
    EXPECT_EQ(shown(f::nazev), "a|b") << "the user's order outlives a new reading";
}

TEST_F(ListGrid, HandlesAHundredThousandRows)
{
    Records rows(100'000, document({}, 1, " 01.01.2026"));
    // 7919 shares no factor with 100000, so each number from 0 to 99999 comes up once, in
    // scattered order. An odd i gives an odd number, so all Ch names are odd and all H names even.
    // Sorted, the H half ends with H99998 in row 49999 and Ch00001 opens the second half.
    for (int i = 0; i < std::ssize(rows); ++i)
        rows[i].set(f::nazev,
                    (i % 2 ? "Ch" : "H") + QString::number(i * 7919 % 100'000).rightJustified(5, '0'));
    grid().setRows(std::move(rows));
    sortBy(f::celkem);
    user.press("Ctrl+End Up Up");
    const Record current = grid().current();
    sortBy(f::nazev);
    EXPECT_EQ(grid().rows()[49'999][f::nazev], "H99998");
    EXPECT_EQ(grid().rows()[50'000][f::nazev], "Ch00001");
    EXPECT_EQ(grid().current()[f::nazev], current[f::nazev]);
    // The current row moves far in the new order, and the grid has to scroll after it.
    EXPECT_TRUE(grid().viewport()->rect().contains(centreOf(grid().currentRow(), f::nazev)));

    int formatted = 0;
    // The function counts its calls and returns false each time, so no row gets shaded.
    grid().shadeRows([&](const Record&) { return ++formatted < 0; });
    user.press("PgUp");
    grid().viewport()->repaint();
    EXPECT_GT(formatted, 0);
    EXPECT_LT(formatted, 2000) << "only what is in sight is looked at";
    // The function refers to a local counter, so it has to be taken away before the test ends and
    // the grid is painted again.
    grid().shadeRows({});
}

TEST_F(ListGrid, TypingStartsASearchAndOtherKeysDoNot)
{
    QSignalSpy started(&workspace, &Workspace::searchStarted);
    // None of these keys types a letter to search for, so the one signal counted below must come
    // from the č.
    user.press("Space Backspace F11 Ctrl+A");
    user.type("č");
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0][0], "č");
}

TEST_F(ListGrid, SearchesTextsNumbersAndDates)
{
    // The typed form need not be the shown one: 12.50 finds 12,50, and 5.3.26 finds the cell with
    // 05.03.2026.
    for (const auto& [text, found] : {std::pair{"čás", "3 nazev"},
                                      {"12.50", "0 celkem"},
                                      {"1 000", "3 celkem"},
                                      {"5.3.26", "1 udatum"}}) {
        search(text);
        EXPECT_EQ(position(), found) << text;
    }

    // Matches inside a word too: the first hit is in Chrudim, above the row where the last search
    // ended, so a new search starts from the top.
    search("hr");
    EXPECT_EQ(position(), "0 nazev");
    command(Command::tcmdfindnext);
    EXPECT_EQ(position(), "1 nazev");
    command(Command::tcmdfindnext);
    EXPECT_EQ(user.message().instruction, "Záznam nenalezen");
    EXPECT_EQ(user.message().footer, "hr");
    user.answer(Button::OK);
    // A search that fails leaves the current cell alone, and repeating it is no longer offered.
    EXPECT_EQ(position(), "1 nazev");
    EXPECT_FALSE(enabled(Command::tcmdfindnext));

    search("skrytá");
    EXPECT_EQ(user.message().instruction, "Záznam nenalezen");
    user.answer(Button::OK);
    search(" ");
    EXPECT_EQ(user.message().instruction, "Není co najít");
}

TEST_F(ListGrid, MarksRows)
{
    // Space marks row 1 with the keyboard, the click marks row 3 with the mouse. Inverting then
    // leaves rows 0 and 2.
    user.press("Down Space");
    clickCell(3, f::vyber);
    EXPECT_EQ(marks(), "-x-x");
    command(Command::tcmdoznacitObratit);
    EXPECT_EQ(marks(), "x-x-");
    command(Command::tcmdoznacitVse);
    EXPECT_EQ(grid().markedRows().size(), 4u);
    command(Command::tcmdoznacitZrusit);

    QSignalSpy menu(&workspace, &Workspace::rightClickMenuWanted);
    // Dragging with the right button marks the rows it passes and must not end in a menu. A right
    // click without a drag does the opposite: a menu and no mark.
    user.drag(*grid().viewport(), centreOf(0, f::vyber), centreOf(2, f::vyber), Qt::RightButton);
    EXPECT_EQ(marks(), "xxx-");
    EXPECT_EQ(menu.size(), 0);
    user.click(*grid().viewport(), centreOf(3, f::vyber), Qt::RightButton);
    EXPECT_EQ(marks(), "xxx-");
    EXPECT_EQ(menu.size(), 1);
}

TEST_F(ListGrid, ADoubleClickEditsTheRow)
{
    user.doubleClick(*grid().viewport(), centreOf(2, f::nazev));
    EXPECT_EQ(log, QStringList{"edit"});
    EXPECT_EQ(grid().currentRow(), 2);
}

TEST_F(ListGrid, KeepsWhatTheUserChangedInTheLayoutAndNothingElse)
{
    const int designed = grid().columnWidth(1);
    grid().header().resizeSection(1, 333);
    // Column 3 moves to the second place, giving the order 0, 3, 1, 2, 4, 5.
    grid().header().moveSection(3, 1);
    // The design changes while a stored layout exists. The note column, which the user has not
    // touched, must follow the design, so the stored layout may not fix the state of every column.
    m_noteHidden = false;
    reopen();
    EXPECT_EQ(grid().columnWidth(1), 333);
    EXPECT_EQ(grid().header().shownColumns(), (std::vector{0, 3, 1, 2, 4, 5}));

    command(Command::sloupce);
    user.snapshot("grid_sloupce");
    // Hides the second column of the dialog, which is column 2 of the grid because the mark column
    // is not listed. Confirming also drops the changed width and order, as the next checks show.
    user.press("Down Space Enter");
    reopen();
    EXPECT_EQ(grid().columnWidth(1), designed);
    EXPECT_EQ(grid().header().shownColumns(), (std::vector{0, 1, 3, 4, 5}));

    command(Command::sloupce);
    // Going back to the basic layout takes effect on confirming, so after Storno column 2 is still
    // hidden.
    user.click("Základní");
    user.click("Storno");
    EXPECT_TRUE(grid().isColumnHidden(2));
}

TEST_F(ListGrid, RefusesToHideEveryColumn)
{
    command(Command::sloupce);
    // Unticks the four visible columns the dialog lists. The mark column alone would be left, and
    // that is refused. All five shown columns are still there afterwards.
    user.press("Space Down Space Down Space Down Space Enter");
    EXPECT_EQ(user.message().text, "Nemůžete skrýt všechny sloupce.");
    user.answer(Button::Storno);
    user.press("Esc");
    EXPECT_EQ(grid().header().shownColumns().size(), 5u);
}

TEST_F(ListGrid, ExportsTypedCellsWithEachDocumentsRowsBesideIt)
{
    const Grid details(user.form(), "Grid2", {col(f::datum, "Dne", 10)});
    // Chrudim gets two detail rows and the others none, so it takes up sheet rows 4 and 5 and the
    // next document starts in row 6.
    const auto rowsOf = [](const Record& head) {
        const Record row = Record().put(f::datum, QDate(2026, 1, 1));
        return head[f::nazev] == "Chrudim" ? Records{row, row} : Records();
    };
    const QString path = firm.scratch("sešit.xlsx");
    QList<int> percents;
    QObject::connect(&dynamic_cast<WindowDialogue&>(grid().form().context().dialogue()),
                     &WindowDialogue::progressed, [&](const QString&, int percent) { percents << percent; });
    user.run([&] { exportGrid(path, grid(), {&details, rowsOf}); });
    // Four rows of six steps, then busy while the file is completed, for its library tells nothing.
    EXPECT_EQ(percents, QList<int>({0, 16, 33, 50, 66, -1}));

    const QString sheet = fileInZip(path, "xl/worksheets/sheet1.xml");
    // Gives the cell's content with its opening tag left on, so a text reads as <t> and a number
    // as <v>. An empty or absent cell gives an empty string.
    const auto content = [&](const QString& address) {
        const QString xml =
            QRegularExpression("<c r=\"" + address + "\"[^>/]*>(.*?)</c>").match(sheet).captured(1);
        return QString(xml).remove(QRegularExpression("</?is>|</[tv]>"));
    };
    // Row 1 has the title, row 3 the headings, and the data start in row 4. The details stand in
    // F, after the empty column E. Dates are day numbers: 46023 is 1 January 2026, 46022 the day
    // before and 46086 is 5 March. The name =1+1 must arrive as text and not as a formula.
    const std::map<QString, QString> expected{{"A1", "<t>list"},  {"A3", "<t>Název"},  {"B3", "<t>Celkem Kč"},
                                              {"E3", ""},         {"F3", "<t>Dne"},    {"A4", "<t>Chrudim"},
                                              {"B4", "<v>12.5"},  {"D4", "<t>343 01"}, {"F4", "<v>46023"},
                                              {"A5", ""},         {"F5", "<v>46023"},  {"A6", "<t>Hradec"},
                                              {"C4", "<v>46022"}, {"C6", "<v>46086"},  {"F6", ""},
                                              {"A7", "<t>=1+1"},  {"B7", ""}};
    for (const auto& [address, value] : expected)
        EXPECT_EQ(content(address), value) << address.toStdString();
    EXPECT_FALSE(sheet.contains("skrytá"));
    // The three rows above the data stay in place when the sheet is scrolled.
    EXPECT_TRUE(sheet.contains("ySplit=\"3\""));
    EXPECT_THROW(exportGrid(firm.scratch("není/kam.xlsx"), grid()), Error);
}

// The currency column is hidden in both passes. It must be exported when a row has a foreign
// currency and left out when none has, while the hidden amount in crowns is left out either way.
TEST_F(GridFixture, AnExportOfSeveralCurrenciesSaysEachRowsCurrency)
{
    for (const bool foreign : {true, false}) {
        SCOPED_TRACE(foreign);
        const QString name = foreign ? "cizi" : "domaci";
        add(name, Pform::Kind::Agenda, [foreign](Pform& form) {
            auto* grid = new Grid(form, "Grid1",
                                  {col(f::nazev, "Název", 20), col(f::mena, "Měna", 5).hidden(),
                                   col(f::celkem, "Celkem", 14), col(f::celkemcz, "Celkem Kč", 14).hidden()});
            grid->setRows({Record()
                               .put(f::nazev, "Alfa")
                               .put(f::mena, foreign ? "EUR" : "")
                               .put(f::celkem, 40)
                               .put(f::celkemcz, 1000),
                           Record()
                               .put(f::nazev, "Beta")
                               .put(f::mena, QString())
                               .put(f::celkem, 500)
                               .put(f::celkemcz, 500)});
            form.setContent(*grid);
        });
        user.open(name);
        const QString path = firm.scratch("meny.xlsx");
        user.run([&] { exportGrid(path, grid()); });
        const QString sheet = fileInZip(path, "xl/worksheets/sheet1.xml");
        // 40 euros stand beside their currency, never alone as if they were 40 crowns.
        EXPECT_EQ(sheet.contains("<t>Měna</t>"), foreign);
        EXPECT_EQ(sheet.contains("<t>EUR</t>"), foreign);
        // Captures the letter of the column headed Celkem in row 3: C when the currency stands
        // before it, B when it does not.
        EXPECT_EQ(QRegularExpression("<c r=\"([A-Z])3\"[^>]*><is><t>Celkem</t>").match(sheet).captured(1),
                  foreign ? "C" : "B");
        EXPECT_FALSE(sheet.contains("Celkem Kč"));
        user.press("Esc");
    }
}

} // namespace
} // namespace zepo
