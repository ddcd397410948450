#pragma once

#include "platform/workbook.h"

#include <optional>

// The readers behind `Workbook::open`.

namespace zepo {

std::unique_ptr<Workbook> openXls(const QString& path);
std::unique_ptr<Workbook> openXlsx(const QString& path);

/// What a part of a workbook may unpack to whatever it takes in the file, and the characters of the texts of
/// an .xls workbook, what the answer of `zepo-xls` may take: more than a price list of 65 535 rows takes with
/// a dozen columns. A larger part of an .xlsx workbook is read while it unpacks to no more than a hundred
/// times what it takes in the file.
constexpr qint64 largestPart = 64 << 20;
constexpr qsizetype mostCharacters = 1 << 24;

/// How many bytes the .xlsx readers of this process have unpacked so far, of every part of every workbook:
/// what reading a workbook cost is what it unpacked, whatever the load of the computer.
qint64 unpackedBytes();

/// What the program zepo-xls hands back of an .xls file: the names of its sheets, which of them are hidden
/// and the one that the workbook opens at, and the cells of one of them when asked. The program ends with
/// `xlsTooLarge` on `WorkbookTooLarge`, and with `xlsRefused` on another `Error`, and writes the error's
/// text instead.
QByteArray xlsCells(const QString& path, std::optional<int> sheet);
constexpr int xlsTooLarge = 4;
constexpr int xlsRefused = 5;

/// An .xls workbook as a spreadsheet shows it: its worksheets (a chart sheet is none), those among them that
/// are hidden, the one that it opens at, and the cells of the sheet asked for.
struct XlsBook {
    QStringList names;
    /// In their order.
    std::vector<int> hidden;
    int opening = 0;
    Worksheet sheet;
};

/// Reads the workbook from the bytes of its file. Every record of the workbook's stream is checked under the
/// rule of its type, and the cells of every sheet under the rules of a cell, before anything of them is
/// given, so a file whose compound structure or records do not fit it is refused as damaged, and a cell that
/// cannot be read is refused naming it. Throws `Error` also for a format that the program does not read.
XlsBook readXls(const QByteArray& file, std::optional<int> sheet = {});

/// Throws unless the file has been sound so far.
void requireSoundWorkbook(bool sound);

} // namespace zepo
