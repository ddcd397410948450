#pragma once

#include "core/context.h"

// The journal, the open balances and the stock movements are derived data. These functions make
// them again from the documents, by the code that a save runs, each in one transaction.

namespace zepo {

/// Double-entry books: the journal with its turnovers, and every open balance.
void aktDenik(Context& context);

/// Tax records: every open balance, and the entries that were made from trips.
void prepocetUhrad(Context& context);

/// The stock movements, and the stock and purchase prices on every goods card.
void rebuildStock(Context& context);

} // namespace zepo
