#include "platform/compound_file.h"
#include "platform/little_endian.h"
#include "platform/workbook_formats.h"
#include "platform/xls_records.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace zepo {
namespace {

using namespace xls;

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
/// record after it holds, a logical value, an error or an empty text.
SheetCell formulaResult(const QByteArray& data)
{
    if (numberAt<quint16>(data, 12) != 0xFFFF)
        return SheetCell(numberAt<double>(data, 6));
    switch (numberAt<quint8>(data, 6)) {
    case 1:
        return SheetCell::logical(numberAt<quint8>(data, 8) != 0);
    case 2:
        return errorOf(numberAt<quint8>(data, 8));
    case 3:
        return SheetCell::emptyResult({});
    default:
        return SheetCell();
    }
}

/// The text that a formula gives, which is no figure when it is empty.
SheetCell textResult(QString text)
{
    return text.isEmpty() ? SheetCell::emptyResult({}) : SheetCell(std::move(text));
}

enum class DateKind { None, Date, Time, DateAndTime };

/// Whether a number format shows a number as a date or a time, by the rule by which the reading library tells
/// it for the cells that hold numbers, so that a formula's result reads as the same number typed into its
/// cell would. The formats built in go by their numbers. In the others, a month with a day or a year makes a
/// date, and with an hour or seconds a time, as the minutes share the month's letter; a day, a month and a
/// year with an hour make both.
DateKind dateKindOf(quint16 number, const QString& format)
{
    if (number >= 14 && number <= 17)
        return DateKind::Date;
    if ((number >= 18 && number <= 21) || (number >= 45 && number <= 47))
        return DateKind::Time;
    if (number == 22)
        return DateKind::DateAndTime;
    const auto has = [&](char letter) { return format.contains(QLatin1Char(letter), Qt::CaseInsensitive); };
    if (has('m') && has('d') && has('y') && has('h'))
        return DateKind::DateAndTime;
    if (has('m') && (has('d') || has('y')))
        return DateKind::Date;
    if (has('m') && (has('h') || has('s')))
        return DateKind::Time;
    return DateKind::None;
}

/// The book's cell formats, as far as they make a number a date.
class DateFormats {
public:
    explicit DateFormats(const QByteArray& stream)
    {
        std::map<quint16, QString> formats;
        std::vector<quint16> numberFormats;
        forEachRecord(stream, 0, [&](quint16 type, const QByteArray& data) {
            if (type == NumberFormat)
                formats[numberAt<quint16>(data, 0)] = textAt(data, 4, numberAt<quint16>(data, 2));
            else if (type == CellFormat)
                numberFormats.push_back(numberAt<quint16>(data, 2));
            else if (type == DateSystem)
                m_from1904 = numberAt<quint16>(data, 0) == 1;
        });
        for (const quint16 number : numberFormats)
            m_kinds.push_back(dateKindOf(number, formats[number]));
    }

    /// The number as a cell of that format shows it: a date or a time where the format makes it one.
    SheetCell cellOf(double number, quint16 format) const
    {
        const DateKind kind = format < m_kinds.size() ? m_kinds[format] : DateKind::None;
        if (kind == DateKind::None)
            return SheetCell(number);
        // Days since the book's beginning, counting in the first book the 29 February 1900 that never was.
        const double days = std::floor(number);
        const QDate beginning = m_from1904 ? QDate(1904, 1, 1) : QDate(1899, 12, days < 61 ? 31 : 30);
        const QDate date = number >= 0 && number < 3e6 ? beginning.addDays(qint64(days)) : QDate();
        const auto seconds = int(std::lround((number - days) * 86'400));
        const QTime time = date.isValid() ? QTime(0, 0).addSecs(std::min(seconds, 86'399)) : QTime();
        const QString shown = kind == DateKind::Time   ? shownDate({}, time)
                              : kind == DateKind::Date ? shownDate(date)
                                                       : shownDate(date, time);
        return SheetCell::date(shown.isEmpty() ? QString::number(number) : shown);
    }

private:
    std::vector<DateKind> m_kinds;
    bool m_from1904 = false;
};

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
    const DateFormats formats(stream);
    int row = 0;
    int column = 0;
    forEachRecord(stream, sheetStart(stream, sheetName), [&](quint16 type, const QByteArray& data) {
        if (type == Formula || type == LogicalOrError) {
            row = numberAt<quint16>(data, 0) + 1;
            column = numberAt<quint16>(data, 2) + 1;
            SheetCell cell = type == Formula ? formulaResult(data) : logicalOrError(data);
            if (cell.kind() == SheetCell::Kind::Number)
                cell = formats.cellOf(cell.number(), numberAt<quint16>(data, 4));
            sheet.set(row, column, std::move(cell));
        } else if (type == FormulaText) {
            sheet.set(row, column, textResult(textAt(data, 2, numberAt<quint16>(data, 0))));
        }
    });
}

} // namespace zepo
