#pragma once

namespace zepo {

class Grid;

/// Keeps the grid no wider than its shown columns, none of which may stretch.
void fitToColumns(Grid& grid);

} // namespace zepo
