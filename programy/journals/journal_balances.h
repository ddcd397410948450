#pragma once

#include "core/context.h"
#include "platform/record.h"

namespace zepo {

/// `TempSalda` of the cash journal: a block each for the cash, bank and internal series, with the turnovers
/// of these entries of `pdenik_m` and, whatever they leave out, the balances as at the latest of them.
Records journalBalances(const Context& context, const Records& entries);

} // namespace zepo
