#pragma once

#include "tools/faults/reading.h"

namespace zepo {

/// Imports an .xls price list through the goods list's page "Import": one that Excel writes in a way that
/// readers have refused, whose prices and codes must be stored as the sheet shows them, or one with a cell
/// that cannot be read (given twice, a formula without its result, a stray formula text), which must be
/// refused naming the cell, the firm as before.
void importXlsPriceList(ReadingBench& bench, int round);

} // namespace zepo
