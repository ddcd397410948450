#pragma once

#include "core/konfig.h"

namespace zepo {

inline constexpr int defaultSampleSize = 120;

/// Fills the open firm, which is new and a VAT payer, with a year of business: the same records for
/// the same number of invoices.
void fillSample(Context& context, int documents = defaultSampleSize);

/// Creates and fills the double-entry ("PÚ") or the tax-records ("JÚ") firm in `pathdata`, and leaves it
/// closed.
FirmEntry createSampleFirm(Context& context, const QString& mode, int documents = defaultSampleSize);
/// Creates and fills a double-entry and a tax-records firm in `pathdata`, and leaves neither open.
std::vector<FirmEntry> createSampleFirms(Context& context, int documents = defaultSampleSize);

} // namespace zepo
