#pragma once

#include "programy/framework/layout.h"

namespace zepo {

/// Figures with headings above and beside them: every item has a cell of its own, and "" leaves one empty.
QWidget& layoutTable(const std::vector<Items>& lines);

} // namespace zepo
