#pragma once

#include <QString>

// What the kernel can be asked to deny this process, for good.

namespace zepo {

/// Makes read-only files read-only for root too.
void obeyFilePermissions();

/// Whether the kernel has Landlock.
bool canConfine();
enum class Running { denied, allowed };

/// From now on this thread and those it starts change nothing outside the folder, and unless allowed run no
/// program.
void confineTo(const QString& folder, Running running = Running::denied);

/// Makes the folder the home of the process and all that it keeps, with a display and printing that reach
/// nothing outside.
void moveInto(const QString& home);

} // namespace zepo
