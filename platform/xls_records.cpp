#include "platform/xls_records.h"

#include "platform/compound_file.h"
#include "platform/error.h"
#include "platform/little_endian.h"
#include "platform/workbook_formats.h"
#include "platform/xls_encryption.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

// The records of an .xls workbook, read in one pass, each under the rule of its type: nothing is read outside
// a record or the stream, and no cell outside its sheet.

namespace zepo {
namespace {

using namespace xls;

constexpr quint16 eightVersion = 0x0600, fiveVersion = 0x0500, globalsKind = 0x0005, worksheetKind = 0x0010,
                  chartKind = 0x0020, macroKind = 0x0040;
constexpr quint8 worksheetType = 0, macroType = 1, chartType = 2;
constexpr qsizetype longestRecord = 8224;
constexpr quint32 mostRows = 65536, mostColumns = 256;

void require(bool sound)
{
    requireSoundWorkbook(sound);
}

/// A text of the given characters, whose flags say whether each takes one byte or two, ends at or before the
/// end of the record.
void requireText(const QByteArray& data, qsizetype flagsAt, quint32 characters)
{
    require(flagsAt < data.size());
    const auto flags = numberAt<quint8>(data, flagsAt);
    require(flags <= 1);
    require(flagsAt + 1 + qsizetype(characters) * (flags + 1) <= data.size());
}

/// The characters of a text, one byte each (the first 256 of Unicode) or two.
QString charactersAt(const QByteArray& data, qsizetype at, qsizetype length, bool wide)
{
    return wide ? utf16At(data, at, length) : QString::fromLatin1(data.mid(at, length));
}

/// Texts of a record and of those that continue it, read as one: the characters of a text that go on in the
/// next record follow a byte that tells again how wide they are.
class ContinuedTexts {
public:
    explicit ContinuedTexts(std::vector<QByteArray> pieces) : m_pieces(std::move(pieces)) {}

    /// The text of a formula's result. One of no characters may be written without the byte of its flags.
    QString formulaText()
    {
        if (m_pieces.size() == 1 && m_pieces[0].size() == 2 && numberAt<quint16>(m_pieces[0], 0) == 0)
            return {};
        return text(false);
    }

    /// The texts shared by the cells: as many as the record says it holds, or as many as it holds whole when
    /// it ends before them, as a spreadsheet reads them.
    std::vector<QString> sharedTexts()
    {
        take(4);
        const auto count = numberAt<quint32>(take(4), 0);
        std::vector<QString> texts;
        qsizetype characters = 0;
        while (texts.size() < count && !atEnd()) {
            texts.push_back(text(true));
            characters += texts.back().size();
            if (characters > mostCharacters || qsizetype(texts.size()) > mostCells)
                throw WorkbookTooLarge(
                    QString("Sešit je příliš velký: má víc než %L1 sdílených textů nebo %L2 znaků v nich.")
                        .arg(mostCells)
                        .arg(mostCharacters));
        }
        return texts;
    }

private:
    bool atEnd() const
    {
        for (std::size_t piece = m_piece; piece < m_pieces.size(); ++piece) {
            if ((piece == m_piece ? m_at : 0) < m_pieces[piece].size())
                return false;
        }
        return true;
    }

    /// A shared text may have runs of formatting and more about its letters after its characters.
    QString text(bool shared)
    {
        const auto characters = numberAt<quint16>(take(2), 0);
        auto flags = numberAt<quint8>(take(1), 0);
        // Two bytes a character, the runs of formatting, more about the letters.
        require((flags & ~(shared ? 0x0D : 0x01)) == 0);
        const quint32 runs = flags & 8 ? numberAt<quint16>(take(2), 0) : 0;
        const quint32 more = flags & 4 ? numberAt<quint32>(take(4), 0) : 0;
        QString text;
        for (quint32 left = characters; left > 0;) {
            while (m_at == m_pieces[m_piece].size()) {
                // The characters go on in the next record, which tells again how wide they are. Some programs
                // end a record with the characters that fit, and write the flags alone into the next one.
                next();
                flags = numberAt<quint8>(m_pieces[m_piece], m_at++);
                require(flags <= 1);
            }
            const qsizetype width = (flags & 1) + 1;
            const auto here = quint32(std::min<qsizetype>(left, (m_pieces[m_piece].size() - m_at) / width));
            // Half of a character of two bytes.
            require(here > 0);
            text += charactersAt(m_pieces[m_piece], m_at, here, width == 2);
            m_at += here * width;
            left -= here;
        }
        skip(qint64(runs) * 4 + more);
        return text;
    }

    /// The next record that holds anything: an empty one continues nothing.
    void next()
    {
        do {
            require(m_piece + 1 < m_pieces.size());
            ++m_piece;
        } while (m_pieces[m_piece].isEmpty());
        m_at = 0;
    }

    QByteArray take(qsizetype length)
    {
        QByteArray bytes;
        while (bytes.size() < length) {
            if (m_at == m_pieces[m_piece].size())
                next();
            const qsizetype here = std::min(length - bytes.size(), m_pieces[m_piece].size() - m_at);
            bytes += m_pieces[m_piece].mid(m_at, here);
            m_at += here;
        }
        return bytes;
    }

    void skip(qint64 length)
    {
        while (length > 0) {
            if (m_at == m_pieces[m_piece].size())
                next();
            const qsizetype here = qsizetype(std::min<qint64>(length, m_pieces[m_piece].size() - m_at));
            m_at += here;
            length -= here;
        }
    }

    std::vector<QByteArray> m_pieces;
    std::size_t m_piece = 0;
    qsizetype m_at = 0;
};

/// As a spreadsheet shows the error of that code; nothing for a code that it has not.
std::optional<QString> errorOf(quint8 code)
{
    static const std::pair<quint8, const char*> errors[] = {
        {0x00, "#NULL!"}, {0x07, "#DIV/0!"}, {0x0F, "#VALUE!"}, {0x17, "#REF!"},
        {0x1D, "#NAME?"}, {0x24, "#NUM!"},   {0x2A, "#N/A"},
    };
    const auto* error = std::ranges::find(errors, code, &std::pair<quint8, const char*>::first);
    return error == std::end(errors) ? std::nullopt : std::optional<QString>(error->second);
}

/// A number of 30 bits: a whole number, or the first bits of a double, either of them perhaps a hundredth.
double numberOfBits(quint32 bits)
{
    double number = 0;
    if (bits & 2) {
        number = double(qint32(bits) >> 2);
    } else {
        const quint64 high = quint64(bits & 0xFFFFFFFC) << 32;
        std::memcpy(&number, &high, sizeof number);
    }
    return bits & 1 ? number / 100 : number;
}

/// The codes of the number formats built in that pad a number with zeros, which a workbook need not write.
QString builtInFormat(quint16 number)
{
    switch (number) {
    case 1:
        return "0";
    case 2:
        return "0.00";
    case 3:
        return "#,##0";
    case 4:
        return "#,##0.00";
    default:
        return {};
    }
}

/// What a cell's format makes of its number: a date, a time, or the digits that it pads the number to and
/// the currency that it shows beside it.
struct Shown {
    DateKind kind = DateKind::None;
    int digits = 0;
    QString currency;
};

/// Where a record of a cell stands: its row, column and format.
struct Place {
    quint32 row, column;
    quint16 format;
};

class BookReader;

/// Where a record of a kind may stand: among the globals, which come first, or in a sheet.
enum class Part : quint8 { Globals, Sheet, Any };

/// Why the records of a kind are passed over, in a word: none of them holds or changes a cell's value.
enum class Harmless : quint8 {
    /// Not passed over: the kind carries cells or decides how they are read, and what its rules do not hold
    /// refuses the book.
    None,
    Calculation,
    /// What continues a record passed over.
    Continuation,
    Drawing,
    Filter,
    Formatting,
    Index,
    Links,
    Macros,
    Names,
    Note,
    Pivot,
    Printing,
    Properties,
    Protection,
    Query,
    Revisions,
    Validation,
    View,
    /// What Excel 2000 and later add in records of their own, which each says is of a later version.
    LaterVersion,
    /// A record of no kind, which some programs write between others.
    Nothing,
};

/// A kind of record, and what the walk does with it. A kind of rules (`why` is `Harmless::None`) is read
/// where its part and its length hold, and refuses the book anywhere else or when its reading finds a fault.
/// A kind with a reason is read, if it has a reading, where its part and length hold, and is passed over
/// anywhere else, whatever it holds: it carries no cell.
struct RecordKind {
    quint16 first;
    /// The last of a range of kinds that one row names, or `first`.
    quint16 last;
    const char* name;
    Part part = Part::Any;
    /// What the length of its content is held against.
    quint16 shortest = 0;
    quint16 longest = quint16(longestRecord);
    /// How it is read; nothing for a kind passed over or refused.
    void (BookReader::*read)(const QByteArray&) = nullptr;
    Harmless why = Harmless::None;
    /// What the user is told of a book that holds it.
    const char* refusal = nullptr;
};

class BookReader {
public:
    /// `decrypted` where the stream's records have been decrypted, as its record of encryption says.
    BookReader(std::optional<int> wanted, bool decrypted) : m_wanted(wanted), m_decrypted(decrypted) {}

    XlsBook read(const QByteArray& stream)
    {
        // What fills the stream to a whole sector after the last part: zeros, which would read as records of
        // no type and length.
        qsizetype filled = stream.size();
        while (filled > 0 && stream[filled - 1] == '\0')
            --filled;
        qsizetype at = 0;
        while (at < stream.size()) {
            if (m_depth == 0 && m_parts > 0 && at >= filled)
                break;
            require(at + 4 <= stream.size());
            const auto type = numberAt<quint16>(stream, at);
            const auto length = numberAt<quint16>(stream, at + 2);
            require(length <= longestRecord && at + 4 + length <= stream.size());
            m_at = at;
            record(type, stream.mid(at + 4, length));
            at += 4 + length;
        }
        require(m_depth == 0 && m_parts > 1);
        finishTexts();
        XlsBook book;
        int opening = 0;
        for (std::size_t index = 0; index < m_entries.size(); ++index) {
            const Entry& entry = m_entries[index];
            require(entry.found);
            if (entry.type != worksheetType)
                continue;
            if (entry.hidden)
                book.hidden.push_back(int(book.names.size()));
            if (index == m_window)
                opening = int(book.names.size());
            book.names << entry.name;
        }
        require(!m_entries.empty());
        if (book.names.isEmpty())
            throw noWorksheet();
        book.opening = opening;
        book.sheet = std::move(m_sheet);
        return book;
    }

    /// The row of the kind, or nothing for a kind that the table does not name.
    static const RecordKind* kindOf(quint16 type);

    // How the kinds are read, as the table names them.
    void beginning(const QByteArray& data);
    void end(const QByteArray& data);
    void encryption(const QByteArray& data);
    void olderCell(const QByteArray& data);
    void olderBeginning(const QByteArray& data);
    void codePage(const QByteArray& data);
    void dateSystem(const QByteArray& data);
    void sheetEntry(const QByteArray& data);
    void window(const QByteArray& data);
    void numberFormat(const QByteArray& data);
    void cellFormat(const QByteArray& data);
    void sharedTexts(const QByteArray& data);
    void blank(const QByteArray& data);
    void logicalOrError(const QByteArray& data);
    void shortNumber(const QByteArray& data);
    void number(const QByteArray& data);
    void sharedText(const QByteArray& data);
    void text(const QByteArray& data);
    void formula(const QByteArray& data);
    void formulaText(const QByteArray& data);
    void numbers(const QByteArray& data);
    void emptyCells(const QByteArray& data);
    void areas(const QByteArray& data);

private:
    /// A sheet as the workbook lists it.
    struct Entry {
        quint32 start;
        quint8 type;
        bool hidden;
        QString name;
        /// Whether a part of the stream begins where it says.
        bool found = false;
    };

    void record(quint16 type, const QByteArray& data)
    {
        m_type = type;
        if (type == Continued && !m_texts.empty()) {
            m_texts.push_back(data);
            return;
        }
        finishTexts();
        const RecordKind* kind = kindOf(type);
        const bool ruled = kind && kind->why == Harmless::None;
        // Of the kinds of rules, nothing stands outside a part; what carries no cell may, as some programs
        // write it between the parts or after the last one.
        if (m_depth == 0 && type != Beginning) {
            require(!ruled && ofTheFormat(type));
            return;
        }
        // A chart inside a sheet, and a part that the workbook does not offer as a worksheet (a chart sheet,
        // a macro sheet), keep records of their own, which no cell is: only where each begins and ends is
        // read of them.
        if (type != Beginning && type != End && (m_depth > 1 || m_passing))
            return;
        if (!kind) {
            if (!ofTheFormat(type))
                throw outOfStep(type);
            return;
        }
        if (kind->refusal)
            throw Error(kind->refusal);
        const bool inSheet = m_parts > 1;
        const bool placed =
            !(kind->part == Part::Globals && inSheet) && !(kind->part == Part::Sheet && !inSheet);
        const bool sized = data.size() >= kind->shortest && data.size() <= kind->longest;
        if (!ruled) {
            if (placed && sized && kind->read)
                (this->*kind->read)(data);
            return;
        }
        if (!placed)
            throw Error(QString("Sešit je poškozený: záznam druhu 0x%1 stojí %2.")
                            .arg(hex(type), inSheet ? "v listu, kam nepatří" : "mimo list"));
        require(sized);
        // Between a formula and its text stands nothing that holds a cell or decides how one is read.
        if (m_formula && type != FormulaText)
            throw damagedCell(*m_formula, "má vzorec s textovým výsledkem, ale bez jeho textu");
        if (kind->read)
            (this->*kind->read)(data);
    }

    /// Whether a kind of that number may stand in a workbook of this format: every version numbers its
    /// records below 0x0900, and the records of charts from 0x1000 to 0x10FF. Any other number is no record,
    /// but bytes of one read as the beginning of another: the records are read out of step, and what they
    /// seem to hold is not what the workbook holds.
    static bool ofTheFormat(quint16 type) { return type < 0x0900 || (type >= 0x1000 && type <= 0x10FF); }

    static QString hex(quint16 type) { return QString("%1").arg(type, 4, 16, QChar(u'0')).toUpper(); }

    /// The book, or the sheet where a sheet's records are being read.
    QString where() const
    {
        return m_parts <= 1 ? QString("Sešit")
               : m_reading  ? "List sešitu"
                            : "List sešitu „" + m_sheetName + "“";
    }

    /// Of a book whose sheets are charts or macros alone, none of which has cells to read.
    Error noWorksheet() const
    {
        const bool charts =
            std::ranges::all_of(m_entries, [](const Entry& entry) { return entry.type == chartType; });
        return Error(QString("Sešit nemá žádný list s buňkami, jen %1, a tak z něj nelze nic načíst. Vyberte "
                             "sešit, který má list s daty.")
                         .arg(charts ? "listy s grafy" : "listy s grafy nebo s makry"));
    }

    Error outOfStep(quint16 type) const
    {
        return Error(where()
                     + QString(" nelze přečíst: má záznam neznámého druhu (0x%1). Sešit je zřejmě poškozený; "
                               "otevře-li ho tabulkový procesor, uložte ho v něm znovu a vyberte ho znovu.")
                           .arg(hex(type)));
    }

    void beginPart(quint16 kind)
    {
        require((m_parts == 0) == (kind == globalsKind));
        ++m_parts;
        m_sheetName.clear();
        m_reading = false;
        m_passing = false;
        for (const quint32 word : m_givenWords)
            m_given[word] = m_blanks[word] = 0;
        m_givenWords.clear();
        m_last.reset();
        m_areas.clear();
        m_lastRow = m_lastColumn = 0;
        if (m_parts == 1)
            return;
        if (m_parts == 2)
            finishGlobals();
        // Only a worksheet has cells; the others are passed over whole.
        m_passing = kind != worksheetKind;
        // The sheet that the workbook lists there, if any: a part that none lists is checked and read by
        // none.
        const auto found = m_starts.find(quint32(m_at));
        if (found == m_starts.end())
            return;
        const auto& [index, worksheet] = found->second;
        Entry& entry = m_entries[index];
        require(!entry.found);
        require(kind
                == (entry.type == worksheetType ? worksheetKind
                    : entry.type == chartType   ? chartKind
                    : entry.type == macroType   ? macroKind
                                                : kind));
        entry.found = true;
        m_sheetName = entry.name;
        m_passing = entry.type != worksheetType || kind != worksheetKind;
        m_reading = !m_passing && m_wanted == worksheet;
    }

    /// What the sheets need of the globals, which come before them all.
    void finishGlobals()
    {
        int worksheets = 0;
        for (std::size_t index = 0; index < m_entries.size(); ++index) {
            const Entry& entry = m_entries[index];
            // Two sheets that begin at one place would be one part read twice.
            require(m_starts.emplace(entry.start, std::pair{index, worksheets}).second);
            worksheets += entry.type == worksheetType;
        }
        for (const quint16 number : m_cellFormats) {
            const auto code = m_formatCodes.find(number);
            const QString format = code == m_formatCodes.end() ? builtInFormat(number) : code->second;
            const DateKind kind = dateKindOf(number, format);
            if (kind == DateKind::None)
                m_shown.push_back({kind, paddedDigits(format), currencyOf(format)});
            else
                m_shown.push_back({kind, 0, {}});
        }
    }

    void endSheet()
    {
        if (m_formula)
            throw damagedCell(*m_formula, "má vzorec s textovým výsledkem, ale bez jeho textu");
        // An area that reaches the sheet's last row or column, as one of whole columns or rows does, covers
        // them to the sheet's last cell, past which no cell is read. Areas do not overlap, so their cells are
        // the sheet's.
        qint64 merged = 0;
        for (auto& [top, left, bottom, right] : m_areas) {
            if (bottom == int(mostRows))
                bottom = int(m_lastRow);
            if (right == int(mostColumns))
                right = int(m_lastColumn);
            if (bottom >= top && right >= left)
                merged += qint64(bottom - top + 1) * (right - left + 1);
        }
        if (merged > mostCells)
            throw WorkbookTooLarge(
                QString("List sešitu je příliš velký: má víc než %L1 sloučených buněk.").arg(mostCells));
        if (!m_reading)
            return;
        for (const auto& [top, left, bottom, right] : m_areas) {
            if (bottom >= top && right >= left)
                m_sheet.merge(top, left, bottom, right);
        }
        m_reading = false;
    }

    /// Cells of one row side by side: numbers of 30 bits, or cells with a format and nothing in them.
    void cells(qsizetype size, bool ofNumbers, const QByteArray& data)
    {
        require((data.size() - 6) % size == 0);
        const auto first = numberAt<quint16>(data, 2);
        const auto last = numberAt<quint16>(data, data.size() - 2);
        require(last >= first && qsizetype(last - first + 1) == (data.size() - 6) / size);
        for (int column = first; column <= last; ++column) {
            const qsizetype at = 4 + (column - first) * size;
            const Place cell =
                place(numberAt<quint16>(data, 0), quint16(column), numberAt<quint16>(data, at));
            if (ofNumbers)
                put(cell, numberCell(cell, numberOfBits(numberAt<quint32>(data, at + 2))));
            else
                claim(cell, false);
        }
    }

    Place place(const QByteArray& data)
    {
        return place(numberAt<quint16>(data, 0), numberAt<quint16>(data, 2), numberAt<quint16>(data, 4));
    }

    /// A cell lies within its sheet, and its format is one of the book's.
    Place place(quint32 row, quint32 column, quint16 format)
    {
        const Place at{row, column, format};
        if (column >= mostColumns)
            throw damagedCell(at, "leží za posledním sloupcem listu");
        if (format >= m_cellFormats.size())
            throw damagedCell(at, QString("má mít %1. formát buněk sešitu, ale sešit jich má jen %2")
                                      .arg(format + 1)
                                      .arg(m_cellFormats.size()));
        m_last = at;
        return at;
    }

    /// A cell's value is given once: a second record would leave one of the two unread. A record of the cell
    /// with a format and nothing in it may stand before, as some programs write the formats of cells first
    /// and their values after, which a spreadsheet shows.
    void claim(const Place& at, bool value = true)
    {
        const quint32 place = at.row * mostColumns + at.column;
        quint64& word = m_given[place / 64];
        quint64& blanks = m_blanks[place / 64];
        const quint64 bit = quint64(1) << (place % 64);
        if ((word & bit) && !(blanks & bit))
            throw damagedCell(at, "je v něm dvakrát");
        if (word == 0)
            m_givenWords.push_back(place / 64);
        word |= bit;
        blanks = value ? blanks & ~bit : blanks | bit;
        if (value) {
            m_lastRow = std::max(m_lastRow, at.row + 1);
            m_lastColumn = std::max(m_lastColumn, at.column + 1);
        }
    }

    void put(const Place& at, SheetCell cell)
    {
        claim(at);
        give(at, std::move(cell));
    }

    void give(const Place& at, SheetCell cell)
    {
        if (m_reading)
            m_sheet.set(int(at.row) + 1, int(at.column) + 1, std::move(cell));
    }

    SheetCell errorCell(const Place& at, quint8 code) const
    {
        const std::optional<QString> error = errorOf(code);
        if (!error)
            throw damagedCell(at, "má chybovou hodnotu neznámého druhu");
        return SheetCell::error(*error);
    }

    /// The number as a cell of that format shows it: a date or a time where the format makes it one, and
    /// otherwise with the zeros that it pads the number with.
    SheetCell numberCell(const Place& at, double number) const
    {
        // No spreadsheet holds an infinity or a value that is not a number.
        if (!std::isfinite(number))
            throw damagedCell(at, "nemá platné číslo");
        const Shown& shown = m_shown[at.format];
        if (shown.kind == DateKind::None)
            return SheetCell(number, shown.digits, shown.currency);
        return SheetCell::date(serialDate(number, shown.kind, m_from1904));
    }

    Error damagedSheet(const QString& fault) const
    {
        return Error((m_reading ? QString("List sešitu") : "List sešitu „" + m_sheetName + "“")
                     + " je poškozený: " + fault + ".");
    }

    static QString nameOf(const Place& at) { return cellName(int(at.row) + 1, int(at.column) + 1); }

    Error damagedCell(const Place& at, const QString& fault) const
    {
        return damagedSheet("buňka " + nameOf(at) + " " + fault);
    }

    /// The texts of the records read last and of those that continue them: those of the formula waiting for
    /// its text in a sheet, the shared ones in the globals.
    void finishTexts()
    {
        if (m_texts.empty())
            return;
        ContinuedTexts texts(std::exchange(m_texts, {}));
        if (!m_formula) {
            m_sharedTexts = texts.sharedTexts();
            return;
        }
        const QString text = texts.formulaText();
        give(*m_formula, text.isEmpty() ? SheetCell::emptyResult({}) : SheetCell(text));
        m_formula.reset();
    }

    std::optional<int> m_wanted;
    bool m_decrypted;
    /// Whether the record of encryption has been read.
    bool m_encrypted = false;
    /// Where the record being read begins in the stream, and its kind.
    qsizetype m_at = 0;
    quint16 m_type = 0;
    int m_depth = 0;
    int m_parts = 0;
    std::vector<Entry> m_entries;
    /// Where each sheet begins: its entry, and how many worksheets are listed before it.
    std::unordered_map<quint32, std::pair<std::size_t, int>> m_starts;
    std::vector<Shown> m_shown;
    std::optional<std::size_t> m_window;
    bool m_from1904 = false;
    std::map<quint16, QString> m_formatCodes;
    std::vector<quint16> m_cellFormats;
    /// A record whose texts may go on in the records after it, and those records.
    std::vector<QByteArray> m_texts;
    std::optional<std::vector<QString>> m_sharedTexts;

    // Of the part whose records are being read.
    QString m_sheetName;
    bool m_reading = false;
    /// Whether the part is no worksheet, whose records are passed over.
    bool m_passing = false;
    /// The cells given, a bit for each place of the sheet, and the words of them that are not 0.
    std::vector<quint64> m_given = std::vector<quint64>(mostRows * mostColumns / 64);
    /// Of those, the cells given only with a format.
    std::vector<quint64> m_blanks = std::vector<quint64>(mostRows * mostColumns / 64);
    std::vector<quint32> m_givenWords;
    std::optional<Place> m_last;
    std::optional<Place> m_formula;
    std::vector<std::array<int, 4>> m_areas;
    /// The last row and column that hold a value, counted from 1; 0 while none does.
    quint32 m_lastRow = 0, m_lastColumn = 0;
    Worksheet m_sheet;
};

void BookReader::beginning(const QByteArray& data)
{
    require(numberAt<quint16>(data, 0) == eightVersion);
    if (m_depth == 0)
        beginPart(numberAt<quint16>(data, 2));
    ++m_depth;
}

/// Only the one record of encryption that `xls::decryptedStream` decrypted the records by.
void BookReader::encryption(const QByteArray&)
{
    if (!m_decrypted || std::exchange(m_encrypted, true))
        throw Error(openingPassword);
}

void BookReader::end(const QByteArray&)
{
    if (--m_depth == 0 && m_parts > 1)
        endSheet();
}

void BookReader::olderCell(const QByteArray&)
{
    // Excel 2.1 to 4.0 numbered these cells so; the later format has no such record, and no spreadsheet gives
    // it a value in a book of that format.
    throw Error(
        where()
        + QString(" nelze přečíst: má buňku v záznamu druhu 0x%1 formátu Excel 2.1 až 4.0, který sešit "
                  "Excel 97–2003 nemá. Otevře-li ho tabulkový procesor, uložte ho v něm znovu a vyberte "
                  "ho znovu.")
              .arg(hex(m_type)));
}

void BookReader::olderBeginning(const QByteArray&)
{
    // A part of an earlier format inside a book of this one, whose records would be read as this one's.
    require(false);
}

void BookReader::codePage(const QByteArray&)
{
    // Texts of a workbook of this format are of Unicode, whatever code page it names.
}

void BookReader::dateSystem(const QByteArray& data)
{
    m_from1904 = numberAt<quint16>(data, 0) == 1;
}

void BookReader::sheetEntry(const QByteArray& data)
{
    const auto length = numberAt<quint8>(data, 6);
    require(length > 0);
    requireText(data, 7, length);
    m_entries.push_back({numberAt<quint32>(data, 0), numberAt<quint8>(data, 5),
                         (numberAt<quint8>(data, 4) & 3) != 0, textAt(data, 7, length)});
}

void BookReader::window(const QByteArray& data)
{
    if (!m_window)
        m_window = numberAt<quint16>(data, 10);
}

void BookReader::numberFormat(const QByteArray& data)
{
    requireText(data, 4, numberAt<quint16>(data, 2));
    m_formatCodes[numberAt<quint16>(data, 0)] = textAt(data, 4, numberAt<quint16>(data, 2));
}

void BookReader::cellFormat(const QByteArray& data)
{
    m_cellFormats.push_back(numberAt<quint16>(data, 2));
}

void BookReader::sharedTexts(const QByteArray& data)
{
    require(!m_sharedTexts);
    m_texts.push_back(data);
}

void BookReader::blank(const QByteArray& data)
{
    claim(place(data), false);
}

void BookReader::logicalOrError(const QByteArray& data)
{
    const Place at = place(data);
    const auto value = numberAt<quint8>(data, 6);
    const auto isError = numberAt<quint8>(data, 7);
    if (isError > 1 || (isError == 0 && value > 1))
        throw damagedCell(at, "nemá platnou logickou ani chybovou hodnotu");
    put(at, isError ? errorCell(at, value) : SheetCell::logical(value != 0));
}

void BookReader::shortNumber(const QByteArray& data)
{
    const Place at = place(data);
    put(at, numberCell(at, numberOfBits(numberAt<quint32>(data, 6))));
}

void BookReader::number(const QByteArray& data)
{
    const Place at = place(data);
    put(at, numberCell(at, numberAt<double>(data, 6)));
}

void BookReader::sharedText(const QByteArray& data)
{
    const Place at = place(data);
    const auto index = numberAt<quint32>(data, 6);
    static const std::vector<QString> none;
    const std::vector<QString>& texts = m_sharedTexts ? *m_sharedTexts : none;
    if (index >= texts.size())
        throw damagedCell(
            at, QString("má být %1. ze sdílených textů sešitu, ale sešit jich %2")
                    .arg(qint64(index) + 1)
                    .arg(texts.empty() ? QString("nemá žádný") : QString("má jen %1").arg(texts.size())));
    put(at, SheetCell(texts[index]));
}

void BookReader::text(const QByteArray& data)
{
    const auto length = numberAt<quint16>(data, 6);
    const bool emptyWithoutFlags = length == 0 && data.size() == 8;
    if (!emptyWithoutFlags)
        requireText(data, 8, length);
    const Place at = place(data);
    put(at, SheetCell(emptyWithoutFlags ? QString() : textAt(data, 8, length)));
}

/// A number, or the kind of result that its first byte names when the last two are FF: a text, which the
/// record after it holds, a logical value, an error or an empty text.
void BookReader::formula(const QByteArray& data)
{
    require(22 + numberAt<quint16>(data, 20) <= data.size());
    const Place at = place(data);
    if (numberAt<quint16>(data, 12) != 0xFFFF) {
        put(at, numberCell(at, numberAt<double>(data, 6)));
        return;
    }
    switch (numberAt<quint8>(data, 6)) {
    case 0:
        // Given with the text of the record after it.
        claim(at);
        m_formula = at;
        break;
    case 1:
        put(at, SheetCell::logical(numberAt<quint8>(data, 8) != 0));
        break;
    case 2:
        put(at, errorCell(at, numberAt<quint8>(data, 8)));
        break;
    case 3:
        put(at, SheetCell::emptyResult({}));
        break;
    default:
        throw damagedCell(at, "má výsledek vzorce neznámého druhu");
    }
}

void BookReader::formulaText(const QByteArray& data)
{
    if (!m_formula)
        throw m_last
            ? damagedSheet("za buňkou " + nameOf(*m_last) + " stojí text výsledku vzorce, který k ní nepatří")
            : damagedSheet("text výsledku vzorce stojí před první buňkou listu");
    // A text too long for the record goes on in those after it; it is given once they are read.
    m_texts.push_back(data);
}

void BookReader::numbers(const QByteArray& data)
{
    cells(6, true, data);
}

void BookReader::emptyCells(const QByteArray& data)
{
    cells(2, false, data);
}

/// Merged areas, each of its first and last row and first and last column.
void BookReader::areas(const QByteArray& data)
{
    const auto count = numberAt<quint16>(data, 0);
    require(data.size() == 2 + 8 * qsizetype(count));
    for (int area = 0; area < count; ++area) {
        const auto number = [&](int index) { return numberAt<quint16>(data, 2 + area * 8 + index * 2); };
        require(number(0) <= number(1) && number(2) <= number(3) && number(3) < mostColumns);
        // Each covers a cell at least, and they do not overlap.
        if (qsizetype(m_areas.size()) >= mostCells)
            throw WorkbookTooLarge(
                QString("List sešitu je příliš velký: má víc než %L1 sloučených oblastí.").arg(mostCells));
        m_areas.push_back({number(0) + 1, number(2) + 1, number(1) + 1, number(3) + 1});
    }
}

/// Every kind of record that a workbook of this format holds outside its charts, as its documentation names
/// them. A reader refuses only what would make a value wrong or unclear: the kinds of rules are those that
/// carry cells or decide how they are read (the parts, the cells and formulas, their texts, the protection
/// against opening, the code page, the formats, the calendar, the sheets' entries and the merged areas), and
/// what carries no cell is passed over, whatever its kind and wherever it stands. So a kind that is not here
/// is passed over too, unless its number is none that the format has (`ofTheFormat`).
const RecordKind recordKinds[] = {
    // The parts of the stream, and what continues a record too long for one.
    {Beginning, Beginning, "BOF", Part::Any, 8, longestRecord, &BookReader::beginning},
    {End, End, "EOF", Part::Any, 0, 0, &BookReader::end},
    {Continued, Continued, "Continue", Part::Any, 0, longestRecord, nullptr, Harmless::Continuation},
    // How Excel 2.1, 3.0 and 4.0 began a part.
    {0x0009, 0x0009, "BOF of Excel 2.1", Part::Any, 0, longestRecord, &BookReader::olderBeginning},
    {0x0209, 0x0209, "BOF of Excel 3.0", Part::Any, 0, longestRecord, &BookReader::olderBeginning},
    {0x0409, 0x0409, "BOF of Excel 4.0", Part::Any, 0, longestRecord, &BookReader::olderBeginning},

    // What the sheets are, and how their cells are shown.
    {CodePage, CodePage, "CodePage", Part::Globals, 2, 2, &BookReader::codePage},
    {DateSystem, DateSystem, "Date1904", Part::Globals, 2, 2, &BookReader::dateSystem},
    {SheetEntry, SheetEntry, "BoundSheet8", Part::Globals, 8, longestRecord, &BookReader::sheetEntry},
    // The sheet that the book opens at, which some programs write again in each sheet's part.
    {Window, Window, "Window1", Part::Globals, 18, 18, &BookReader::window, Harmless::View},
    {NumberFormat, NumberFormat, "Format", Part::Globals, 5, longestRecord, &BookReader::numberFormat},
    {CellFormat, CellFormat, "XF", Part::Globals, 20, 20, &BookReader::cellFormat},
    {SharedTexts, SharedTexts, "SST", Part::Globals, 8, longestRecord, &BookReader::sharedTexts},
    {Password, Password, "FilePass", Part::Any, 0, longestRecord, &BookReader::encryption},

    // The cells. Some programs pad a cell's record with zeros past its fields, which a spreadsheet passes
    // over.
    {Empty, Empty, "Blank", Part::Sheet, 6, longestRecord, &BookReader::blank},
    {EmptyCells, EmptyCells, "MulBlank", Part::Sheet, 8, longestRecord, &BookReader::emptyCells},
    {Number, Number, "Number", Part::Sheet, 14, longestRecord, &BookReader::number},
    {ShortNumber, ShortNumber, "RK", Part::Sheet, 10, longestRecord, &BookReader::shortNumber},
    {CellsOfNumbers, CellsOfNumbers, "MulRk", Part::Sheet, 12, longestRecord, &BookReader::numbers},
    {LogicalOrError, LogicalOrError, "BoolErr", Part::Sheet, 8, longestRecord, &BookReader::logicalOrError},
    {SharedText, SharedText, "LabelSst", Part::Sheet, 10, longestRecord, &BookReader::sharedText},
    // An empty text may be written without the byte of its flags, in a record of its own, one with runs of
    // formatting, or the text of a formula's result.
    {Text, Text, "Label", Part::Sheet, 8, longestRecord, &BookReader::text},
    {RichText, RichText, "RString", Part::Sheet, 8, longestRecord, &BookReader::text},
    {Formula, Formula, "Formula", Part::Sheet, 22, longestRecord, &BookReader::formula},
    // Written so by some programs, under the kinds that Excel 3.0 and 4.0 numbered their formulas by, in the
    // form of the record above, as other readers read them.
    {OlderFormula, OlderFormula, "Formula", Part::Sheet, 22, longestRecord, &BookReader::formula},
    {OtherFormula, OtherFormula, "Formula", Part::Sheet, 22, longestRecord, &BookReader::formula},
    {FormulaText, FormulaText, "String", Part::Sheet, 2, longestRecord, &BookReader::formulaText},
    // The program gives a merged area's cells the content of its first.
    {MergedCells, MergedCells, "MergeCells", Part::Sheet, 2, longestRecord, &BookReader::areas},
    // The cells of Excel 2.1 to 4.0 under numbers that the later format does not use.
    {0x0001, 0x0005, "Blank, Integer, Number, Label, BoolErr of Excel 2.1", Part::Any, 0, longestRecord,
     &BookReader::olderCell},
    {0x0007, 0x0007, "String of Excel 2.1", Part::Any, 0, longestRecord, &BookReader::olderCell},

    // The rows' heights and formats; the cells follow in records of their own.
    {Row, Row, "Row", Part::Any, 0, longestRecord, nullptr, Harmless::Formatting},
    // The tokens that formulas share: each formula holds its own result.
    {ArrayFormula, ArrayFormula, "Array", Part::Any, 0, longestRecord, nullptr, Harmless::Calculation},
    {DataTable, DataTable, "Table", Part::Any, 0, longestRecord, nullptr, Harmless::Calculation},
    {SharedFormula, SharedFormula, "ShrFmla", Part::Any, 0, longestRecord, nullptr, Harmless::Calculation},
    {0x0016, 0x0016, "ExternCount", Part::Any, 0, longestRecord, nullptr, Harmless::Links},

    // Passed over.
    {0x000C, 0x000C, "CalcCount", Part::Any, 0, longestRecord, nullptr, Harmless::Calculation},
    {0x000D, 0x000D, "CalcMode", Part::Any, 0, longestRecord, nullptr, Harmless::Calculation},
    {0x000E, 0x000E, "CalcPrecision", Part::Any, 0, longestRecord, nullptr, Harmless::Calculation},
    {0x000F, 0x000F, "CalcRefMode", Part::Any, 0, longestRecord, nullptr, Harmless::Calculation},
    {0x0010, 0x0010, "CalcDelta", Part::Any, 0, longestRecord, nullptr, Harmless::Calculation},
    {0x0011, 0x0011, "CalcIter", Part::Any, 0, longestRecord, nullptr, Harmless::Calculation},
    {0x0012, 0x0012, "Protect", Part::Any, 0, longestRecord, nullptr, Harmless::Protection},
    {0x0013, 0x0013, "Password", Part::Any, 0, longestRecord, nullptr, Harmless::Protection},
    {0x0014, 0x0014, "Header", Part::Any, 0, longestRecord, nullptr, Harmless::Printing},
    {0x0015, 0x0015, "Footer", Part::Any, 0, longestRecord, nullptr, Harmless::Printing},
    {0x0017, 0x0017, "ExternSheet", Part::Any, 0, longestRecord, nullptr, Harmless::Links},
    {0x0018, 0x0018, "Lbl", Part::Any, 0, longestRecord, nullptr, Harmless::Names},
    {0x0019, 0x0019, "WinProtect", Part::Any, 0, longestRecord, nullptr, Harmless::Protection},
    {0x001A, 0x001A, "VerticalPageBreaks", Part::Any, 0, longestRecord, nullptr, Harmless::Printing},
    {0x001B, 0x001B, "HorizontalPageBreaks", Part::Any, 0, longestRecord, nullptr, Harmless::Printing},
    {0x001C, 0x001C, "Note", Part::Any, 0, longestRecord, nullptr, Harmless::Note},
    {0x001D, 0x001D, "Selection", Part::Any, 0, longestRecord, nullptr, Harmless::View},
    {0x0023, 0x0023, "ExternName", Part::Any, 0, longestRecord, nullptr, Harmless::Links},
    {0x0026, 0x0029, "LeftMargin, RightMargin, TopMargin, BottomMargin", Part::Any, 0, longestRecord, nullptr,
     Harmless::Printing},
    {0x002A, 0x002A, "PrintRowCol", Part::Any, 0, longestRecord, nullptr, Harmless::Printing},
    {0x002B, 0x002B, "PrintGrid", Part::Any, 0, longestRecord, nullptr, Harmless::Printing},
    {0x0031, 0x0031, "Font", Part::Any, 0, longestRecord, nullptr, Harmless::Formatting},
    {0x0033, 0x0033, "PrintSize", Part::Any, 0, longestRecord, nullptr, Harmless::Printing},
    {0x0040, 0x0040, "Backup", Part::Any, 0, longestRecord, nullptr, Harmless::Properties},
    {0x0041, 0x0041, "Pane", Part::Any, 0, longestRecord, nullptr, Harmless::View},
    {0x004D, 0x004D, "Pls", Part::Any, 0, longestRecord, nullptr, Harmless::Printing},
    {0x0050, 0x0052, "DCon, DConRef, DConName", Part::Any, 0, longestRecord, nullptr, Harmless::Calculation},
    {0x0055, 0x0055, "DefColWidth", Part::Any, 0, longestRecord, nullptr, Harmless::Formatting},
    {0x0059, 0x005A, "XCT, CRN", Part::Any, 0, longestRecord, nullptr, Harmless::Links},
    {0x005B, 0x005B, "FileSharing", Part::Any, 0, longestRecord, nullptr, Harmless::Protection},
    {0x005C, 0x005C, "WriteAccess", Part::Any, 0, longestRecord, nullptr, Harmless::Properties},
    {0x005D, 0x005D, "Obj", Part::Any, 0, longestRecord, nullptr, Harmless::Drawing},
    {0x005E, 0x005E, "Uncalced", Part::Any, 0, longestRecord, nullptr, Harmless::Calculation},
    {0x005F, 0x005F, "CalcSaveRecalc", Part::Any, 0, longestRecord, nullptr, Harmless::Calculation},
    {0x0060, 0x0060, "Template", Part::Any, 0, longestRecord, nullptr, Harmless::Properties},
    {0x0063, 0x0063, "ObjProtect", Part::Any, 0, longestRecord, nullptr, Harmless::Protection},
    {0x007D, 0x007D, "ColInfo", Part::Any, 0, longestRecord, nullptr, Harmless::Formatting},
    {0x0080, 0x0080, "Guts", Part::Any, 0, longestRecord, nullptr, Harmless::View},
    {0x0081, 0x0081, "WsBool", Part::Any, 0, longestRecord, nullptr, Harmless::View},
    {0x0082, 0x0084, "GridSet, HCenter, VCenter", Part::Any, 0, longestRecord, nullptr, Harmless::Printing},
    {0x0086, 0x0086, "WriteProtect", Part::Any, 0, longestRecord, nullptr, Harmless::Protection},
    {0x008C, 0x008C, "Country", Part::Any, 0, longestRecord, nullptr, Harmless::Properties},
    {0x008D, 0x008D, "HideObj", Part::Any, 0, longestRecord, nullptr, Harmless::View},
    {0x0090, 0x0090, "Sort", Part::Any, 0, longestRecord, nullptr, Harmless::Filter},
    {0x0092, 0x0092, "Palette", Part::Any, 0, longestRecord, nullptr, Harmless::Formatting},
    {0x0097, 0x0098, "Sync, LPr", Part::Any, 0, longestRecord, nullptr, Harmless::View},
    {0x0099, 0x0099, "DxGCol", Part::Any, 0, longestRecord, nullptr, Harmless::Formatting},
    {0x009A, 0x009A, "FnGroupName", Part::Any, 0, longestRecord, nullptr, Harmless::Macros},
    {0x009B, 0x009B, "FilterMode", Part::Any, 0, longestRecord, nullptr, Harmless::Filter},
    {0x009C, 0x009C, "BuiltInFnGroupCount", Part::Any, 0, longestRecord, nullptr, Harmless::Macros},
    {0x009D, 0x009E, "AutoFilterInfo, AutoFilter", Part::Any, 0, longestRecord, nullptr, Harmless::Filter},
    {0x00A0, 0x00A0, "Scl", Part::Any, 0, longestRecord, nullptr, Harmless::View},
    {0x00A1, 0x00A1, "Setup", Part::Any, 0, longestRecord, nullptr, Harmless::Printing},
    {0x00A9, 0x00A9, "CoordList", Part::Any, 0, longestRecord, nullptr, Harmless::View},
    {0x00AB, 0x00AB, "GCW", Part::Any, 0, longestRecord, nullptr, Harmless::Formatting},
    {0x00AE, 0x00AF, "ScenMan, Scenario", Part::Any, 0, longestRecord, nullptr, Harmless::Calculation},
    {0x00B0, 0x00B2, "SxView, Sxvd, SXVI", Part::Any, 0, longestRecord, nullptr, Harmless::Pivot},
    {0x00B4, 0x00B6, "SxIvd, SXLI, SXPI", Part::Any, 0, longestRecord, nullptr, Harmless::Pivot},
    {0x00B8, 0x00B9, "DocRoute, RecipName", Part::Any, 0, longestRecord, nullptr, Harmless::Properties},
    {0x00C1, 0x00C1, "Mms", Part::Any, 0, longestRecord, nullptr, Harmless::Properties},
    {0x00C5, 0x00D2, "SXDI and the records of a pivot table's cache", Part::Any, 0, longestRecord, nullptr,
     Harmless::Pivot},
    {0x00D3, 0x00D3, "ObProj", Part::Any, 0, longestRecord, nullptr, Harmless::Macros},
    {0x00D5, 0x00D5, "SXStreamID", Part::Any, 0, longestRecord, nullptr, Harmless::Pivot},
    {0x00D7, 0x00D7, "DBCell", Part::Any, 0, longestRecord, nullptr, Harmless::Index},
    {0x00D8, 0x00D9, "SXRng, SxIsxoper", Part::Any, 0, longestRecord, nullptr, Harmless::Pivot},
    {0x00DA, 0x00DA, "BookBool", Part::Any, 0, longestRecord, nullptr, Harmless::Properties},
    {0x00DC, 0x00DC, "DbOrParamQry", Part::Any, 0, longestRecord, nullptr, Harmless::Query},
    {0x00DD, 0x00DD, "ScenarioProtect", Part::Any, 0, longestRecord, nullptr, Harmless::Protection},
    {0x00DE, 0x00DE, "OleObjectSize", Part::Any, 0, longestRecord, nullptr, Harmless::Drawing},
    {0x00E1, 0x00E2, "InterfaceHdr, InterfaceEnd", Part::Any, 0, longestRecord, nullptr,
     Harmless::Properties},
    {0x00E3, 0x00E3, "SXVS", Part::Any, 0, longestRecord, nullptr, Harmless::Pivot},
    {0x00E9, 0x00E9, "BkHim", Part::Any, 0, longestRecord, nullptr, Harmless::Drawing},
    {0x00EB, 0x00ED, "MsoDrawingGroup, MsoDrawing, MsoDrawingSelection", Part::Any, 0, longestRecord, nullptr,
     Harmless::Drawing},
    {0x00EF, 0x00EF, "PhoneticInfo", Part::Any, 0, longestRecord, nullptr, Harmless::Formatting},
    {0x00F0, 0x00F2, "SxRule, SXEx, SxFilt", Part::Any, 0, longestRecord, nullptr, Harmless::Pivot},
    {0x00F4, 0x00F9, "SxDXF, SxItm, SxName, SxSelect, SXPair, SxFmla", Part::Any, 0, longestRecord, nullptr,
     Harmless::Pivot},
    {0x00FB, 0x00FB, "SxFormat", Part::Any, 0, longestRecord, nullptr, Harmless::Pivot},
    {0x00FF, 0x00FF, "ExtSST", Part::Any, 0, longestRecord, nullptr, Harmless::Index},
    {0x0100, 0x0100, "SXVDEx", Part::Any, 0, longestRecord, nullptr, Harmless::Pivot},
    {0x0103, 0x0103, "SXFormula", Part::Any, 0, longestRecord, nullptr, Harmless::Pivot},
    {0x0122, 0x0122, "SXDBEx", Part::Any, 0, longestRecord, nullptr, Harmless::Pivot},
    {0x0137, 0x0154, "the revisions of a shared workbook", Part::Any, 0, longestRecord, nullptr,
     Harmless::Revisions},
    {0x015F, 0x015F, "LRng", Part::Any, 0, longestRecord, nullptr, Harmless::Names},
    {0x0160, 0x0160, "UsesELFs", Part::Any, 0, longestRecord, nullptr, Harmless::Names},
    {0x0161, 0x0161, "DSF", Part::Any, 0, longestRecord, nullptr, Harmless::Properties},
    {0x0191, 0x0198, "the users of a shared workbook", Part::Any, 0, longestRecord, nullptr,
     Harmless::Revisions},
    {0x01A9, 0x01AC, "UserBView, UserSViewBegin, UserSViewEnd, RRDUserView", Part::Any, 0, longestRecord,
     nullptr, Harmless::View},
    {0x01AD, 0x01AD, "Qsi", Part::Any, 0, longestRecord, nullptr, Harmless::Query},
    {0x01AE, 0x01AE, "SupBook", Part::Any, 0, longestRecord, nullptr, Harmless::Links},
    {0x01AF, 0x01AF, "Prot4Rev", Part::Any, 0, longestRecord, nullptr, Harmless::Protection},
    {0x01B0, 0x01B1, "CondFmt, CF", Part::Any, 0, longestRecord, nullptr, Harmless::Formatting},
    {0x01B2, 0x01B2, "DVal", Part::Any, 0, longestRecord, nullptr, Harmless::Validation},
    {0x01B5, 0x01B5, "DConBin", Part::Any, 0, longestRecord, nullptr, Harmless::Calculation},
    {0x01B6, 0x01B6, "TxO", Part::Any, 0, longestRecord, nullptr, Harmless::Drawing},
    {0x01B7, 0x01B7, "RefreshAll", Part::Any, 0, longestRecord, nullptr, Harmless::Query},
    {0x01B8, 0x01B8, "HLink", Part::Any, 0, longestRecord, nullptr, Harmless::Links},
    {0x01B9, 0x01B9, "Lel", Part::Any, 0, longestRecord, nullptr, Harmless::Names},
    {0x01BA, 0x01BA, "CodeName", Part::Any, 0, longestRecord, nullptr, Harmless::Macros},
    {0x01BB, 0x01BB, "SXFDBType", Part::Any, 0, longestRecord, nullptr, Harmless::Pivot},
    {0x01BC, 0x01BC, "Prot4RevPass", Part::Any, 0, longestRecord, nullptr, Harmless::Protection},
    {0x01BD, 0x01BD, "ObNoMacros", Part::Any, 0, longestRecord, nullptr, Harmless::Macros},
    {0x01BE, 0x01BE, "Dv", Part::Any, 0, longestRecord, nullptr, Harmless::Validation},
    {0x01C0, 0x01C1, "Excel9File, RecalcId", Part::Any, 0, longestRecord, nullptr, Harmless::Properties},
    {0x01C2, 0x01C2, "EntExU2", Part::Any, 0, longestRecord, nullptr, Harmless::Index},
    {Dimension, Dimension, "Dimensions", Part::Any, 0, longestRecord, nullptr, Harmless::Index},
    {0x020B, 0x020B, "Index", Part::Any, 0, longestRecord, nullptr, Harmless::Index},
    {0x0225, 0x0225, "DefaultRowHeight", Part::Any, 0, longestRecord, nullptr, Harmless::Formatting},
    {0x023E, 0x023E, "Window2", Part::Any, 0, longestRecord, nullptr, Harmless::View},
    {0x0293, 0x0293, "Style", Part::Any, 0, longestRecord, nullptr, Harmless::Formatting},
    {0x0418, 0x0418, "BigName", Part::Any, 0, longestRecord, nullptr, Harmless::Names},
    {0x043C, 0x043C, "ContinueBigName", Part::Any, 0, longestRecord, nullptr, Harmless::Names},
    // Each begins with its own kind again, so that a reader of an earlier version can pass over it.
    {0x0800, Beginning - 1, "the records of later versions", Part::Any, 0, longestRecord, nullptr,
     Harmless::LaterVersion},
    {Beginning + 1, 0x08FF, "the records of later versions", Part::Any, 0, longestRecord, nullptr,
     Harmless::LaterVersion},
    {0x0000, 0x0000, "a record of no kind", Part::Any, 0, longestRecord, nullptr, Harmless::Nothing},
    // Kinds that the documentation of earlier versions names and that Excel 97 to 2003 may still write: their
    // menus and toolbars, publishing, sounds and the like, none of which holds a cell.
    {0x0034, 0x0034, "DDEObjName", Part::Any, 0, longestRecord, nullptr, Harmless::Links},
    {0x0061, 0x0061, "Intl", Part::Any, 0, longestRecord, nullptr, Harmless::Macros},
    {0x007F, 0x007F, "ImData", Part::Any, 0, longestRecord, nullptr, Harmless::Drawing},
    {0x0087, 0x0087, "Addin", Part::Any, 0, longestRecord, nullptr, Harmless::Properties},
    {0x0088, 0x0089, "Edg, Pub", Part::Any, 0, longestRecord, nullptr, Harmless::Links},
    {0x0091, 0x0091, "Sub", Part::Any, 0, longestRecord, nullptr, Harmless::Links},
    {0x0094, 0x0095, "LHRecord, LHNGraph", Part::Any, 0, longestRecord, nullptr, Harmless::Properties},
    {0x0096, 0x0096, "Sound", Part::Any, 0, longestRecord, nullptr, Harmless::Note},
    {0x00BF, 0x00C0, "ToolbarHdr, ToolbarEnd", Part::Any, 0, longestRecord, nullptr, Harmless::Properties},
    {0x00C2, 0x00C3, "AddMenu, DelMenu", Part::Any, 0, longestRecord, nullptr, Harmless::Properties},
    {0x00DF, 0x00DF, "UDDesc", Part::Any, 0, longestRecord, nullptr, Harmless::Drawing},
    {0x00EA, 0x00EA, "TabIdConf", Part::Any, 0, longestRecord, nullptr, Harmless::Revisions},
    {0x0162, 0x0162, "XL5Modify", Part::Any, 0, longestRecord, nullptr, Harmless::Properties},
    {0x01A5, 0x01A5, "FileSharing2", Part::Any, 0, longestRecord, nullptr, Harmless::Protection},
    // The colours of the charts.
    {0x105C, 0x105C, "ClrtClient", Part::Any, 0, longestRecord, nullptr, Harmless::Formatting},
};

const RecordKind* BookReader::kindOf(quint16 type)
{
    static const std::vector<const RecordKind*> byType = [] {
        std::vector<const RecordKind*> kinds(0x10000, nullptr);
        for (const RecordKind& kind : recordKinds) {
            for (quint32 each = kind.first; each <= kind.last; ++each) {
                Q_ASSERT(!kinds[each]);
                kinds[each] = &kind;
            }
        }
        return kinds;
    }();
    return byType[type];
}

/// What the user is told of a workbook of a format that the program does not read.
Error olderFormat(const QString& format)
{
    return Error(
        QString("Sešit je uložený ve formátu %1, který program nečte. Uložte ho ve formátu .xlsx nebo "
                "Excel 97–2003 a vyberte ho znovu.")
            .arg(format));
}

/// The format that the first record of a workbook's stream, its beginning, names, where the program does not
/// read it.
std::optional<QString> olderFormatOf(const QByteArray& stream)
{
    const auto type = numberAt<quint16>(stream, 0);
    const auto length = numberAt<quint16>(stream, 2);
    const auto version = numberAt<quint16>(stream, 4);
    // Excel 2.1 to 4.0 wrote a sheet or a workbook as a stream of its own, not inside a compound file.
    const auto kind = numberAt<quint16>(stream, 6);
    const bool older = (type == 0x0009 || type == 0x0209 || type == 0x0409) && length >= 4 && length <= 16
                       && stream.size() >= 4 + length
                       && (kind == 0x0010 || kind == 0x0020 || kind == 0x0040 || kind == 0x0100);
    if (older)
        return type == 0x0009 ? "Excel 2.1" : type == 0x0209 ? "Excel 3.0" : "Excel 4.0";
    if (type == Beginning && length >= 8 && version == fiveVersion)
        return "Excel 5.0/95";
    return std::nullopt;
}

} // namespace

XlsBook readXls(const QByteArray& file, std::optional<int> sheet)
{
    if (!file.startsWith(compoundSignature())) {
        if (const std::optional<QString> format = olderFormatOf(file))
            throw olderFormat(*format);
    }
    const CompoundFile compound(file);
    // Excel 5.0/95 names the stream "Book", and so do some programs that write the later format: its first
    // record says which format it is.
    std::optional<QByteArray> workbook = compound.stream("Workbook");
    if (!workbook)
        workbook = compound.stream("Book");
    // An .xlsx encrypted by a password to open is a compound file too, of the encrypted package and how it
    // is encrypted.
    if (!workbook && (compound.stream("EncryptedPackage") || compound.stream("EncryptionInfo")))
        throw Error(openingPassword);
    require(workbook.has_value());
    if (const std::optional<QString> format = olderFormatOf(*workbook))
        throw olderFormat(*format);
    // A workbook that Excel encrypted by the format's key is read as Excel reads it, without a password.
    const std::optional<QByteArray> decrypted = xls::decryptedStream(*workbook);
    return BookReader(sheet, decrypted.has_value()).read(decrypted ? *decrypted : *workbook);
}

} // namespace zepo
