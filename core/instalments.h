#pragma once

#include "core/payment.h"

namespace zepo {

/// Works out a contract's total and all its remainders afresh, in memory. The payments, in date
/// order, fill the instalments of their variable symbol from the first; what is over stands on the
/// last as a negative remainder. A refund or an unknown symbol moves only the contract's remainder.
void spreadPayments(DocumentData& contract, const Payments& payments);

/// Sorts a schedule by due date and symbol, numbers its rows and spreads the contract's stored
/// payments over it. Writes nothing.
void prepocet(const Context& context, DocumentData& contract);

/// Spreads the stored payments over a stored contract and writes the remainders.
void settleContract(const Context& context, DocumentData& contract);

} // namespace zepo
