#pragma once

#include "platform/database.h"

// The lines of the registers' page "Statistika". `cards` are rows of a register's view.

namespace zepo {

namespace f {
inline constexpr Field<Money> porizovaci{"porizovaci"};
/// The acquisition with the improvements.
inline constexpr Field<Money> vstupni{"vstupni"};
inline constexpr Field<Money> vyrazeni{"vyrazeni"};
/// The open year's depreciation.
inline constexpr Field<Money> odpis{"odpis"};
inline constexpr Field<Money> sumcelkem{"sumcelkem"};
} // namespace f

/// `popis` and `sumcelkem`: from the start of the year to its end, or without a year for all time.
Records longTermAssetSums(Database& db, const Records& cards, std::optional<int> year);
Records smallAssetSums(const Records& cards, std::optional<int> year);

/// The year's `odpis` by `doklad`, `stredisko` and `odp_skup`.
Records depreciationByGroup(Database& db, const Records& cards, int year);

} // namespace zepo
