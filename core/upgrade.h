#pragma once

#include "core/context.h"

namespace zepo {

/// Brings every firm of the installation to the program's data version, and leaves none open. A
/// firm that is in use or cannot be opened is left for the next start. False, after a message and
/// with nothing changed, when some firm's data are newer than the program.
bool updatedata(Context& context);

} // namespace zepo
