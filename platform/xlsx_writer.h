#pragma once

#include "platform/value.h"

#include <map>
#include <memory>

namespace zepo {

/// Writes a workbook of one sheet, "List1". Rows and columns count from 0, and rows must come in ascending
/// order, since each goes to the disk when the next begins. A failure throws `Error`.
class XlsxWriter {
public:
    enum class Style { Plain, Title, Header, Divider };

    explicit XlsxWriter(const QString& path);
    ~XlsxWriter();

    /// A text stays a text, whatever it begins with.
    void writeText(int row, int column, const QString& text, Style style = Style::Plain);
    /// A cell of the value's own type. `decimals` are the places shown of a decimal. An empty value leaves no
    /// cell.
    void write(int row, int column, const Value& value, FieldType type, int decimals = 2);
    /// Keeps this many rows in sight at the top. They do not count when columns are fitted, except for the
    /// last.
    void freezeRows(int count);
    /// Fits the columns to their content and completes the file.
    void finish();

private:
    struct Book;

    void fit(int row, int column, qsizetype characters);

    std::unique_ptr<Book> m_book;
    std::map<int, qsizetype> m_widths;
    int m_frozenRows = 0;
};

} // namespace zepo
