/*
 * Runs the code lists inside the whole program, checking first which of them offer printing and
 * export and then that a bank account can be entered by keyboard alone. Both tests tell from the
 * name of the current form where a key has led.
 */
#include "tests/support/program.h"

#include <gtest/gtest.h>

namespace zepo {
namespace {

TEST(CodeListCommands, EachListPrintsAndExportsOnlyWhereItShould)
{
    const struct {
        const char* list;
        bool prints, exports;
    } cases[] = {
        {"staty", false, true},        {"sazby_dph", false, true}, {"konst_symbol", true, true},
        {"kod_banky", true, true},     {"strediska", true, true},  {"zakazky", true, true},
        {"druhydokladu", true, false}, {"analytika", true, false},
    };
    Program program(TestFirm::TaxRecords);
    // These two lists get a row each so that they have something to print.
    program.db().execScript(
        "INSERT INTO strediska (kod) VALUES ('A'); INSERT INTO zakazky (kod) VALUES ('A')");
    User& user = program.user;
    for (const auto& [list, prints, exports] : cases) {
        SCOPED_TRACE(list);
        user.open(list);
        EXPECT_EQ(user.form().ecmd(Command::tcmdexcel), exports);
        user.press("Ctrl+P");
        ASSERT_EQ(user.formName(), prints ? "tisk" : list);
        // Printing opens a further form, so it takes one Esc to leave that and a second to leave
        // the list.
        user.press(prints ? "Esc Esc" : "Esc");
    }
}

TEST(CodeListCommands, ABankAccountIsAddedFromTheKeyboardInTheSmallestWindow)
{
    Program program;
    User& user = program.user;
    user.resize(790, 500);
    user.open("druhydokladu");
    user.press("Ctrl+Tab Ctrl+N");
    // Each line break moves on to the next field, and the empty ones skip fields. The code typed
    // as b2 is stored as B2.
    user.type("b2\nFio\n22101\n\n\n\n2000123456\n");
    user.press("F6");
    EXPECT_EQ(user.formName(), "kod_banky");
    user.press("Enter");
    user.snapshot("druhdokladu_edit_small");
    user.press("Alt+U");
    EXPECT_EQ(
        program.firm.count(t::druhdokladu,
                           "kod = 'B2' AND modul = 'B' AND cislo_uctu = '2000123456' AND kod_banky = 100"),
        1);
}

} // namespace
} // namespace zepo
