#pragma once

#include "platform/database.h"

namespace zepo {

/// Whether the firm's settings (`povol_od`, `povol_do`) allow posting on that day. It tells the user nothing.
bool isInAllowedRange(Database& db, QDate date);

} // namespace zepo
