// What the keyboard meets: where the focus stands when an editor opens, and that the hot keys of the menus
// reach their commands whichever control has the focus.

#include "menu/help_window.h"
#include "programy/framework/grid.h"
#include "tests/support/program.h"
#include "tools/sample/sample_firms.h"

#include <gtest/gtest.h>

namespace zepo {
namespace {

class EveryEditor : public testing::TestWithParam<TestFirm::Mode> {};

TEST_P(EveryEditor, ATemplateStartsOnItsName)
{
    Program program(GetParam());
    int opened = 0;
    for (const QString& name : program.registry.formNames()) {
        if (!name.endsWith(u"_sablony"))
            continue;
        SCOPED_TRACE(name.toStdString());
        program.user.call(name, {"N"});
        if (program.user.formName() != name)
            continue;
        EXPECT_EQ(program.user.focused(), "menu");
        ++opened;
        program.user.press("Esc");
        while (program.user.hasMessage())
            program.user.answer(Button::None);
    }
    EXPECT_GT(opened, 10);
}

/// Closes what the key opened, down to the form that was active before it.
void backTo(Program& program, const QString& form)
{
    for (int round = 0; round < 10 && program.user.formName() != form; ++round) {
        if (program.user.hasMessage())
            program.user.answer(Button::None);
        else if (QWidget* popup = QApplication::activePopupWidget())
            program.user.run([popup] { popup->close(); });
        else
            program.user.press("Esc");
    }
    ASSERT_EQ(program.user.formName(), form);
}

bool helpIsShown(const Program& program)
{
    const auto* help = program.window.findChild<HelpWindow*>("napoveda");
    return help && help->isVisible();
}

TEST(HotKeys, ReachTheirCommandsFromAGridADateBoxAComboAndAPickField)
{
    Program program;
    fillSample(program.context, 20);
    User& user = program.user;
    user.open("fa_vydane");
    ASSERT_EQ(user.focused(), "Grid1");
    const std::pair<const char*, const char*> opening[]{
        {"Ctrl+N", "fa_vydane_edit"}, {"Ctrl+E", "fa_vydane_edit"}, {"Ctrl+K", "fa_vydane_edit"},
        {"Ctrl+S", "sablony"},        {"Ctrl+P", "tisk"},           {"Ctrl+Z", "odkazy"},
        {"Ctrl+O", "grid_sloupce"}};
    for (const auto& [key, form] : opening) {
        SCOPED_TRACE(key);
        user.press(key);
        // A copy of an invoice in a currency asks whether to take today's rate.
        while (user.hasMessage())
            user.answer(Button::Ne);
        EXPECT_EQ(user.formName(), form);
        backTo(program, "fa_vydane");
    }
    user.press("Ctrl+A");
    EXPECT_EQ(user.grid().markedRows().size(), user.grid().rows().size());
    user.press("Ctrl+U");
    EXPECT_TRUE(user.grid().markedRows().empty());
    user.press("Ctrl+Del");
    EXPECT_TRUE(user.hasMessage());
    backTo(program, "fa_vydane");

    // A stored invoice: the date box would take Ctrl+Z as an undo, the combo F1 as nothing.
    user.press("Ctrl+E");
    ASSERT_EQ(user.formName(), "fa_vydane_edit");
    for (const char* control : {"vystaveno", "forma_uhr", "odberatel", "Grid1"}) {
        SCOPED_TRACE(control);
        user.focus(control);
        user.press("Ctrl+Z");
        EXPECT_EQ(user.formName(), "odkazy");
        backTo(program, "fa_vydane_edit");
        user.focus(control);
        user.press("F1");
        EXPECT_TRUE(helpIsShown(program));
        user.run([&] { program.window.findChild<HelpWindow*>("napoveda")->close(); });
    }
}

INSTANTIATE_TEST_SUITE_P(Books, EveryEditor, testing::Values(TestFirm::DoubleEntry, TestFirm::TaxRecords));

} // namespace
} // namespace zepo
