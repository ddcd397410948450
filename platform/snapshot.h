#pragma once

#include "platform/database.h"

namespace zepo {

/// The bytes of the database's file as they are between two transactions. `copied`, if given, hears the
/// percentage copied now and then, and may throw to stop.
QByteArray snapshotOf(Database& db, const std::function<void(int percent)>& copied = {});

/// Gives `target` the whole content of `source`, schema included, in one transaction: after a
/// failure or a crash it is as it was. Connections to it stay valid. `copied`, if given, hears the
/// percentage copied now and then.
void overwrite(Database& target, Database& source, const std::function<void(int percent)>& copied = {});

} // namespace zepo
