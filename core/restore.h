#pragma once

#include "core/context.h"
#include "platform/work_bound.h"

namespace zepo {

enum class RestoreResult {
    Restored,
    /// The quick backup of the present data could not be made.
    BackupFailed,
    /// It is damaged, holds no usable firm, or is of an unsuitable version.
    NotRestored,
    /// The disk had no room left after the quick backup: the archive is not at fault.
    NoRoom,
    /// The disk, the system or another program stood in the way otherwise after the quick backup: the archive
    /// is not at fault.
    DiskFailed,
    /// The user stopped it.
    Cancelled,
};

/// What the check and the rebuild of an archive's database of `bytes` may take: far more than any true
/// backup of that size needs, on any computer.
WorkLimits restoreLimits(qint64 bytes);

/// Replaces the open firm's data by those of a backup, after a quick backup of its own. With any
/// result but `Restored` the user has been told why and the firm is as it was. `showStep` is given
/// a line about each step as it begins. `stopWanted` is asked now and then while the quick backup is
/// written and the archive is checked and rebuilt, and true stops the restore. An archive whose check and
/// rebuild would pass `limits`, by default `restoreLimits` of its database, is refused as damaged.
RestoreResult obnovit(Context& context, const QString& archivePath,
                      const std::function<void(const QString&)>& showStep,
                      const std::function<bool()>& stopWanted = {},
                      std::optional<WorkLimits> limits = std::nullopt);

} // namespace zepo
