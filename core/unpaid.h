#pragma once

#include "core/context.h"
#include "core/payable.h"

namespace zepo {

/// The heads of one kind that the payments up to `date` leave open, with the balances of that day, whatever
/// their own date. It reads only the documents that are open now or were paid later. Not for contracts.
Records unpaidAt(const Context& context, const Payable& payable, QDate date);

/// Makes the head's balance and `zaplaceno` what the payments up to `date` leave. Writes nothing.
void rewindBalance(const Context& context, const Payable& payable, Record& head, QDate date);

} // namespace zepo
