#include "platform/xls_records.h"

#include "platform/compound_file.h"
#include "platform/error.h"
#include "platform/little_endian.h"
#include "platform/workbook_formats.h"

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

constexpr quint16 eightVersion = 0x0600, globalsKind = 0x0005, worksheetKind = 0x0010, chartKind = 0x0020,
                  macroKind = 0x0040;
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

    /// The text of a formula's result.
    QString formulaText() { return text(false); }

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
                throw WorkbookTooLarge(QString("Sešit je příliš velký: má víc než %L1 textů nebo %L2 znaků.")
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
            if (m_at == m_pieces[m_piece].size()) {
                // The characters go on in the next record, which tells again how wide they are.
                next();
                flags = numberAt<quint8>(m_pieces[m_piece], m_at++);
                require(flags <= 1);
            }
            const qsizetype width = (flags & 1) + 1;
            const auto here = quint32(std::min<qsizetype>(left, (m_pieces[m_piece].size() - m_at) / width));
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

/// What a cell's format makes of its number: a date, a time, or the digits that it pads the number to.
struct Shown {
    DateKind kind = DateKind::None;
    int digits = 0;
};

/// Where a record of a cell stands: its row, column and format.
struct Place {
    quint32 row, column;
    quint16 format;
};

class BookReader {
public:
    explicit BookReader(std::optional<int> wanted) : m_wanted(wanted) {}

    XlsBook read(const QByteArray& stream)
    {
        qsizetype at = 0;
        while (at < stream.size()) {
            // What fills the stream to a whole sector, which a record of no type and length begins.
            if (m_depth == 0 && m_parts > 0 && numberAt<quint32>(stream, at) == 0
                && stream.sliced(at).count('\0') == stream.size() - at)
                break;
            require(at + 4 <= stream.size());
            const auto type = numberAt<quint16>(stream, at);
            const auto length = numberAt<quint16>(stream, at + 2);
            require(length <= longestRecord && at + 4 + length <= stream.size());
            record(type, stream.mid(at + 4, length), at);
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
        book.opening = opening;
        book.sheet = std::move(m_sheet);
        return book;
    }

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

    void record(quint16 type, const QByteArray& data, qsizetype at)
    {
        if (type == Continued && !m_texts.empty()) {
            m_texts.push_back(data);
            return;
        }
        finishTexts();
        if (type == Beginning) {
            require(data.size() >= 8 && numberAt<quint16>(data, 0) == eightVersion);
            if (m_depth == 0)
                beginPart(numberAt<quint16>(data, 2), at);
            ++m_depth;
            return;
        }
        require(m_depth > 0);
        if (type == End) {
            if (--m_depth == 0 && m_parts > 1)
                endSheet();
            return;
        }
        // Charts inside a sheet keep their own records, which nothing reads.
        if (m_depth > 1)
            return;
        if (m_parts == 1)
            globalRecord(type, data);
        else
            sheetRecord(type, data);
    }

    void beginPart(quint16 kind, qsizetype at)
    {
        require((m_parts == 0) == (kind == globalsKind));
        ++m_parts;
        m_sheetName.clear();
        m_reading = false;
        for (const quint32 word : m_givenWords)
            m_given[word] = 0;
        m_givenWords.clear();
        m_last.reset();
        m_areas.clear();
        m_merged = 0;
        if (m_parts == 1)
            return;
        if (m_parts == 2)
            finishGlobals();
        // The sheet that the workbook lists there, if any: a part that none lists is checked and read by
        // none.
        const auto found = m_starts.find(quint32(at));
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
        m_reading = entry.type == worksheetType && m_wanted == worksheet;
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
            m_shown.push_back({kind, kind == DateKind::None ? paddedDigits(format) : 0});
        }
    }

    void globalRecord(quint16 type, const QByteArray& data)
    {
        switch (type) {
        case Password:
            // The records after it are enciphered.
            require(false);
            break;
        case CodePage:
            require(data.size() == 2);
            break;
        case DateSystem:
            require(data.size() == 2);
            m_from1904 = numberAt<quint16>(data, 0) == 1;
            break;
        case SheetEntry: {
            const auto length = numberAt<quint8>(data, 6);
            require(data.size() >= 8 && length > 0);
            requireText(data, 7, length);
            m_entries.push_back({numberAt<quint32>(data, 0), numberAt<quint8>(data, 5),
                                 (numberAt<quint8>(data, 4) & 3) != 0, textAt(data, 7, length)});
            break;
        }
        case Window:
            require(data.size() == 18);
            if (!m_window)
                m_window = numberAt<quint16>(data, 10);
            break;
        case NumberFormat:
            require(data.size() >= 5);
            requireText(data, 4, numberAt<quint16>(data, 2));
            m_formatCodes[numberAt<quint16>(data, 0)] = textAt(data, 4, numberAt<quint16>(data, 2));
            break;
        case CellFormat:
            require(data.size() == 20);
            m_cellFormats.push_back(numberAt<quint16>(data, 2));
            break;
        case SharedTexts:
            require(!m_sharedTexts);
            m_texts.push_back(data);
            break;
        default:
            break;
        }
    }

    void sheetRecord(quint16 type, const QByteArray& data)
    {
        // Between a formula and its text stand only the tokens that it shares with other cells, and what
        // continues them.
        if (m_formula && type != FormulaText && type != SharedFormula && type != ArrayFormula
            && type != DataTable && type != Continued)
            throw damagedCell(*m_formula, "má vzorec s textovým výsledkem, ale bez jeho textu");
        switch (type) {
        case Row:
            require(data.size() == 16);
            break;
        // Some programs pad a cell's record with zeros past its fields, which a spreadsheet passes over.
        case Empty:
            require(data.size() >= 6);
            claim(place(data));
            break;
        case LogicalOrError: {
            require(data.size() >= 8);
            const Place at = place(data);
            const auto value = numberAt<quint8>(data, 6);
            const auto isError = numberAt<quint8>(data, 7);
            if (isError > 1 || (isError == 0 && value > 1))
                throw damagedCell(at, "nemá platnou logickou ani chybovou hodnotu");
            put(at, isError ? errorCell(at, value) : SheetCell::logical(value != 0));
            break;
        }
        case ShortNumber: {
            require(data.size() >= 10);
            const Place at = place(data);
            put(at, numberCell(at, numberOfBits(numberAt<quint32>(data, 6))));
            break;
        }
        case Number: {
            require(data.size() >= 14);
            const Place at = place(data);
            put(at, numberCell(at, numberAt<double>(data, 6)));
            break;
        }
        case SharedText: {
            require(data.size() >= 10);
            const Place at = place(data);
            const auto index = numberAt<quint32>(data, 6);
            static const std::vector<QString> none;
            const std::vector<QString>& texts = m_sharedTexts ? *m_sharedTexts : none;
            if (index >= texts.size())
                throw damagedCell(at, QString("má být %1. ze sdílených textů sešitu, ale sešit jich %2")
                                          .arg(qint64(index) + 1)
                                          .arg(texts.empty() ? QString("nemá žádný")
                                                             : QString("má jen %1").arg(texts.size())));
            put(at, SheetCell(texts[index]));
            break;
        }
        case Text:
        case RichText: {
            require(data.size() >= 9);
            const auto length = numberAt<quint16>(data, 6);
            requireText(data, 8, length);
            const Place at = place(data);
            put(at, SheetCell(textAt(data, 8, length)));
            break;
        }
        case Formula:
            require(data.size() >= 22 && 22 + numberAt<quint16>(data, 20) <= data.size());
            formula(data);
            break;
        case FormulaText:
            require(data.size() >= 3);
            if (!m_formula)
                throw m_last ? damagedSheet("za buňkou " + nameOf(*m_last)
                                            + " stojí text výsledku vzorce, který k ní nepatří")
                             : damagedSheet("text výsledku vzorce stojí před první buňkou listu");
            // A text too long for the record goes on in those after it; it is given once they are read.
            m_texts.push_back(data);
            break;
        case CellsOfNumbers:
        case EmptyCells:
            cells(type, data);
            break;
        case MergedCells:
            areas(data);
            break;
        default:
            break;
        }
    }

    /// A number, or the kind of result that its first byte names when the last two are FF: a text, which the
    /// record after it holds, a logical value, an error or an empty text.
    void formula(const QByteArray& data)
    {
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

    /// Cells of one row side by side: numbers of 30 bits, or cells with a format and nothing in them.
    void cells(quint16 type, const QByteArray& data)
    {
        const qsizetype size = type == CellsOfNumbers ? 6 : 2;
        require(data.size() >= 6 + size && (data.size() - 6) % size == 0);
        const auto first = numberAt<quint16>(data, 2);
        const auto last = numberAt<quint16>(data, data.size() - 2);
        require(last >= first && qsizetype(last - first + 1) == (data.size() - 6) / size);
        for (int column = first; column <= last; ++column) {
            const qsizetype at = 4 + (column - first) * size;
            const Place cell =
                place(numberAt<quint16>(data, 0), quint16(column), numberAt<quint16>(data, at));
            if (type == CellsOfNumbers)
                put(cell, numberCell(cell, numberOfBits(numberAt<quint32>(data, at + 2))));
            else
                claim(cell);
        }
    }

    /// Merged areas, each of its first and last row and first and last column.
    void areas(const QByteArray& data)
    {
        const auto count = numberAt<quint16>(data, 0);
        require(data.size() == 2 + 8 * qsizetype(count));
        for (int area = 0; area < count; ++area) {
            const auto number = [&](int index) { return numberAt<quint16>(data, 2 + area * 8 + index * 2); };
            require(number(0) <= number(1) && number(2) <= number(3) && number(3) < mostColumns);
            m_areas.push_back({number(0) + 1, number(2) + 1, number(1) + 1, number(3) + 1});
            // Areas do not overlap, so their cells are the sheet's.
            m_merged += qint64(number(1) - number(0) + 1) * (number(3) - number(2) + 1);
            if (m_merged > mostCells)
                throw WorkbookTooLarge(
                    QString("List sešitu je příliš velký: má víc než %L1 buněk.").arg(mostCells));
        }
    }

    void endSheet()
    {
        if (m_formula)
            throw damagedCell(*m_formula, "má vzorec s textovým výsledkem, ale bez jeho textu");
        if (!m_reading)
            return;
        for (const auto& [top, left, bottom, right] : m_areas)
            m_sheet.merge(top, left, bottom, right);
        m_reading = false;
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

    /// A cell is given once, if only with a format: a second record would leave one of the two unread.
    void claim(const Place& at)
    {
        const quint32 place = at.row * mostColumns + at.column;
        quint64& word = m_given[place / 64];
        const quint64 bit = quint64(1) << (place % 64);
        if (word & bit)
            throw damagedCell(at, "je v něm dvakrát");
        if (word == 0)
            m_givenWords.push_back(place / 64);
        word |= bit;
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
        const Shown shown = m_shown[at.format];
        if (shown.kind == DateKind::None)
            return SheetCell(number, shown.digits);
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

    // Of the sheet whose records are being read.
    QString m_sheetName;
    bool m_reading = false;
    /// The cells given, a bit for each place of the sheet, and the words of them that are not 0.
    std::vector<quint64> m_given = std::vector<quint64>(mostRows * mostColumns / 64);
    std::vector<quint32> m_givenWords;
    std::optional<Place> m_last;
    std::optional<Place> m_formula;
    std::vector<std::array<int, 4>> m_areas;
    qint64 m_merged = 0;
    Worksheet m_sheet;
};

} // namespace

XlsBook readXls(const QByteArray& file, std::optional<int> sheet)
{
    const CompoundFile compound(file);
    const std::optional<QByteArray> workbook = compound.stream("Workbook");
    if (!workbook && compound.stream("Book"))
        throw Error(
            "Sešit je uložený ve formátu Excel 5.0/95, který program nečte. Uložte ho ve formátu .xlsx "
            "nebo Excel 97–2003 a vyberte ho znovu.");
    require(workbook.has_value());
    return BookReader(sheet).read(*workbook);
}

} // namespace zepo
