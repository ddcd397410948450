#pragma once

#include "programy/closings/vat_layout.h"

class QWidget;

// The lines of the return, laid out for the screen and for paper.

namespace zepo {

inline constexpr char vatAmountPicture[] = "@Z 999 999 999.99";
inline constexpr char vatCoefficientPicture[] = "9.99";

struct VatSheetControls {
    std::function<QWidget&(VatCell)> amount;
    std::function<QWidget&(const Field<Decimal>&)> coefficient;
};

QWidget& vatSheet(const VatLines& lines, const VatSheetControls& controls);

/// Every line of the layout in the official order: `oddil` (its section), `druh` (S section, G group, R row),
/// `popis`, `sazba`, `oznaceni` and the texts `pole1` to `pole3`, of which the unused ones come first and are
/// null.
Records printedVatSheet(const VatLayout& layout, const VatRows& radky, const Record& firma);

} // namespace zepo
