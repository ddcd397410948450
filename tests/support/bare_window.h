#pragma once

#include "programy/framework/form_registry.h"
#include "programy/framework/window_dialogue.h"
#include "tests/support/test_firm.h"
#include "tests/support/test_theme.h"
#include "tests/support/user.h"

namespace zepo {

/// A workspace on a test firm with no menu and an empty registry, for tests of the framework itself.
class BareWindow {
public:
    explicit BareWindow(TestFirm::Mode mode = TestFirm::DoubleEntry);

    TestTheme theme;
    TestFirm firm;
    FormRegistry registry;
    Workspace workspace;
    WindowDialogue dialogue;
    User user;
};

} // namespace zepo
