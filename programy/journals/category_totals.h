#pragma once

#include "platform/database.h"

namespace zepo {

namespace f {
inline constexpr Field<Money> SumCelkem{"SumCelkem"};
}

/// `TempAnalytika`: the rows of these cash-journal entries summed by analytic category, receipts less
/// expenses in the firm's currency, in the order of the tax categories. A line has `analytika`, `popis`,
/// `nazev_typu` and `SumCelkem`, which divides into `zakladcz` and `dphcz`.
Records categoryTotals(Database& db, const Records& entries);

} // namespace zepo
