#pragma once

#include "platform/database.h"

namespace zepo {

/// The bytes of the database's file as they are between two transactions.
QByteArray snapshotOf(Database& db);

/// Gives `target` the whole content of `source`, schema included, in one transaction: after a
/// failure or a crash it is as it was. Connections to it stay valid.
void overwrite(Database& target, Database& source);

} // namespace zepo
