#include "platform/compound_file.h"

#include "platform/little_endian.h"

namespace zepo {
namespace {

// Places in the header and in a directory entry.
constexpr int sectorShiftAt = 30, directoryAt = 48, smallLimitAt = 56, smallTableAt = 60, moreTableAt = 68,
              tableSectorsAt = 76, headerSize = 512;
constexpr int nameBytesAt = 64, startAt = 116, sizeAt = 120, entrySize = 128;
constexpr int smallSectorSize = 64;

/// Bytes in sectors, and the table that gives the sector after each. A negative number ends a chain.
struct Sectors {
    QByteArray bytes;
    qsizetype size;
    QByteArray table;

    QByteArray at(qint32 sector) const { return sector < 0 ? QByteArray() : bytes.mid(sector * size, size); }

    QByteArray chain(qint32 sector) const
    {
        QByteArray content;
        // Counting the sectors ends a chain that runs in a circle.
        for (qsizetype left = bytes.size() / size + 1; sector >= 0 && left > 0; --left) {
            content += at(sector);
            sector = numberAt<qint32>(table, qsizetype(sector) * 4);
        }
        return content;
    }
};

Sectors sectorsOf(const QByteArray& file)
{
    const qsizetype size = numberAt<quint16>(file, sectorShiftAt) == 12 ? 4096 : 512;
    Sectors sectors{file.mid(size), size, {}};

    QByteArray tableSectors = file.mid(tableSectorsAt, headerSize - tableSectorsAt);
    qint32 more = numberAt<qint32>(file, moreTableAt);
    for (qsizetype left = file.size() / size; more >= 0 && left > 0; --left) {
        tableSectors += sectors.at(more).left(size - 4);
        more = numberAt<qint32>(sectors.at(more), size - 4);
    }
    for (qsizetype at = 0; at < tableSectors.size() && sectors.table.size() < file.size(); at += 4)
        sectors.table += sectors.at(numberAt<qint32>(tableSectors, at));
    return sectors;
}

} // namespace

QByteArray compoundStream(const QByteArray& file, const QString& name)
{
    if (!file.startsWith("\xD0\xCF\x11\xE0"))
        return {};
    const Sectors sectors = sectorsOf(file);
    const QByteArray directory = sectors.chain(numberAt<qint32>(file, directoryAt));
    for (qsizetype entry = 0; entry < directory.size(); entry += entrySize) {
        const int length =
            std::min<int>(numberAt<quint16>(directory, entry + nameBytesAt), nameBytesAt) / 2 - 1;
        if (utf16At(directory, entry, length).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const auto start = numberAt<qint32>(directory, entry + startAt);
        const auto size = numberAt<quint32>(directory, entry + sizeAt);
        if (size >= numberAt<quint32>(file, smallLimitAt))
            return sectors.chain(start).left(size);
        // Small streams lie in small sectors inside the stream of the first entry.
        const Sectors small{sectors.chain(numberAt<qint32>(directory, startAt)), smallSectorSize,
                            sectors.chain(numberAt<qint32>(file, smallTableAt))};
        return small.chain(start).left(size);
    }
    return {};
}

} // namespace zepo
