#pragma once

#include "platform/workbook.h"

#include <optional>

// The readers behind `Workbook::open`.

namespace zepo {

std::unique_ptr<Workbook> openXls(const QString& path);
std::unique_ptr<Workbook> openXlsx(const QString& path);

/// What a part of a workbook may unpack to, and the characters of its texts: more than a price list of
/// 65 535 rows takes with a dozen columns.
constexpr qint64 largestPart = 64 << 20;
constexpr qsizetype mostCharacters = 1 << 24;

/// What the program zepo-xls hands back of an .xls file: the names of its sheets, and the cells of one of
/// them when asked. The program ends with `xlsTooLarge` on `WorkbookTooLarge`, and with `xlsRefused` on
/// another `Error`, whose text it writes instead.
QByteArray xlsCells(const QString& path, std::optional<int> sheet);
constexpr int xlsTooLarge = 4;
constexpr int xlsRefused = 5;

/// The stream of the workbook's records, once the compound file around it and every record in it have been
/// found to fit: each record within the stream, the lengths and the cells inside it within the record and the
/// sheet. Throws `Error` for a file that is damaged or of a format that the program does not read.
QByteArray soundXlsStream(const QByteArray& file);

/// FreeXL skips formulas, whose prices would read as 0, and gives logical values and errors as numbers. This
/// sets those cells from the file's own records.
void addFormulaResults(Worksheet& sheet, const QByteArray& xls, const QString& sheetName);

/// Throws unless the file has been sound so far.
void requireSoundWorkbook(bool sound);

} // namespace zepo
