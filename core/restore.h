#pragma once

#include "core/context.h"

namespace zepo {

enum class RestoreResult {
    Restored,
    /// The quick backup of the present data could not be made.
    BackupFailed,
    /// The archive could not be unpacked.
    Unreadable,
    /// It holds no usable firm, is of an unsuitable version, or the rebuild failed.
    NotRestored,
};

/// Replaces the open firm's data by those of a backup, after a quick backup of its own. With any
/// result but `Restored` the user has been told why and the firm is as it was. `showStep` is given
/// a line about each step as it begins.
RestoreResult obnovit(Context& context, const QString& archivePath,
                      const std::function<void(const QString&)>& showStep);

} // namespace zepo
