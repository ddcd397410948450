#pragma once

#include <QString>

#include <optional>

namespace zepo {

class Grid;

struct Cell {
    int row = 0;
    int column = 0;
};

/// The first visible cell from `start` on, row by row and in the designed order of the columns, that contains
/// the text in any letter case or equals it as a number or a date.
std::optional<Cell> findCell(const Grid& grid, const QString& text, Cell start);

} // namespace zepo
