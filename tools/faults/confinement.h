#pragma once

#include <QString>

// What the kernel can be asked to deny this process, for good.

namespace zepo {

/// Makes read-only files read-only for root too.
void obeyFilePermissions();

/// Whether the kernel has Landlock.
bool canConfine();
/// From now on this thread and those it starts can run no program and change nothing outside the folder.
void confineTo(const QString& folder);

} // namespace zepo
