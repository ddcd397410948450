/*
 * Tests lists and row navigation through the running program. The first test fills in each row of
 * the shipped filters on its own list and collects the database errors. The second drives a small
 * list of countries by keyboard, and the last moves between the lines of an invoice editor.
 * `countries` describes the list for the first two, which register it under names of their own
 * before opening it.
 */
#include "platform/shipped.h"
#include "programy/framework/filter_grid.h"
#include "programy/framework/list_form.h"
#include "tests/support/program.h"

#include <QDir>

#include <gtest/gtest.h>

namespace zepo {
namespace {

// Each choice is tried by its text, and a row with expressions also gets one typed value: a range
// for a date, otherwise "1". A row with neither gives no values and is not tried.
QStringList validValues(const FilterRow& row)
{
    QStringList values;
    for (const FilterRow::Option& choice : row.choices)
        values << choice.text;
    if (!row.expressions.isEmpty())
        values << (row.kind == FilterRow::Kind::Date ? "1.1.2026..31.12.2026" : "1");
    return values;
}

/// SQL is compiled only when a row is filled in, so a misspelt column would otherwise wait for a user.
QStringList faultyRows(Program& program, const QString& form, const FilterRows& rows)
{
    // The form has to be open and active, as the filter is reached through the active form. If
    // that is not a `ListForm`, no row is tried and the result is empty.
    program.user.open(form);
    auto* list = dynamic_cast<ListForm*>(program.workspace.activeForm());
    QStringList faults;
    for (const FilterRow& row : list ? rows : FilterRows()) {
        // The old value is put back after each attempt, also after an error, so that a fault
        // belongs to the one row named in the message.
        const QString before = list->filter().value(row.pole);
        for (const QString& value : validValues(row)) {
            program.user.run([&] {
                list->filter().setValue(row.pole, value);
                try {
                    list->nactivyber();
                } catch (const DatabaseError& error) {
                    faults << row.pole + ": " + error.text();
                }
                list->filter().setValue(row.pole, before);
            });
        }
    }
    program.user.press("Esc");
    return faults;
}

// Sorted by code, which puts SI ahead of SK; the search test relies on that order.
ListDescription countries(const FilterRows& filter = {})
{
    return {.caption = "Státy",
            .view = viewOf(t::staty),
            .key = f::kod_zeme,
            .columns = {markColumn(), col(f::kod_zeme, "Kód", 3).sorted(),
                        col(f::czk_zeme, "Název", 30).stretch()},
            .filter = filter};
}

TEST(ShippedFilters, EveryRowWorksOnItsList)
{
    for (const TestFirm::Mode mode : {TestFirm::DoubleEntry, TestFirm::TaxRecords}) {
        Program program(mode);
        // A check of the check itself: `kod_zeme` is a column of the list and `neni` is not, so
        // exactly one fault must come back. With 0 the loop below would prove nothing, and with 2
        // it would report sound rows.
        const FilterRows misspelt =
            parseFilter(R"(filtr = [{ pole = "A", text = "kod_zeme" }, { pole = "B", cislo = "neni" }])");
        program.registry.add<ListForm>("misspelt", countries(misspelt));
        ASSERT_EQ(faultyRows(program, "misspelt", misspelt).size(), 1);

        for (const QFileInfo& file : QDir(shippedPath("databaze/filtr")).entryInfoList({"*.toml"})) {
            const QString form = file.baseName();
            const FilterRows rows = shippedFilter(form);
            // A filter whose form is not registered is passed over.
            if (program.registry.contains(form)) {
                EXPECT_EQ(faultyRows(program, form, rows).join('\n'), "") << form.toStdString();
            }
        }
    }
}

// Deriving from `Program` lets the tests use `user` and `registry` directly, with the list already
// open when a test body starts.
class ListUnderTheMenu : public testing::Test, public Program {
protected:
    ListUnderTheMenu()
    {
        registry.add<ListForm>("countries", countries());
        user.open("countries");
    }
};

TEST_F(ListUnderTheMenu, TypingSearchesAndTheHotKeysMark)
{
    // The names of both Slovenia and Slovakia begin with "slov" in Czech. The search stops at SI,
    // the first by code, and Ctrl+D goes on to the next match, SK.
    user.type("slov\n");
    EXPECT_EQ(user.grid().current()[f::kod_zeme], "SI");
    user.press("Ctrl+D");
    EXPECT_EQ(user.grid().current()[f::kod_zeme], "SK");

    // Mark all, unmark the current row, then invert: of n rows n - 1 stay marked after Space, and
    // inverting leaves SK alone.
    user.press("Ctrl+A Space Ctrl+I");
    ASSERT_EQ(user.grid().markedRows().size(), 1u);
    EXPECT_EQ(user.grid().markedRows().front()[f::kod_zeme], "SK");
    // The current row has to stay in view when the window shrinks.
    user.resize(790, 500);
    EXPECT_TRUE(user.grid().viewport()->rect().contains(user.grid().visualRect(user.grid().currentIndex())));
    user.snapshot("list_under_menu");

    user.press("Ctrl+O");
    EXPECT_EQ(user.formName(), "grid_sloupce");
}

TEST(Navigation, StopsAtTheLastRowOfAnEditor)
{
    Program program;
    User& user = program.user;
    user.call("fa_prijate_edit", {"N"});
    user.run([&] { user.grid().nastfocus(f::text); });
    // Down on the only line adds a second one, which takes the text.
    user.press("Down");
    user.run([&] { user.grid().nastfocus(f::text); });
    user.type("Toner");

    const auto click = [&](const char* id) { user.click(*program.window.findChild<QWidget*>(id)); };
    click("PGFUPRAVY.PŘEDCHOZÍ");
    user.waitUntil([&] { return user.grid().currentRow() == 0; });
    click("PGFUPRAVY.DALŠÍ");
    // One step more than there are rows: the second click must stay on "Toner" and not add a third
    // line.
    click("PGFUPRAVY.DALŠÍ");
    user.waitUntil([&] { return user.grid().currentRow() > 0; });
    ASSERT_EQ(user.grid().rows().size(), 2u);
    EXPECT_EQ(user.grid().current()[f::text], "Toner");
}

} // namespace
} // namespace zepo
