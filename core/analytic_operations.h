#pragma once

#include "platform/record.h"

namespace zepo {

namespace f {
/// The name of the category type, such as "Příjmy z podnikání".
inline constexpr Field<QString> nazev_typu{"nazev_typu"};
} // namespace f

/// The tax categories of databaze/typ_analytiky.csv in their order: `typ`, `operace`, `popis` and
/// `nazev_typu`.
const Records& analyticOperations();

} // namespace zepo
