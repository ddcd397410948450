#include "platform/compound_file.h"
#include "platform/little_endian.h"
#include "platform/workbook_formats.h"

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
            const bool isNumber = type == Formula && numberAt<quint16>(data, 12) != 0xFFFF;
            sheet.set(row, column, isNumber ? SheetCell(numberAt<double>(data, 6)) : SheetCell());
        } else if (type == FormulaText) {
            sheet.set(row, column, SheetCell(textAt(data, 2, numberAt<quint16>(data, 0))));
        }
    });
}

} // namespace zepo
