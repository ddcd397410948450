#pragma once

#include "core/context.h"
#include "core/payable.h"

// The journal, the open balances and the stock movements are derived data. These functions make
// them again from the documents, by the code that a save runs, each in one transaction.

namespace zepo {

/// Double-entry books: the journal and every open balance.
void aktDenik(Context& context);

/// Tax records: every open balance, and the entries that were made from trips.
void prepocetUhrad(Context& context);

/// The stock movements, and the stock and purchase prices on every goods card.
void rebuildStock(Context& context);

/// All heads of one kind with the balances that the payments up to `date` leave. Writes nothing.
Records balancesAt(const Context& context, const Payable& payable, QDate date);

} // namespace zepo
