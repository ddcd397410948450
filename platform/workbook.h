#pragma once

#include "platform/decimal.h"
#include "platform/error.h"

#include <QDate>
#include <QSet>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace zepo {

/// What a cell of a spreadsheet holds. A formula holds its stored result.
class SheetCell {
public:
    /// `Formula` is one whose result the file does not hold, `EmptyResult` one whose result is an empty text.
    enum class Kind : quint8 { Empty, Text, Number, Date, Logical, Error, Formula, EmptyResult };

    SheetCell() = default;
    /// An empty text makes an empty cell. A text is kept composed (NFC), as the user sees it: a letter with
    /// its accent is one character, however the file writes it.
    explicit SheetCell(QString text);
    explicit SheetCell(double number);
    /// A number shown with at least `digits` digits before its decimal comma, padded with zeros as its format
    /// (`paddedDigits`) pads it: 123 in the format 00000 is shown, and its `text` is, 00123. `currency` is
    /// the one that its format shows beside it (`currencyOf`); the cells of one format share its text.
    SheetCell(double number, int digits, QString currency = {});
    /// A date or a time, as `shownDate` writes it.
    static SheetCell date(QString shown);
    static SheetCell logical(bool value);
    /// As the spreadsheet writes it: "#DIV/0!".
    static SheetCell error(QString code);
    /// A formula without its result, as "B2*1.21", or empty where the file does not say.
    static SheetCell formula(QString formula);
    /// A formula whose result is an empty text. A spreadsheet shows it as an empty cell and so does a text
    /// field, but it is no figure: programs that write workbooks without reckoning them leave every result
    /// so.
    static SheetCell emptyResult(QString formula);

    Kind kind() const { return m_kind; }
    /// For a text field: a text without the blanks around it, a number in the digits that it holds ("12,5");
    /// an empty text for anything else.
    QString text() const;
    /// A figure: a number as it is, and a text only when the whole of it is a number: digits with an optional
    /// sign, blanks or no-break blanks between the thousands, and one decimal comma, or one decimal point
    /// where no comma stands. 0 for an empty cell. Nothing for anything else, nor for a number too large to
    /// keep.
    std::optional<Decimal> figure() const;
    /// A figure as `figure` reads it, rounded to the places that `Decimal` keeps, half away from zero, and
    /// whether the cell holds more places than those: 12,34565 is 12,3457, rounded.
    struct Figure {
        Decimal value;
        bool isRounded = false;
    };
    std::optional<Figure> roundedFigure() const;
    /// Whether it is a number, or a text that is wholly one, even if `figure` cannot keep it.
    bool holdsFigure() const;
    /// What it holds, as the object of a Czech sentence: "text „12O“", "chybovou hodnotu #DIV/0!".
    QString described() const;

    /// The text, the date, the logical value or the error as the file gives them; empty for a number.
    const QString& shown() const;
    double number() const { return m_number; }
    /// The digits that a number is padded to, as `SheetCell(number, digits)` was given them.
    int digits() const { return m_digits; }
    /// The currency that the format shows beside a number, as it writes it ("€", "EUR", "Kč"); empty where it
    /// shows none.
    const QString& currency() const;

private:
    /// Of a number, which has no text of its own, the currency of its format: a sheet holds many cells, each
    /// no larger than it need be.
    QString m_text;
    double m_number = 0;
    int m_digits = 0;
    Kind m_kind = Kind::Empty;
};

/// How many digits the number format `format` (as "00000" or "#,##0.00") shows before the decimal point at
/// least, padding a number with zeros: its zeros there in the section for positive numbers. 0 for a format
/// that puts anything but digits and the thousands' separator before the decimal point, whose number is then
/// read as its digits alone.
int paddedDigits(QStringView format);

/// The currency that the number format `format` shows beside its number, as the format writes it: "€" of
/// `#,##0.00 [$€-407]`, "EUR" of `[$EUR] #,##0.00`, "Kč" of `#,##0.00 "Kč"`, in whichever of its sections it
/// stands. A locale alone (`[$-405]`) shows none; a text in quotes or after a backslash, and a sign standing
/// as it is, is one where it is a currency's sign of Unicode, an ISO 4217 code, or one of the signs of
/// letters that the currencies of the region write ("Kč", "zł", "Ft"…). Empty for a format that shows none,
/// as for the formats built in, whose currency is that of the computer.
QString currencyOf(QStringView format);

/// "C14" for the row 14 of the column 3, as a spreadsheet names the cell.
QString cellName(int row, int column);
/// "dd.MM.yyyy hh:mm:ss", without the part that a date or a time lacks.
QString shownDate(QDate date, QTime time = {});

/// What a number format shows of a number: a date, a time of day, both, or the number as such.
enum class DateKind : quint8 { None, Date, Time, DateAndTime };

/// What the number format `number` of the code `format` shows. The formats built in that show a date or a
/// time, whose code a workbook need not write, go by their numbers: 14 to 17 a date, 18 to 21 and 45 to 47 a
/// time, 22 both; those built in for the East Asian languages, 27 to 36 and 50 to 58, where the workbook
/// writes no code of them, a date, but 32 and 33 a time. In any other code, a day or a year, or a month
/// without an hour or seconds, makes a date, and an hour or seconds a time, as the minutes share the month's
/// letter; an elapsed time, as [h]:mm, is a time too. Texts in quotes, characters after a backslash and
/// colours or conditions in brackets are shown as they stand.
DateKind dateKindOf(int number, QStringView format);

/// The number of a cell whose format shows it as `kind`, as a spreadsheet shows it and `shownDate` writes it.
/// Its whole part counts days: 1 is 1.1.1900, and 60 the 29.2.1900 that a spreadsheet counts although the
/// year had no such day, or with `from1904` 0 is 1.1.1904. Its fraction is the time of day, to the nearest
/// second; a date alone is the day that the number falls on. The days that never were, the 29.02.1900 and the
/// 00.01.1900 of the number 0, are written as a spreadsheet shows them, not as another day. A number that
/// stands for no date (below 0, or after 31.12.9999) is given in its digits, "-1,5".
QString serialDate(double serial, DateKind kind, bool from1904);

/// A workbook past the bounds below, which the user is told.
class WorkbookTooLarge : public Error {
public:
    using Error::Error;
};

/// More merged cells than any goods price list has, which the merged areas of a sheet may not cover.
constexpr qsizetype mostCells = 1 << 20;

/// What the cells of a sheet may take of memory, and so may the texts that a workbook's cells share: a
/// quarter of what the computer has free when the sheet is read, and no more than an eighth of what the
/// process may take.
qint64 workbookMemory();
/// Bounds `workbookMemory` below what the computer has free, as a computer of little memory would; none
/// lifts the bound.
void limitWorkbookMemory(std::optional<qint64> bytes);
/// `memory`, as `workbookMemory` gave it, in megabytes and what it is a part of, as the user is told it.
QString memoryTold(qint64 memory);
/// The memory that a text takes.
qint64 textMemory(const QString& text);
/// The last row of a sheet of an .xlsx file; one of an .xls file ends at 65 536.
constexpr int lastSheetRow = 1'048'576;

/// Rows and columns count from 1.
class Worksheet {
public:
    using Place = std::pair<int, int>;
    using Cells = std::vector<std::pair<Place, SheetCell>>;

    /// Throws `WorkbookTooLarge` once the cells would take more than `workbookMemory`. A cell set again keeps
    /// the later content, and counts once.
    void set(int row, int column, SheetCell cell);
    /// Gives the content of the area's first cell to every cell that the area covers, as the user sees the
    /// cells merged: an area whose first cell is empty empties the others, whatever they hold. Call it once
    /// the cells are set. An area that overlaps one merged before is refused, since the user sees no such
    /// cells; the cells of all areas count as the sheet's, and past `mostCells` of them they throw
    /// `WorkbookTooLarge`.
    void merge(int top, int left, int bottom, int right);
    SheetCell at(int row, int column) const;
    /// The last row that has a cell; 0 in an empty sheet.
    int lastRow() const;
    /// By row and then column.
    const Cells& cells() const;

private:
    /// Sorts what came out of order in, keeping the later of two cells at one place.
    void sort() const;

    /// Drops the cells that a merged area emptied.
    void dropEmptied() const;

    // Cells come mostly in order, so they are kept in a vector sorted up to `m_sorted`; those behind it are
    // sorted in when the sheet is read or they are as many as the sorted ones.
    mutable Cells m_cells;
    mutable std::size_t m_sorted = 0;
    /// What the texts of `m_cells` take beside the cells themselves.
    mutable qint64 m_textBytes = 0;
    /// `workbookMemory` as the first cell is set; 0 before.
    qint64 m_memory = 0;
    /// Whether a merged area has left empty cells among them.
    mutable bool m_emptied = false;
    /// The merged areas, as their first and last cells, and every cell that they cover, as `row << 16 |
    /// column`.
    std::vector<std::pair<Place, Place>> m_areas;
    QSet<qint64> m_merged;
};

/// An .xls or .xlsx file, whatever its name. Any failure to read it throws `Error`.
class Workbook {
public:
    static std::unique_ptr<Workbook> open(const QString& path);
    virtual ~Workbook() = default;

    /// The worksheets, in the workbook's order; a chart sheet, which has no cells, is not among them.
    virtual QStringList sheetNames() const = 0;
    /// Whether the user does not see the sheet of `index` among the workbook's tabs.
    virtual bool isHidden(int index) const = 0;
    /// The index of the sheet that the workbook names as the one it opens at; 0 where it names none, or one
    /// that is no worksheet.
    virtual int openingSheet() const = 0;
    /// The sheet that the user sees when the workbook opens: `openingSheet`, unless that one is hidden and
    /// another is not, as where a workbook names no sheet and hides its first. A spreadsheet shows no hidden
    /// sheet, so it then opens at the first that it shows.
    int shownSheet() const;
    /// Counted from 0.
    virtual Worksheet sheet(int index) const = 0;
};

/// 1 for "A" or "A7", 27 for "AA", 0 without a letter.
int columnNumber(QStringView reference);

} // namespace zepo
