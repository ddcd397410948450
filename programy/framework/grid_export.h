#pragma once

#include "platform/record.h"

#include <functional>

namespace zepo {

class Grid;

/// The grid under a list, and how to get the rows that it would show for a document.
struct ExportedRows {
    const Grid* grid = nullptr;
    std::function<Records(const Record& head)> rowsOf;
};

/// Writes what the grid shows into an .xlsx file; with `rows`, each document's rows stand beside it.
void exportGrid(const QString& path, const Grid& grid, const ExportedRows& rows = {});
/// "Excel": exports into a temporary file and opens that in the user's spreadsheet program.
void tcmdexcel(const Grid& grid, const ExportedRows& rows = {});

} // namespace zepo
