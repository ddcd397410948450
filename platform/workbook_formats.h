#pragma once

#include "platform/workbook.h"

// The readers behind `Workbook::open`.

namespace zepo {

std::unique_ptr<Workbook> openXls(const QString& path);
std::unique_ptr<Workbook> openXlsx(const QString& path);

/// FreeXL skips formulas, whose prices would read as 0, and gives logical values and errors as numbers. This
/// sets those cells from the file's own records.
void addFormulaResults(Worksheet& sheet, const QByteArray& xls, const QString& sheetName);

/// Throws unless the file has been sound so far.
void requireSoundWorkbook(bool sound);

} // namespace zepo
