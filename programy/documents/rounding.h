#pragma once

#include "programy/documents/document.h"

namespace zepo {

/// Replaces the rounding row by one that brings the total to the nearest multiple of `step`; the
/// step 0 only removes it. Returns the new row, or null when none was needed.
///
/// With the setting `zaokrouhlitnadph` the row joins the VAT rate that has the largest base and is
/// posted like that rate's largest row. Otherwise it has no VAT and takes the rounding rule.
Record* roundTotal(Document& document, Money step);

/// The first of the rows at this rate with the largest base above 0; null when there is none.
const Record* largestRow(const Records& rows, qint64 rate);

} // namespace zepo
