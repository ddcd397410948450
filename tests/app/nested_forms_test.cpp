/*
 * Tests an editor and a pick list that open over each other. `JobEditor` has a pick field that
 * opens the list `jobs`, and that list adds entries through `jobs_edit`, the same editor again.
 * The test starts one job, adds a second from inside the first one's pick list, chooses it, and
 * then saves and deletes the first.
 */
#include "programy/framework/ciselnik.h"
#include "programy/framework/grid.h"
#include "programy/framework/record_editor.h"
#include "tests/support/program.h"

#include <gtest/gtest.h>

namespace zepo {
namespace {

class JobEditor : public RecordEditor {
public:
    explicit JobEditor(const Opening& opening) : RecordEditor(opening, t::zakazky, f::kod)
    {
        setBody(fields({
            {"Kód", ui.text(f::kod)},
            {"Popis", ui.text(f::nazev)},
            {"Nadřazená", ui.pick(m_parent, {t::zakazky, f::kod, "jobs"}).named("parent")},
        }));
    }

private:
    // The pick field is bound to this member and not to a field of `zakazky`, so the test reads
    // the choice from the control.
    QString m_parent;
};

class NestedForms : public testing::Test, public Program {
protected:
    NestedForms()
    {
        // The names must match the strings used elsewhere: `jobs` in the pick field and
        // `jobs_edit` in the code list.
        registry.add<JobEditor>("jobs_edit");
        registry.add<Ciselnik>("jobs", CodeList{.list = {.caption = "Zakázky",
                                                         .key = f::kod,
                                                         .columns = {col(f::kod, "Kód", 11).sorted(),
                                                                     col(f::nazev, "Název", 30).stretch()}},
                                                .table = t::zakazky,
                                                .editor = "jobs_edit",
                                                .title = f::nazev});
    }
};

TEST_F(NestedForms, AnEntryIsAddedToAPickListOverAnEditorAndChosen)
{
    user.resize(790, 500);
    user.open("jobs");
    user.press("Ctrl+N");
    // No job "x" exists, so confirming it opens the pick list. The outer list is called `jobs`
    // too, but the editor is still open beneath this one.
    user.type("a\nPrvní\nx\n");
    EXPECT_EQ(user.formName(), "jobs");

    user.press("Ctrl+N");
    user.type("b\nDruhá");
    user.snapshot("nested_forms");
    user.press("Alt+U");
    EXPECT_EQ(user.grid().current()[f::kod], "B");
    user.press("Enter");
    EXPECT_EQ(user.text("parent"), "B");
    EXPECT_EQ(user.focused(), "Uložit");

    // Focus is on the save button, so Enter stores the first job, after B was already stored from
    // the inner editor.
    user.press("Enter");
    EXPECT_EQ(firm.count(t::zakazky), 2);
    EXPECT_EQ(user.grid().current()[f::nazev], "První");
    user.press("Ctrl+Del");
    EXPECT_EQ(user.answer(Button::Ano).footer, "A\nPrvní");
    EXPECT_EQ(firm.count(t::zakazky), 1);
}

} // namespace
} // namespace zepo
