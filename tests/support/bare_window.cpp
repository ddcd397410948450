#include "tests/support/bare_window.h"

#include "programy/framework/theme.h"

namespace zepo {

BareWindow::Theme::Theme()
{
    nactithema(qEnvironmentVariableIntValue("ZEPO_THEME"));
}

BareWindow::BareWindow(TestFirm::Mode mode)
    : firm(mode), workspace(firm.context, registry), dialogue(workspace), user(workspace)
{
    user.resize(1000, 640);
}

} // namespace zepo
