/*
 * Types, clicks and sends commands into an editable grid over a vector of document lines, then
 * checks the records, the shown columns, the cursor and the log. The grid works on the vector
 * itself and asks a set of rules whether a cell may be entered, must be filled or accepts a value;
 * the rules also add and remove rows. After a change, a rule logs the column and recomputes the
 * total, so the log tells which cells were taken over and in what order.
 */
#include "programy/framework/edit_grid.h"
#include "programy/framework/lookups.h"
#include "tests/programy/framework/grid_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>

namespace zepo {
namespace {

// As the first base of RowGrid this is built before GridFixture and destroyed after it, so the
// rows still exist while the fixture is torn down.
struct DocumentRows {
    Records rows{Record(t::fa_prijate_r)};
    bool centreRequired = false;
};

class RowGrid : public DocumentRows, public GridFixture {
protected:
    RowGrid()
    {
        for (const char* code : {"ST1", "ST2", "VYR"})
            firm.db().insert(Record(t::strediska).set(f::kod, code));
        addPickList("strediska", "ST2");
        add("editor", Pform::Kind::Modal, [this](Pform& form) {
            auto* grid = new EditGrid(form, "Grid1", columns(), rows, rules());
            form.setContent(
                column({grid, row({stretch(), Binder(form).button("Uložit", [this] { log << "saved"; }),
                                   stornoButton(form)})}));
        });
        user.call("editor");
    }

    static GridColumns columns()
    {
        return {col(f::text, "Popis", 25).stretch(),
                col(f::zaklad, "Základ", 12).picture("999 999.99"),
                col(f::dph_proc, "DPH%", 3).choices([](const Record&) {
                    return Choices{{0, "0"}, {12, "12"}, {21, "21"}};
                }),
                col(f::dph, "DPH", 12),
                col(f::celkem, "Celkem", 12).readOnly(),
                col(f::ucet, "Účet", 6).account().hidden(),
                col(f::stredisko, "Stř.", 3).pick(lookups::strediska),
                col(f::typ, "Typ", 12).choices({{"", "Fakturováno"}, {"Z", "Záloha"}})};
    }

    RowRules rules()
    {
        return {
            .mayEnter =
                [this](int row, const AnyField& field) {
                    // The amount of VAT is passed over while the rate is 0, so the rate has to be
                    // taken over before the next cell is chosen.
                    return field != f::dph || rows[row][f::dph_proc] != 0;
                },
            .required = [this](int, const AnyField&) { return centreRequired; },
            .accepts = [](int, const AnyField& field,
                          const Value& value) { return field != f::text || value != Value("ne"); },
            .changed =
                [this](int row, const AnyField& field, const Record&) {
                    log << field.name();
                    // The total is read-only in the grid and changes only here: 100.5 and 21.11
                    // give the 121,61 of the first test.
                    rows[row].set(f::celkem, rows[row][f::zaklad] + rows[row][f::dph]);
                },
            .append = [this] { rows.emplace_back(t::fa_prijate_r); },
            .remove = [this](int row) { rows.erase(rows.begin() + row); },
        };
    }
};

TEST_F(RowGrid, ARowIsTypedWithEnterAndFollowedByANewOne)
{
    // An Enter takes the cell and goes to the next one that can be entered. The read-only total
    // and the hidden account are passed over, so v lands in stredisko and is completed to VYR, and
    // z picks Záloha. The Enter after the last column adds a row.
    user.type("Papír\n100.5\n21\n21,11\nv\nz\n");
    EXPECT_EQ(log.join(' '), "text zaklad dph_proc dph stredisko typ");
    EXPECT_EQ(shown(f::celkem), "121,61|");
    EXPECT_EQ(shown(f::stredisko), "VYR|");
    EXPECT_EQ(shown(f::typ), "Záloha|Fakturováno");
    EXPECT_EQ(position(), "1 text");

    user.press("Enter Enter Enter");
    EXPECT_EQ(position(), "1 stredisko") << "no VAT is typed at the rate 0";
    user.snapshot("edit_grid");
    // Nothing was typed in the second row, so Enter at its end adds no third one but leaves the
    // grid for the button.
    user.press("Enter Enter");
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_TRUE(user.control("Uložit").hasFocus());
    EXPECT_EQ(log.size(), 6);
}

TEST_F(RowGrid, F2CorrectsAndTypingReplaces)
{
    user.type("Papír\t");
    // F2 opens the cell with its text and the cursor at the end, so Left and Backspace remove the
    // í alone. Typing without F2, as below, replaces the whole text.
    user.press("Shift+Tab F2 Left Backspace");
    user.type("i\t");
    EXPECT_EQ(rows[0][f::text], "Papir");
    user.press("Left");
    user.type("Toner");
    user.snapshot("edit_grid_typing");
    user.press("Right");
    EXPECT_EQ(rows[0][f::text], "Toner");

    QApplication::clipboard()->setText("1 234,5");
    user.press("Ctrl+V Tab");
    EXPECT_EQ(rows[0][f::zaklad], 1234.5_d);
    user.press("Left Del Tab");
    EXPECT_EQ(rows[0][f::zaklad], 0);
}

TEST_F(RowGrid, NeitherARefusedKeyNorALookChangesAnAmount)
{
    rows[0].set(f::zaklad, 1.2345_d);
    user.type("\tx\t");
    EXPECT_EQ(rows[0][f::zaklad], 1.2345_d);
    // The cell shows two decimals, so taking its text back after a mere look would store 1.23. The
    // empty log shows that no change was reported either.
    user.press("Shift+Tab F2 Tab");
    EXPECT_EQ(rows[0][f::zaklad], 1.2345_d);
    EXPECT_EQ(log, QStringList());
}

TEST_F(RowGrid, ACellCanBeginWithALetterMadeByADeadKey)
{
    // Qt passes composed letters only to a widget that reports input methods as enabled, so the
    // grid must say yes even before a cell is open.
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(&user.grid(), &query);
    ASSERT_TRUE(query.value(Qt::ImEnabled).toBool());

    QInputMethodEvent composed;
    composed.setCommitString("Č");
    user.run([&] { QApplication::sendEvent(&user.grid(), &composed); });
    user.type("aj\t");
    EXPECT_EQ(rows[0][f::text], "Čaj");
}

TEST_F(RowGrid, ARefusedValueKeepsTheUserInTheCell)
{
    // The rule refuses this text. Tab, Down, a click on another cell and the save button are all
    // tried, and none may move the cursor, add a row or save.
    user.type("ne\t");
    user.press("Down");
    clickCell(0, f::zaklad);
    user.click("Uložit");
    EXPECT_EQ(position(), "0 text");
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(log, QStringList());

    user.type("ano\t\t7\t");
    EXPECT_EQ(position(), "0 dph_proc") << "7 is not among the rates";
    EXPECT_EQ(rows[0][f::text], "ano");
}

TEST_F(RowGrid, SavingTakesTheOpenCellAndCancellingDoesNot)
{
    user.type("Papír");
    user.click("Uložit");
    EXPECT_EQ(log.join(' '), "text saved");

    clickCell(0, f::stredisko);
    // This fits no centre and would open the pick list if it were checked. The log stays at two
    // entries, so Storno dropped it unchecked.
    user.type("xx");
    user.click("Storno");
    EXPECT_EQ(user.formName(), "");
    EXPECT_EQ(log.size(), 2);
}

TEST_F(RowGrid, AnUnclearCodeOpensThePickList)
{
    clickCell(0, f::stredisko);
    user.type("st\t");
    EXPECT_EQ(log, QStringList{"ST"});
    user.click("Vybrat");
    EXPECT_EQ(rows[0][f::stredisko], "ST2");
    EXPECT_EQ(position(), "0 typ");

    user.press("Left F6 Esc");
    EXPECT_EQ(rows[0][f::stredisko], "ST2") << "the user opened the list";
    user.type("x\t");
    user.press("Esc");
    EXPECT_EQ(rows[0][f::stredisko], "") << "the check opened the list";

    user.press("Left");
    user.click("Pgsipka1");
    user.click("Vybrat");
    EXPECT_EQ(rows[0][f::stredisko], "ST2");
}

TEST_F(RowGrid, ARequiredCodeIsAskedForOnce)
{
    centreRequired = true;
    // With the last column hidden, stredisko ends the row, so leaving it also means leaving the
    // grid.
    grid().header().setColumnShown(grid().sloupec(f::typ), false);
    clickCell(0, f::stredisko);
    user.press("Tab");
    EXPECT_EQ(user.formName(), "strediska");
    user.press("Esc");
    // The code is still missing, but after Esc the user is let go and not asked again.
    EXPECT_TRUE(user.control("Uložit").hasFocus());
}

TEST_F(RowGrid, AChoiceIsTakenFromItsList)
{
    clickCell(0, f::dph_proc);
    // The list opens at the present rate 0, so one Down reaches 12.
    user.press("Alt+Down Down Enter");
    EXPECT_EQ(rows[0][f::dph_proc], 12);
    EXPECT_EQ(log, QStringList{"dph_proc"});
}

TEST_F(RowGrid, RowsAreAddedCopiedAndRemoved)
{
    user.type("\t5");
    user.press("F8 Down Tab F8");
    EXPECT_EQ(shown(f::celkem), "5,00|5,00");

    command(Command::tcmdnew);
    user.type("třetí");
    user.press("Up");
    command(Command::tcmddelete);
    EXPECT_EQ(shown(f::text), "|třetí");
    // The open cell goes with its row: its text must not be written to the row that takes its
    // place.
    user.type("zahozeno");
    command(Command::tcmddelete);
    EXPECT_EQ(shown(f::text), "");
    command(Command::tcmddelete);
    user.press("F6 F8 F2 Space Up Right Enter");
    EXPECT_FALSE(enabled(Command::tcmdnew)) << "the focus has left the grid";
}

TEST_F(RowGrid, ACheckCanPointAtAHiddenColumn)
{
    // Puts the cursor in a second row, and the next line takes the focus out of the grid, so
    // nastfocus() has to bring back both as well as reach the hidden column.
    user.press("Down");
    user.focus("Uložit");
    user.run([this] { grid().nastfocus(f::ucet, 0); });
    user.type("50101\t");
    EXPECT_EQ(shown(f::ucet), "501 01|");
    EXPECT_EQ(rows[0][f::ucet], "50101");
}

TEST_F(RowGrid, AReadOnlyDocumentCannotBeChanged)
{
    user.control<EditGrid>("Grid1").setReadOnly(true);
    user.type("x");
    // In an editable grid Down adds a row, F2 opens the cell and Del empties it; here the row
    // count and the log must stay as they were.
    user.press("Down F2 Del F8 Right F6");
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(log, QStringList());
    EXPECT_FALSE(enabled(Command::tcmddelete));
}

} // namespace
} // namespace zepo
