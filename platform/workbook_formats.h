#pragma once

#include "platform/workbook.h"

// The readers behind `Workbook::open`.

namespace zepo {

std::unique_ptr<Workbook> openXls(const QString& path);
std::unique_ptr<Workbook> openXlsx(const QString& path);

/// What a part of a workbook may unpack to, and the characters of its texts: more than a price list of
/// 65 535 rows, the most that the goods import reads, takes with a dozen columns.
constexpr qint64 largestPart = 64 << 20;
constexpr qsizetype mostCharacters = 1 << 24;

/// FreeXL skips formulas, whose prices would read as 0, and gives logical values and errors as numbers. This
/// sets those cells from the file's own records.
void addFormulaResults(Worksheet& sheet, const QByteArray& xls, const QString& sheetName);

/// Throws unless the file has been sound so far.
void requireSoundWorkbook(bool sound);

} // namespace zepo
