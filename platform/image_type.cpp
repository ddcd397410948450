#include "platform/image_type.h"

#include <QBuffer>
#include <QImageReader>

namespace zepo {
namespace {

constexpr uchar markerStart = 0xFF;
constexpr uchar startOfScan = 0xDA;
constexpr uchar endOfImage = 0xD9;

/// A marker without a length after it: a restart marker, or one that only takes up room.
bool standsAlone(uchar marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

} // namespace

int jpegScans(const QByteArray& file)
{
    const auto byte = [&](qsizetype at) { return uchar(file[at]); };
    int scans = 0;
    for (qsizetype at = 0; at + 1 < file.size();) {
        // Between the markers lie the coded data of a scan, in which a 0xFF byte is followed by 0.
        if (byte(at) != markerStart || byte(at + 1) == 0 || byte(at + 1) == markerStart) {
            ++at;
            continue;
        }
        const uchar marker = byte(at + 1);
        if (marker == endOfImage)
            break;
        if (standsAlone(marker)) {
            at += 2;
            continue;
        }
        if (marker == startOfScan)
            ++scans;
        if (at + 3 >= file.size())
            break;
        // The length counts its own two bytes and what follows, so a segment never takes less than them.
        at += 2 + std::max(2, byte(at + 2) << 8 | byte(at + 3));
    }
    return scans;
}

QImage readPicture(const QByteArray& file, const char* format)
{
    // Only a file that begins with the JPEG's first marker is read as one.
    if (file.startsWith("\xFF\xD8") && jpegScans(file) > mostJpegScans)
        return {};
    QBuffer buffer;
    buffer.setData(file);
    return QImageReader(&buffer, format).read();
}

} // namespace zepo
