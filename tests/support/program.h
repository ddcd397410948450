#pragma once

#include "menu/main_window.h"
#include "programy/framework/form_registry.h"
#include "tests/support/test_firm.h"
#include "tests/support/test_theme.h"
#include "tests/support/user.h"

namespace zepo {

/// The whole program, with its menu, hot keys and every form, standing in an open test firm:
///
///     class Jobs : public testing::Test, public Program {};
///     TEST_F(Jobs, …) { user.open("zakazky"); user.press("Ctrl+N"); … }
///
/// Change program settings in `context.oschook`; fill the firm through `db()` or `fillSample(context, n)`.
/// It skips the start-up, and with it the procedures that change the firm or the year.
class Program {
public:
    explicit Program(TestFirm::Mode mode = TestFirm::DoubleEntry);

    Database& db() const { return context.db(); }

    TestTheme theme;
    TestFirm firm;
    Context& context = firm.context;
    FormRegistry registry;
    MainWindow window;
    Workspace& workspace = window.workspace();
    User user;
};

} // namespace zepo
