/*
 * Joins a test firm, workspace, dialogue and user in one window.
 */
#include "tests/support/bare_window.h"

namespace zepo {

BareWindow::BareWindow(TestFirm::Mode mode)
    : firm(mode), workspace(firm.context, registry), dialogue(workspace), user(workspace)
{
    user.resize(1000, 640);
}

} // namespace zepo
