/*
 * Drives the list of categories as a user would, both as a pick list that returns a code and as a
 * window for adding, changing and deleting. Each test starts with a fresh firm that keeps tax
 * records. Outcomes are read from the grid, the messages and the event log.
 */
#include "tests/programy/codelists/code_list_window.h"

namespace zepo {
namespace {

using enum Command;

TEST(Analytika, ThePickListOpensOnTheCodeOrOnTheSide)
{
    // A known code wins over the side: MAJETEK opens its own page of expenses although P was
    // passed. An unknown or empty code falls back on the side, and without a side on PZP.
    const std::pair<Arguments, QString> cases[] = {
        {{"MAJETEK", "P"}, "VNZD"}, {{"PKURZ", "V"}, "PZP"}, {{"nic", "V"}, "VNP"},
        {{"", "V"}, "VNP"},         {{"nic"}, "PZP"},
    };
    CodeListWindow w(TestFirm::TaxRecords);
    for (const auto& [arguments, typ] : cases) {
        w.user.call("analytika", arguments);
        EXPECT_EQ(w.current(f::typ), typ);
        w.user.press("Esc");
        EXPECT_EQ(w.user.result(), Value(""));
    }
    w.user.call("analytika", {"VKURZ"});
    w.user.press("Enter");
    EXPECT_EQ(w.user.result(), Value("VKURZ"));
}

TEST(Analytika, ACategoryTakesThePagesTypeAndItsLifeIsLogged)
{
    CodeListWindow w(TestFirm::TaxRecords);
    w.user.open("analytika");
    w.user.click("Výdaje nesnižující základ daně");
    w.user.snapshot("analytika");
    w.command(tcmdnew);
    EXPECT_EQ(w.user.form().windowTitle(), "Výdaje nesnižující základ daně");
    EXPECT_EQ(w.refusal(), "Není zadána zkratka.");
    w.user.fill("Zkratka", "PKURZ");
    w.user.fill("Popis", "Dary");
    EXPECT_EQ(w.refusal(), "Není zadán typ analytiky.");
    w.user.fill("Typ", "Osobní spotřeba");
    w.user.snapshot("analytika_edit");
    EXPECT_EQ(w.refusal(), "Zkratka v číselníku již existuje !");
    w.user.fill("Zkratka", "dar");
    w.user.click("Uložit");
    // VNZD was never typed in; it comes from the page on which the new category was begun.
    EXPECT_EQ(show(w.grid().current(), {f::zkratka, f::typ, f::operace}), "dar|VNZD|Osobní");

    // Saving without a change must leave no event, so the log below has a single E, for the
    // renaming.
    w.command(tcmdedit);
    w.user.click("Uložit");
    w.command(tcmdedit);
    w.user.fill("Zkratka", "dary");
    w.user.click("Uložit");
    w.command(tcmddelete);
    w.user.answer(Button::Ano);
    EXPECT_THAT(w.stored(t::event, {f::typ, f::popis}, "modul = 'H'"),
                ElementsAre("N|dar", "E|dar        -> dary", "D|dary"));
}

TEST(Analytika, ACategoryThatTheProgramNeedsKeepsItsTypeAndStays)
{
    CodeListWindow w(TestFirm::TaxRecords);
    w.user.open("analytika");
    w.standOn(f::zkratka, "PKURZ");
    w.command(tcmddelete);
    EXPECT_EQ(w.answer(), "Analytiku nelze vymazat, je používána v jiné evidenci.");
    w.command(tcmdedit);
    EXPECT_FALSE(w.user.isEnabled("operace"));
}

} // namespace
} // namespace zepo
