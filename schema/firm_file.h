#pragma once

#include "platform/database.h"

#include <memory>

namespace zepo {

/// "ZEPO" in the file's header tells a firm from any other SQLite file.
inline constexpr int firmApplicationId = 0x5A45504F;

/// The path of DATA.sqlite in a firm's folder.
QString firmFile(const QString& folder);

/// Builds an empty firm database at `path`, in place of any file that is there.
std::unique_ptr<Database> createFirmFile(const QString& path);

/// Throws `DatabaseError`, and changes nothing, when the file is missing, is no firm database, is
/// cut short or cannot be written.
std::unique_ptr<Database> openFirmFile(const QString& path);

} // namespace zepo
