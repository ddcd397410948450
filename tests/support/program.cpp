/*
 * Fills the registry before anything opens a form, and shows the firm through User::run(), where a
 * modal form can still be answered.
 */
#include "tests/support/program.h"

#include "app/subsystems.h"

namespace zepo {

Program::Program(TestFirm::Mode mode) : firm(mode), window(context, registry), user(workspace)
{
    registerSubsystems(registry);
    user.resize(1100, 720);
    user.run([this] { window.showFirm(); });
}

} // namespace zepo
