/*
 * Turns rows of typed values into an .xlsx file through libxlsxwriter. The constructor opens the
 * workbook and its sheet, the write methods send cells to that sheet while `fit` remembers the
 * widest content of a column, and `finish` applies those widths and closes the workbook. Only
 * `finish` completes the file: a writer destroyed earlier frees the workbook without assembling
 * it. Call `freezeRows` before writing rows, because `fit` reads the frozen count as the cells
 * arrive.
 */
#include "platform/xlsx_writer.h"

#include "platform/error.h"
#include "platform/picture.h"
#include "platform/working_folder.h"

#include <QFile>

#include <xlsxwriter.h>

namespace zepo {
namespace {

// A cell of this format holds no more characters than this, and the library refuses a longer
// string, so `writeText` cuts the text first.
constexpr qsizetype longestText = 32'767;
constexpr qsizetype widestColumn = 80;

void check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw Error("Sešit se nepodařilo zapsat.", error);
}

} // namespace

struct XlsxWriter::Book {
    explicit Book(const QString& path) : temporaryFolder(QFile::encodeName(processWorkingFolder()))
    {
        // Constant memory keeps just the current row in memory, which is why rows must ascend.
        // `tmpdir` is a bare pointer, so its bytes are kept in a member that lives as long as the
        // workbook.
        lxw_workbook_options options{.constant_memory = LXW_TRUE, .tmpdir = temporaryFolder.data()};
        workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        sheet = workbook ? workbook_add_worksheet(workbook, "List1") : nullptr;
    }

    ~Book()
    {
        // Null after `finish`, where closing has already freed the workbook. This frees one that
        // was abandoned, for example by an exception between two rows.
        if (workbook)
            lxw_workbook_free(workbook);
    }

    lxw_format* format(const QByteArray& numberFormat, Style style = Style::Plain)
    {
        // A new slot in the map starts as null, and the reference lets the code below fill it in
        // place. Cells of the same number format and style thus share one format, which the
        // workbook owns and frees.
        lxw_format*& format = formats[{numberFormat, style}];
        if (format)
            return format;
        format = workbook_add_format(workbook);
        format_set_font_name(format, "Arial");
        format_set_font_size(format, style == Style::Title ? 12 : 8);
        format_set_num_format(format, numberFormat.constData());
        if (style == Style::Title || style == Style::Header)
            format_set_bold(format);
        if (style == Style::Header)
            format_set_align(format, LXW_ALIGN_CENTER);
        if (style == Style::Divider)
            format_set_bg_color(format, LXW_COLOR_SILVER);
        return format;
    }

    void writeTime(int row, int column, QDate date, QTime time, const QByteArray& numberFormat)
    {
        lxw_datetime moment{date.year(), date.month(),  date.day(),
                            time.hour(), time.minute(), double(time.second())};
        check(worksheet_write_datetime(sheet, row, column, &moment, format(numberFormat)));
    }

    QByteArray temporaryFolder;
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    std::map<std::pair<QByteArray, Style>, lxw_format*> formats;
};

XlsxWriter::XlsxWriter(const QString& path) : m_book(std::make_unique<Book>(path))
{
    // The sheet is null when either call failed, so one test covers both.
    if (!m_book->sheet)
        check(LXW_ERROR_CREATING_TMPFILE);
}

XlsxWriter::~XlsxWriter() = default;

void XlsxWriter::writeText(int row, int column, const QString& text, Style style)
{
    const QByteArray bytes = text.left(longestText).toUtf8();
    check(worksheet_write_string(m_book->sheet, row, column, bytes.constData(), m_book->format("@", style)));
    fit(row, column, text.size());
}

void XlsxWriter::write(int row, int column, const Value& value, FieldType type, int decimals)
{
    if (value.isEmpty())
        return;
    Book& book = *m_book;
    switch (type) {
    case FieldType::Text:
        return writeText(row, column, value.as<QString>());
    case FieldType::Integer:
        check(worksheet_write_number(book.sheet, row, column, double(value.as<qint64>()),
                                     book.format("General")));
        break;
    case FieldType::Decimal:
        // The file format has no other numbers than doubles.
        check(worksheet_write_number(
            book.sheet, row, column, double(value.as<Decimal>().raw()) / Decimal::scale,
            book.format(decimals > 0 ? "#,##0." + QByteArray(decimals, '0') : "#,##0")));
        break;
    case FieldType::Date:
        book.writeTime(row, column, value.as<QDate>(), {0, 0}, "dd\\.mm\\.yyyy");
        break;
    case FieldType::DateTime:
        book.writeTime(row, column, value.as<QDateTime>().date(), value.as<QDateTime>().time(),
                       "dd\\.mm\\.yyyy hh:mm:ss");
        break;
    case FieldType::Logical:
        check(worksheet_write_boolean(book.sheet, row, column, true, book.format("General")));
        // The width is that of the word a Czech spreadsheet shows for a true cell.
        return fit(row, column, QStringView(u"PRAVDA").size());
    case FieldType::Blob:
        return;
    }
    fit(row, column, formatValue(value, type).size());
}

void XlsxWriter::freezeRows(int count)
{
    m_frozenRows = count;
    worksheet_freeze_panes(m_book->sheet, count, 0);
}

void XlsxWriter::fit(int row, int column, qsizetype characters)
{
    // With 3 frozen rows, rows 0 and 1 are passed over and row 2, normally the column headings, is
    // the first to count. With none frozen the bound is -1 and every row counts.
    if (row >= m_frozenRows - 1)
        m_widths[column] = std::max(m_widths[column], std::min(characters, widestColumn));
}

void XlsxWriter::finish()
{
    // Widths are known only now, when all rows are written. A longest content of 12 characters
    // gives a width of 13, and the cap of 80 gives 81.
    for (const auto& [column, characters] : m_widths)
        check(worksheet_set_column(m_book->sheet, column, column, double(characters + 1),
                                   m_book->format("General")));
    // Closing frees the workbook even when it reports an error, so the pointer is cleared first
    // and the destructor cannot free it again. The sheet goes with it: nothing may be written
    // afterwards.
    check(workbook_close(std::exchange(m_book->workbook, nullptr)));
}

} // namespace zepo
