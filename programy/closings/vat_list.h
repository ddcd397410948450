#pragma once

#include "programy/closings/vat_layout.h"

namespace zepo {

namespace f {
/// The row of the return, and its description.
inline constexpr Field<qint64> radek_priznani{"dph_radek"};
inline constexpr Field<QString> typdph{"typdph"};
/// The tax is a reduced deduction.
inline constexpr Field<bool> kraceny{"kraceny"};
inline constexpr Field<Money> sumzaklad{"sumzaklad"};
inline constexpr Field<Money> sumdph{"sumdph"};
} // namespace f

/// `TempDph`: the source lines put on the rows of the layout. Beside the fields above a line has `datum`,
/// `doklad` (series and number), `dph_proc`, `modul`, `spojeni` and `lodkazy`. A source line with an unknown
/// VAT kind is reported to the user and left out.
Records vatList(const Context& context, const VatLayout& layout, const Records& sourceLines);

} // namespace zepo
