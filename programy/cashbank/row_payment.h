#pragma once

#include "programy/documents/document.h"
#include "programy/documents/paying.h"

namespace zepo {

/// Makes a row of a cash or bank document pay what is left of the chosen document; a row of an imported
/// statement keeps its amount. The payment of a whole advance invoice may become a row for each of the
/// invoice's groups of VAT, which the user is asked about. Every row gets its exchange difference.
void dopln(Document& document, int row, const PairingChoice& choice);

inline bool isPaired(const Record& row)
{
    return !row[f::parovano].isEmpty();
}

inline bool isAdvanceInvoice(const PaidDocument& paid)
{
    return paid.head.orEmpty(f::druh) == u"Z";
}

} // namespace zepo
