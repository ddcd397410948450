/*
 * Builds the lines of a VAT return from a row number and a short string of column letters. The
 * static builders make headings and rows, and with() then derives a row that shows a coefficient.
 */
#include "programy/closings/vat_layout.h"

namespace zepo {
namespace {

std::vector<VatLine::Slot> cellsOf(int row, QStringView columns)
{
    std::vector<VatLine::Slot> cells;
    for (const QChar letter : columns) {
        // The position in "ZDK" becomes the enum value, so VatColumn must keep that order from
        // zero. For row 46, " DK" gives an empty slot, D 46 and K 46.
        const qsizetype column = QStringView(u"ZDK").indexOf(letter);
        cells.push_back(column < 0 ? VatLine::Slot() : VatCell{VatColumn(column), row});
    }
    return cells;
}

} // namespace

VatLine VatLine::section(const QString& caption, const QStringList& headings)
{
    return {.kind = Kind::Section, .caption = caption, .cells = {headings.begin(), headings.end()}};
}

VatLine VatLine::group(const QString& caption, const QStringList& headings)
{
    return {.kind = Kind::Group, .caption = caption, .cells = {headings.begin(), headings.end()}};
}

VatLine VatLine::numbered(int row, const QString& caption, QStringView columns, const QString& rate)
{
    return {.caption = caption, .rate = rate, .number = QString::number(row), .cells = cellsOf(row, columns)};
}

VatLine VatLine::captioned(const QString& caption, QStringView columns)
{
    return {.caption = caption, .cells = cellsOf(caption.section(' ', 0, 0).toInt(), columns)};
}

VatLine VatLine::with(const Field<Decimal>& coefficient) const
{
    VatLine line = *this;
    // Replaces the first cell, so the line must have one.
    line.cells.front() = coefficient;
    return line;
}

} // namespace zepo
