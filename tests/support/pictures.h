#pragma once

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace zepo {

/// A small red JPEG, in one scan or, `progressive`, in the ten scans of the usual progression.
inline QByteArray jpegFile(bool progressive = false)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.write(picture);
    return file;
}

/// The progressive JPEG with its last scan repeated `repeats` times more: a file that a decoder passes over
/// once for each scan, so a small one can take minutes to show.
inline QByteArray jpegOfManyScans(int repeats)
{
    const QByteArray file = jpegFile(true);
    const qsizetype lastScan = file.lastIndexOf("\xFF\xDA");
    const qsizetype end = file.size() - 2; // the end marker
    return file.left(end) + file.mid(lastScan, end - lastScan).repeated(repeats) + file.mid(end);
}

} // namespace zepo
