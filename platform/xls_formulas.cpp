#include "platform/compound_file.h"
#include "platform/little_endian.h"
#include "platform/workbook_formats.h"

#include <algorithm>
#include <functional>

namespace zepo {
namespace {

enum RecordType : quint16 {
    Formula = 0x0006,
    End = 0x000A,
    SheetEntry = 0x0085,
    LogicalOrError = 0x0205,
    FormulaText = 0x0207,
    Beginning = 0x0809,
};

/// The records of the part that begins there, without those of the charts inside it.
void forEachRecord(const QByteArray& stream, qsizetype at,
                   const std::function<void(quint16 type, const QByteArray& data)>& visit)
{
    for (int depth = 0; at + 4 <= stream.size();) {
        const auto type = numberAt<quint16>(stream, at);
        const auto size = numberAt<quint16>(stream, at + 2);
        depth += (type == Beginning) - (type == End);
        if (depth <= 0)
            return;
        if (depth == 1)
            visit(type, stream.mid(at + 4, size));
        at += 4 + size;
    }
}

/// Its first byte tells whether the characters have one byte or two.
QString textAt(const QByteArray& data, qsizetype at, qsizetype length)
{
    return numberAt<quint8>(data, at) & 1 ? utf16At(data, at + 1, length)
                                          : QString::fromLatin1(data.mid(at + 1, length));
}

/// As a spreadsheet shows the error of that code.
SheetCell errorOf(quint8 code)
{
    static const std::pair<quint8, const char*> errors[] = {
        {0x00, "#NULL!"}, {0x07, "#DIV/0!"}, {0x0F, "#VALUE!"}, {0x17, "#REF!"},
        {0x1D, "#NAME?"}, {0x24, "#NUM!"},   {0x2A, "#N/A"},
    };
    const auto* error = std::ranges::find(errors, code, &std::pair<quint8, const char*>::first);
    return SheetCell::error(error == std::end(errors) ? "#N/A" : error->second);
}

/// A logical value or an error: its value or code, and whether it is an error.
SheetCell logicalOrError(const QByteArray& data)
{
    const auto value = numberAt<quint8>(data, 6);
    return numberAt<quint8>(data, 7) == 0 ? SheetCell::logical(value != 0) : errorOf(value);
}

/// A number, or the kind of result that its first byte names when the last two are FF: a text, which the
/// record after it holds, a logical value, an error or nothing.
SheetCell formulaResult(const QByteArray& data)
{
    if (numberAt<quint16>(data, 12) != 0xFFFF)
        return SheetCell(numberAt<double>(data, 6));
    switch (numberAt<quint8>(data, 6)) {
    case 1:
        return SheetCell::logical(numberAt<quint8>(data, 8) != 0);
    case 2:
        return errorOf(numberAt<quint8>(data, 8));
    default:
        return SheetCell();
    }
}

qsizetype sheetStart(const QByteArray& stream, const QString& name)
{
    qsizetype start = stream.size();
    forEachRecord(stream, 0, [&](quint16 type, const QByteArray& data) {
        if (type == SheetEntry && textAt(data, 7, numberAt<quint8>(data, 6)) == name)
            start = numberAt<quint32>(data, 0);
    });
    return start;
}

} // namespace

void addFormulaResults(Worksheet& sheet, const QByteArray& xls, const QString& sheetName)
{
    const QByteArray stream = compoundStream(xls, "Workbook");
    int row = 0;
    int column = 0;
    forEachRecord(stream, sheetStart(stream, sheetName), [&](quint16 type, const QByteArray& data) {
        if (type == Formula || type == LogicalOrError) {
            row = numberAt<quint16>(data, 0) + 1;
            column = numberAt<quint16>(data, 2) + 1;
            sheet.set(row, column, type == Formula ? formulaResult(data) : logicalOrError(data));
        } else if (type == FormulaText) {
            sheet.set(row, column, SheetCell(textAt(data, 2, numberAt<quint16>(data, 0))));
        }
    });
}

} // namespace zepo
