#include "platform/compound_file.h"

#include "platform/little_endian.h"
#include "platform/workbook_formats.h"

#include <algorithm>

namespace zepo {
namespace {

// Places in the header.
constexpr int byteOrderAt = 28, sectorShiftAt = 30, smallShiftAt = 32, tableCountAt = 44, directoryAt = 48,
              smallLimitAt = 56, smallTableAt = 60, smallTableCountAt = 64, moreTableAt = 68,
              moreTableCountAt = 72, tableSectorsAt = 76, headerSize = 512;
// Places in a directory entry.
constexpr int nameBytesAt = 64, typeAt = 66, leftAt = 68, rightAt = 72, childAt = 76, startAt = 116,
              sizeAt = 120, entrySize = 128;
constexpr int smallSectorSize = 64;
constexpr quint32 smallLimit = 4096;
constexpr quint32 endOfChain = 0xFFFFFFFE, noEntry = 0xFFFFFFFF;

enum EntryType : quint8 { Unused = 0, Storage = 1, StreamEntry = 2, Root = 5 };

void require(bool sound)
{
    requireSoundWorkbook(sound);
}

/// Sectors of one size, and the table that gives the sector after each. Every sector may belong to one chain
/// only.
class Sectors {
public:
    /// A last sector that the file holds in part is read as if it ended in zeros, as a spreadsheet reads it:
    /// programs that write workbooks leave out what their last stream does not fill.
    Sectors(QByteArray bytes, qsizetype size) : m_bytes(std::move(bytes)), m_size(size)
    {
        if (const qsizetype part = m_bytes.size() % size; part > 0)
            m_bytes.append(size - part, '\0');
        m_used.assign(std::size_t(m_bytes.size() / size), false);
    }

    void setTable(std::vector<quint32> next)
    {
        next.resize(std::min(next.size(), m_used.size()));
        m_next = std::move(next);
    }

    /// Claims a sector for the chain being read.
    QByteArray take(quint32 sector)
    {
        require(sector < m_used.size() && !m_used[sector]);
        m_used[sector] = true;
        return m_bytes.mid(qsizetype(sector) * m_size, m_size);
    }

    /// The bytes of the chain that begins there: `length` bytes exactly, from as many of its sectors as they
    /// take, or every sector to the end of the chain when no length is given. The sectors after those that
    /// the length takes are no part of the stream, and are not claimed for it. With `orShorter`, a chain that
    /// ends before the length gives what it holds.
    QByteArray chain(quint32 sector, std::optional<qsizetype> length, bool orShorter = false)
    {
        QByteArray content;
        for (; !length || content.size() < *length; sector = m_next[sector]) {
            if ((!length || orShorter) && sector == endOfChain)
                break;
            require(sector < m_next.size());
            content += take(sector);
        }
        return length ? content.left(*length) : content;
    }

    /// Whether the chain that begins there holds `length` bytes in sectors that there are, whether or not
    /// they are sound otherwise; nothing is claimed.
    bool holds(quint32 sector, qsizetype length) const
    {
        for (qsizetype held = 0; held < length; held += m_size, sector = m_next[sector]) {
            if (sector >= m_next.size())
                return false;
        }
        return true;
    }

private:
    QByteArray m_bytes;
    qsizetype m_size;
    std::vector<bool> m_used;
    std::vector<quint32> m_next;
};

std::vector<quint32> numbersOf(const QByteArray& bytes)
{
    std::vector<quint32> numbers;
    for (qsizetype at = 0; at + 4 <= bytes.size(); at += 4)
        numbers.push_back(numberAt<quint32>(bytes, at));
    return numbers;
}

/// The sector table, from the sectors that the header and the chain of further table sectors name.
void readTable(const QByteArray& file, Sectors& sectors, qsizetype size)
{
    const auto count = numberAt<quint32>(file, tableCountAt);
    std::vector<quint32> named = numbersOf(file.mid(tableSectorsAt, headerSize - tableSectorsAt));
    quint32 more = numberAt<quint32>(file, moreTableAt);
    for (auto left = numberAt<quint32>(file, moreTableCountAt); left > 0; --left) {
        std::vector<quint32> numbers = numbersOf(sectors.take(more));
        more = numbers.back();
        numbers.pop_back();
        named.insert(named.end(), numbers.begin(), numbers.end());
    }
    require(count >= 1 && count <= named.size());
    QByteArray table;
    for (quint32 index = 0; index < count; ++index)
        table += sectors.take(named[index]);
    require(table.size() == qsizetype(count) * size);
    sectors.setTable(numbersOf(table));
}

struct Entry {
    QString name;
    quint8 type;
    quint32 left, right, child, start, size;
};

std::vector<Entry> entriesOf(const QByteArray& directory, bool wideSizes)
{
    std::vector<Entry> entries;
    for (qsizetype at = 0; at + entrySize <= directory.size(); at += entrySize) {
        const QByteArray entry = directory.mid(at, entrySize);
        const auto type = numberAt<quint8>(entry, typeAt);
        const auto nameBytes = numberAt<quint16>(entry, nameBytesAt);
        require(type == Unused || type == Storage || type == StreamEntry || type == Root);
        require(type == Unused || (nameBytes >= 2 && nameBytes <= 64 && nameBytes % 2 == 0));
        require(!wideSizes || type == Unused || numberAt<quint32>(entry, sizeAt + 4) == 0);
        entries.push_back({utf16At(entry, 0, type == Unused ? 0 : nameBytes / 2 - 1), type,
                           numberAt<quint32>(entry, leftAt), numberAt<quint32>(entry, rightAt),
                           numberAt<quint32>(entry, childAt), numberAt<quint32>(entry, startAt),
                           numberAt<quint32>(entry, sizeAt)});
    }
    require(!entries.empty() && entries[0].type == Root);
    return entries;
}

/// The entries directly below the root. Every entry of the tree is reached once, and only used ones.
std::vector<quint32> topOf(const std::vector<Entry>& entries)
{
    std::vector<bool> reached(entries.size(), false);
    std::vector<quint32> top;
    // Each entry waits with whether it lies directly below the root.
    std::vector<std::pair<quint32, bool>> waiting{{entries[0].child, true}};
    while (!waiting.empty()) {
        const auto [index, atTop] = waiting.back();
        waiting.pop_back();
        if (index == noEntry)
            continue;
        require(index > 0 && index < entries.size() && !reached[index] && entries[index].type != Unused
                && entries[index].type != Root);
        reached[index] = true;
        if (atTop)
            top.push_back(index);
        waiting.push_back({entries[index].left, atTop});
        waiting.push_back({entries[index].right, atTop});
        if (entries[index].type == Storage)
            waiting.push_back({entries[index].child, false});
    }
    return top;
}

} // namespace

CompoundFile::CompoundFile(const QByteArray& file)
{
    require(file.startsWith(compoundSignature()) && numberAt<quint16>(file, byteOrderAt) == 0xFFFE);
    const auto shift = numberAt<quint16>(file, sectorShiftAt);
    require((shift == 9 || shift == 12) && numberAt<quint16>(file, smallShiftAt) == 6
            && numberAt<quint32>(file, smallLimitAt) == smallLimit);
    const qsizetype size = qsizetype(1) << shift;
    // The header fills the first sector; a piece of a sector at the end belongs to none.
    Sectors sectors(file.mid(size), size);
    readTable(file, sectors, size);

    const std::vector<Entry> entries =
        entriesOf(sectors.chain(numberAt<quint32>(file, directoryAt), {}), shift == 12);
    const std::vector<quint32> top = topOf(entries);

    // Small streams lie in small sectors inside the stream of the root, with a table of their own, which is
    // read only when a stream lies there.
    const Entry& root = entries[0];
    const bool hasSmall = std::ranges::any_of(top, [&](quint32 index) {
        return entries[index].type == StreamEntry && entries[index].size > 0
               && entries[index].size < smallLimit;
    });
    // Some programs give the root a size larger than its chain: a small stream that lies past the chain
    // cannot be read, and refuses the file only where it is read. So does any stream whose chain does not
    // reach its size: of the streams, only the workbook's carries cells.
    Sectors small(hasSmall ? sectors.chain(root.start, root.size, true) : QByteArray(), smallSectorSize);
    if (hasSmall) {
        const auto smallTableSectors = numberAt<quint32>(file, smallTableCountAt);
        const QByteArray smallTable = sectors.chain(numberAt<quint32>(file, smallTableAt), {});
        require(smallTable.size() == qsizetype(smallTableSectors) * size);
        small.setTable(numbersOf(smallTable));
    }

    for (const quint32 index : top) {
        const Entry& entry = entries[index];
        if (entry.type != StreamEntry)
            continue;
        const bool isSmall = entry.size < smallLimit;
        std::optional<QByteArray> content;
        Sectors& holding = isSmall ? small : sectors;
        if (holding.holds(entry.start, entry.size))
            content = holding.chain(entry.start, entry.size);
        require(m_streams.emplace(entry.name.toCaseFolded(), std::move(content)).second);
    }
}

std::optional<QByteArray> CompoundFile::stream(const QString& name) const
{
    const auto found = m_streams.find(name.toCaseFolded());
    if (found == m_streams.end())
        return std::nullopt;
    requireSoundWorkbook(found->second.has_value());
    return found->second;
}

QByteArray compoundSignature()
{
    return QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
}

QByteArray compoundStream(const QByteArray& file, const QString& name)
{
    return CompoundFile(file).stream(name).value_or(QByteArray());
}

} // namespace zepo
