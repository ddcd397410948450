#include "platform/xls_records.h"

#include "platform/compound_file.h"
#include "platform/error.h"
#include "platform/little_endian.h"
#include "platform/workbook_formats.h"

#include <optional>
#include <set>

// The records of an .xls workbook are read here first, each under the rule of its type, so that the reading
// library never meets a length that leads it out of a record or a cell outside its sheet.

namespace zepo {
namespace {

using namespace xls;

constexpr quint16 eightVersion = 0x0600, globalsKind = 0x0005, worksheetKind = 0x0010;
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

/// The texts shared by the cells: a record and those that continue it, read as one.
class SharedTextReader {
public:
    explicit SharedTextReader(std::vector<QByteArray> pieces) : m_pieces(std::move(pieces)) {}

    /// How many texts the record says it holds, after each has been found whole.
    quint32 count()
    {
        take(4);
        const auto count = numberAt<quint32>(take(4), 0);
        for (quint32 text = 0; text < count; ++text)
            skipText();
        return count;
    }

private:
    void skipText()
    {
        const auto characters = numberAt<quint16>(take(2), 0);
        auto flags = numberAt<quint8>(take(1), 0);
        // Two bytes a character, the runs of formatting, more about the letters.
        require((flags & ~0x0D) == 0);
        const quint32 runs = flags & 8 ? numberAt<quint16>(take(2), 0) : 0;
        const quint32 more = flags & 4 ? numberAt<quint32>(take(4), 0) : 0;
        for (quint32 left = characters; left > 0;) {
            if (m_at == m_pieces[m_piece].size()) {
                // The characters go on in the next record, which tells again how wide they are.
                next();
                flags = numberAt<quint8>(take(1), 0);
                require(flags <= 1);
            }
            const qsizetype width = (flags & 1) + 1;
            const auto here = quint32(std::min<qsizetype>(left, (m_pieces[m_piece].size() - m_at) / width));
            require(here > 0);
            m_at += here * width;
            left -= here;
        }
        skip(qint64(runs) * 4 + more);
    }

    void next()
    {
        require(m_piece + 1 < m_pieces.size());
        ++m_piece;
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

/// The rows and columns of a sheet: from the first to before the last.
struct Range {
    quint32 firstRow = 0, lastRow = 0;
    quint32 firstColumn = 0, lastColumn = 0;

    bool holds(quint32 row, quint32 column) const
    {
        return row >= firstRow && row < lastRow && column >= firstColumn && column < lastColumn;
    }
};

class RecordCheck {
public:
    void read(const QByteArray& stream)
    {
        qsizetype at = 0;
        while (at < stream.size()) {
            if (m_depth == 0 && m_parts > 0 && stream.sliced(at).count('\0') == stream.size() - at)
                break; // what fills the stream to a whole sector
            require(at + 4 <= stream.size());
            const auto type = numberAt<quint16>(stream, at);
            const auto length = numberAt<quint16>(stream, at + 2);
            require(length <= longestRecord && at + 4 + length <= stream.size());
            record(type, stream.mid(at + 4, length), at);
            at += 4 + length;
        }
        require(m_depth == 0 && m_parts > 1);
        finishTexts();
        for (const quint32 start : m_sheetStarts)
            require(m_partStarts.contains(start));
    }

private:
    void record(quint16 type, const QByteArray& data, qsizetype at)
    {
        if (type == Continued && !m_texts.empty()) {
            m_texts.push_back(data);
            return;
        }
        finishTexts();
        if (type == Beginning) {
            require(data.size() >= 8 && numberAt<quint16>(data, 0) == eightVersion);
            if (m_depth == 0) {
                require((m_parts == 0) == (numberAt<quint16>(data, 2) == globalsKind));
                m_partStarts.insert(at);
                ++m_parts;
                m_range.reset();
                m_worksheet = numberAt<quint16>(data, 2) == worksheetKind;
            }
            ++m_depth;
            return;
        }
        require(m_depth > 0);
        if (type == End) {
            // A worksheet gives its range; the reading library reads another sheet's cells without it.
            require(--m_depth > 0 || !m_worksheet || m_range);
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

    void globalRecord(quint16 type, const QByteArray& data)
    {
        switch (type) {
        case Password:
            // The records after it are enciphered.
            require(false);
            break;
        case CodePage:
        case DateSystem:
            require(data.size() == 2);
            break;
        case SheetEntry:
            require(data.size() >= 8 && numberAt<quint8>(data, 6) > 0);
            requireText(data, 7, numberAt<quint8>(data, 6));
            // The cells of a sheet are found by its name.
            require(m_sheetNames.insert(textAt(data, 7, numberAt<quint8>(data, 6))).second);
            m_sheetStarts.push_back(numberAt<quint32>(data, 0));
            break;
        case NumberFormat:
            require(data.size() >= 5);
            requireText(data, 4, numberAt<quint16>(data, 2));
            break;
        case CellFormat:
            require(data.size() == 20);
            ++m_formats;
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
        const auto fixed = [&](qsizetype size) {
            require(data.size() == size);
            cell(data);
        };
        switch (type) {
        case Dimension: {
            require(data.size() == 14 && !m_range);
            const Range range{numberAt<quint32>(data, 0), numberAt<quint32>(data, 4),
                              numberAt<quint16>(data, 8), numberAt<quint16>(data, 10)};
            require(range.firstRow <= range.lastRow && range.lastRow <= mostRows
                    && range.firstColumn <= range.lastColumn && range.lastColumn <= mostColumns);
            m_range = range;
            break;
        }
        case Row:
            require(data.size() == 16);
            break;
        case Empty:
            fixed(6);
            break;
        case LogicalOrError:
            fixed(8);
            break;
        case ShortNumber:
            fixed(10);
            break;
        case SharedText:
            fixed(10);
            require(numberAt<quint32>(data, 6) < m_sharedTexts.value_or(0));
            break;
        case Number:
            fixed(14);
            break;
        case Text:
        case RichText:
            require(data.size() >= 9);
            requireText(data, 8, numberAt<quint16>(data, 6));
            cell(data);
            break;
        case Formula:
            require(data.size() >= 22 && 22 + numberAt<quint16>(data, 20) <= data.size());
            cell(data);
            break;
        case FormulaText:
            require(data.size() >= 3);
            requireText(data, 2, numberAt<quint16>(data, 0));
            break;
        case CellsOfNumbers:
        case EmptyCells:
            cells(data, type == CellsOfNumbers ? 6 : 2);
            break;
        default:
            break;
        }
    }

    /// A cell lies within the range that its sheet gives, and its format is one of the book's.
    void cell(const QByteArray& data, quint16 column, qsizetype formatAt)
    {
        require(m_range && m_range->holds(numberAt<quint16>(data, 0), column)
                && numberAt<quint16>(data, formatAt) < m_formats);
    }

    void cell(const QByteArray& data) { cell(data, numberAt<quint16>(data, 2), 4); }

    /// Cells of one row side by side, each in `size` bytes that begin with its format.
    void cells(const QByteArray& data, qsizetype size)
    {
        require(data.size() >= 6 + size && (data.size() - 6) % size == 0);
        const auto first = numberAt<quint16>(data, 2);
        const auto last = numberAt<quint16>(data, data.size() - 2);
        require(last >= first && qsizetype(last - first + 1) == (data.size() - 6) / size);
        for (int column = first; column <= last; ++column)
            cell(data, quint16(column), 4 + (column - first) * size);
    }

    void finishTexts()
    {
        if (m_texts.empty())
            return;
        m_sharedTexts = SharedTextReader(std::move(m_texts)).count();
        m_texts.clear();
    }

    int m_depth = 0;
    int m_parts = 0;
    bool m_worksheet = false;
    std::set<qsizetype> m_partStarts;
    std::vector<quint32> m_sheetStarts;
    std::set<QString> m_sheetNames;
    quint32 m_formats = 0;
    std::vector<QByteArray> m_texts;
    std::optional<quint32> m_sharedTexts;
    std::optional<Range> m_range;
};

} // namespace

QByteArray soundXlsStream(const QByteArray& file)
{
    // The reading library takes the first entry so named, of the older format or this one, wherever it lies;
    // the records checked are those that it reads.
    const std::optional<CompoundFile::Listed> workbook = CompoundFile(file).firstListed({"Workbook", "Book"});
    if (workbook && workbook->name == "Book")
        throw Error(
            "Sešit je uložený ve formátu Excel 5.0/95, který program nečte. Uložte ho ve formátu .xlsx "
            "nebo Excel 97–2003 a vyberte ho znovu.");
    require(workbook && workbook->stream);
    RecordCheck().read(*workbook->stream);
    return *workbook->stream;
}

} // namespace zepo
