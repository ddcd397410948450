#pragma once

#include "core/currency.h"
#include "core/payable.h"

namespace zepo {

/// What a document asks to be paid, in the currency of the entry that pays it. Tax records count income and
/// expenses when they are paid, so the payment repeats the document's VAT, cost centres and jobs.
struct PaymentSplit {
    Money total;
    Money remainder;
    /// New rows of the cash journal, from the highest rate down, that together pay the total.
    Records lines;
};

/// Of a contract only the instalments with the symbol `variabilni` count.
PaymentSplit splitOf(const Context& context, const PaidDocument& paid, const QString& variabilni,
                     const Rate& entryRate);

} // namespace zepo
