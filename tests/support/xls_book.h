#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

// Composes .xls workbooks record by record, as Excel 97 and later write them, so that a test can hold a cell
// of any kind, or a fault of the file's own, in a few lines. Rows and columns count from 1.

namespace zepo::xlsbook {

/// A record of its type and content.
QByteArray record(quint16 type, const QByteArray& data);

/// The cell records; `format` is the index of a cell format among `XlsBookSpec::cellFormats`.
QByteArray number(int row, int column, double value, quint16 format = 0);
/// A number of the short form, of 30 bits: a whole number times 4, with the bit 2 set.
QByteArray shortNumber(int row, int column, qint32 whole, quint16 format = 0);
/// A text kept in the cell's own record, of one byte a character where it can be.
QByteArray text(int row, int column, const QString& text, quint16 format = 0);
/// A text of the book's shared texts, counted from 0.
QByteArray sharedText(int row, int column, quint32 index, quint16 format = 0);
QByteArray logical(int row, int column, bool value);
/// An error of its code: 0x07 is #DIV/0!.
QByteArray error(int row, int column, quint8 code);
QByteArray blank(int row, int column, quint16 format = 0);
/// Cells of one row from the first column to the last, each with a format and nothing in it.
QByteArray emptyCells(int row, int firstColumn, int lastColumn, quint16 format = 0);
/// A formula, of a number as its result.
QByteArray formula(int row, int column, double result, quint16 format = 0);
/// A formula whose result is of the kind that the byte names (0 a text in the record after it, 1 a logical
/// value, 2 an error, 3 an empty text), with the value of the byte after it.
QByteArray formulaOfKind(int row, int column, quint8 kind, quint8 value = 0);
/// The text that the formula before it gives; one too long for a record goes on in the records after it.
QByteArray formulaText(const QString& text);
QByteArray merged(int top, int left, int bottom, int right);
/// The rows and columns of a sheet's cells, from the first to the last.
QByteArray dimension(int firstRow, int lastRow, int firstColumn, int lastColumn);
/// A chart inside a sheet: its own part, which holds no cell.
QByteArray embeddedChart();
/// What a chart sheet holds of the two series that it shows: records of a chart, and the cached labels and
/// values of each series in records of cells, the second series at the places of the first.
QByteArray cachedValues();
/// The record as one of another kind, with the same content: `ofKind(0x0406, formula(…))` is a formula as
/// some programs write it.
QByteArray ofKind(quint16 type, const QByteArray& record);

struct XlsSheet {
    QString name;
    QByteArray records;
    bool hidden = false;
    /// A chart sheet, which has no cells.
    bool chart = false;
    /// Whether a worksheet's records begin with a range of all its rows and columns.
    bool wholeRange = true;
};

/// How a book is encrypted, as Excel encrypts it.
enum class XlsEncryption : quint8 {
    None,
    /// By RC4 under a key of MD5.
    Rc4,
    /// By RC4 under a key of SHA-1, of `XlsBookSpec::keyBits`.
    CryptoApiRc4,
    /// By the older XOR, whose record alone is composed.
    Xor,
};

struct XlsBookSpec {
    std::vector<XlsSheet> sheets;
    XlsEncryption encryption = XlsEncryption::None;
    /// What the book is encrypted by: the key that Excel uses where the user set no password.
    QString password = "VelvetSweatshop";
    int keyBits = 128;
    QStringList sharedTexts;
    /// The count of texts that the record of the shared texts gives; their own count when negative.
    int sharedCount = -1;
    /// Where the shared texts go on in a record of their own: after so many texts of the first. An empty such
    /// record follows the first, when asked.
    int sharedSplitAt = 0;
    /// Whether the record of the text there holds the first half of its characters, its own the rest.
    bool splitInText = false;
    /// Whether each shared text has runs of formatting and bytes about its letters after its characters.
    bool formattedTexts = false;
    /// Whether the record of the text there holds it with the first half of what follows its characters.
    bool splitInRuns = false;
    bool emptyContinuation = false;
    /// Whether the characters split by `splitInText` go on after a record that holds their flags alone.
    bool flagsAlone = false;
    /// The number format of each cell format, by its number: 0 General, 14 a date; the codes of those
    /// from 164 on are `formatCodes`.
    std::vector<quint16> cellFormats{0};
    std::map<quint16, QString> formatCodes;
    /// Whether the book counts its dates from 1904.
    bool from1904 = false;
    /// The sheet selected in the workbook's window, counted among every sheet.
    int selected = 0;
    /// Records of the globals after the cell formats, before the sheets' entries.
    QByteArray globals;
    /// The version that the first record of the stream gives: 0x0600 for Excel 97 and later, 0x0500 for
    /// Excel 5.0/95.
    quint16 version = 0x0600;
    /// The name of the workbook's stream in the compound file.
    QString streamName = "Workbook";
    /// The sectors of the small sectors' table that the header counts, though the file has none.
    quint32 smallTableCount = 0;
    /// The sectors that the chain of the workbook's stream runs on past its size.
    int sectorsPast = 0;
    /// Whether the file leaves out what its last stream does not fill of its last sector.
    bool shortLastSector = false;
};

/// The bytes of a workbook file.
QByteArray xlsBook(const XlsBookSpec& spec);

/// A book of one sheet "List1" of those records.
QByteArray xlsBookOf(const QByteArray& records);

} // namespace zepo::xlsbook
