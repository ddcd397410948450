#pragma once

namespace zepo {

class Grid;

/// Shows the dialog "Sloupce mřížky", in which the user chooses the grid's visible columns.
void chooseColumns(Grid& grid);

} // namespace zepo
