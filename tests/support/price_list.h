#pragma once

#include <QStringList>

namespace zepo {

/// Writes a price list of one sheet as other programs write one, with every kind of cell: the rows begin at
/// `firstRow`, and their cells are parted by "|". A cell "n:12.5" is a number, "d:46082" a number
/// formatted as a date, "i:08:30" a cell of dates that writes a moment as ISO 8601 does, "b:1" a logical
/// value, "e:#DIV/0!" an error, "f:1234.50" a formula whose stored result is that text, "*:14.52" a formula
/// that adds 21 % to the cell before it, whose stored result is that number, "=:C2*2" a formula without its
/// result, "_:C2*2" one whose result is left empty, "s:Židle" a shared text, "z:123" a number in the format
/// 00000, which shows it as 00123, "€:12.5" a number in a format of euros, "k:12.5" one of crowns and
/// "l:12.5" one that names only the Czech locale; any other cell is a text of its own. `merged` are areas of
/// cells merged, as "B2:B3".
void writePriceList(const QString& path, const QStringList& rows, int firstRow = 2,
                    const QStringList& merged = {});

} // namespace zepo
