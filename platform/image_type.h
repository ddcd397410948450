#pragma once

#include <QImage>
#include <QString>

namespace zepo {

/// "BMP", "GIF" or "JPG" by a picture file's first bytes; empty for anything else.
inline QString imageext(const QByteArray& picture)
{
    if (picture.startsWith("BM"))
        return "BMP";
    if (picture.startsWith("GI"))
        return "GIF";
    return picture.startsWith("\xFF\xD8") ? "JPG" : "";
}

/// The most scans that a JPEG file may have. An encoder writes one, or about ten for a progressive file;
/// each further scan is another pass over the whole picture, so a small file of thousands of them takes
/// minutes to show.
inline constexpr int mostJpegScans = 100;

/// The scans of a JPEG file, counted by its markers and not decoded.
int jpegScans(const QByteArray& file);

/// The picture of a file that Qt can read, found by its content or read as `format` ("jpg"). Null for
/// one that cannot be read, and for a JPEG of more than `mostJpegScans` scans.
QImage readPicture(const QByteArray& file, const char* format = nullptr);

} // namespace zepo
