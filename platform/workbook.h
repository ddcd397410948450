#pragma once

#include "platform/decimal.h"
#include "platform/error.h"

#include <QStringList>

#include <map>
#include <memory>
#include <variant>

namespace zepo {

/// A text or a number of a spreadsheet. Dates, logical values and errors count as empty, and a formula as its
/// stored result.
class SheetCell {
public:
    SheetCell() = default;
    explicit SheetCell(QString text) : m_content(std::move(text)) {}
    explicit SheetCell(double number) : m_content(number) {}

    /// A text without the blanks around it; a number rounded to a whole one.
    QString text() const;
    /// A number, or the one that a text begins with ("1 234,50 Kč"); otherwise 0. One that is too large
    /// throws `ArithmeticError`.
    Decimal number() const;

    /// An empty text for an empty cell.
    const std::variant<QString, double>& content() const { return m_content; }

private:
    std::variant<QString, double> m_content;
};

/// A workbook past the bounds below, which the user is told.
class WorkbookTooLarge : public Error {
public:
    using Error::Error;
};

/// More cells than any goods price list has, which a sheet may not exceed.
constexpr qsizetype mostCells = 1 << 20;

/// Rows and columns count from 1.
class Worksheet {
public:
    /// Throws `WorkbookTooLarge` past `mostCells`.
    void set(int row, int column, SheetCell cell);
    SheetCell at(int row, int column) const;
    /// The last row that has a cell; 0 in an empty sheet.
    int lastRow() const { return m_cells.empty() ? 0 : m_cells.rbegin()->first.first; }
    const std::map<std::pair<int, int>, SheetCell>& cells() const { return m_cells; }

private:
    std::map<std::pair<int, int>, SheetCell> m_cells;
};

/// An .xls or .xlsx file, whatever its name. Any failure to read it throws `Error`.
class Workbook {
public:
    static std::unique_ptr<Workbook> open(const QString& path);
    virtual ~Workbook() = default;

    virtual QStringList sheetNames() const = 0;
    /// Counted from 0.
    virtual Worksheet sheet(int index) const = 0;
};

/// 1 for "A" or "A7", 27 for "AA", 0 without a letter.
int columnNumber(QStringView reference);

} // namespace zepo
