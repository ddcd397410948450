#pragma once

#include "core/context.h"

// A firm keeps its stock without locations until it has the first one, and again once the last has gone.

namespace zepo {

qint64 countLocations(Database& db);

/// Gives the first location all the stock there is: every goods row that moves stock, and the movements.
void stampFirstLocation(const Context& context, const QString& kod);

/// Orders and transfers keep theirs, so they prevent the deletion of the last location.
void clearLocations(Database& db);

} // namespace zepo
