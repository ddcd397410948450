#pragma once

#include <QBuffer>
#include <QImage>

#include <memory>

struct tiff;

namespace zepo::report {

/// The image as a file of the format "BMP", "GIF", "JPG", "PNG" or "EMF". Throws `Error`.
QByteArray encodeImage(const QImage& image, const QString& format);

/// A TIFF file of many pages, built in memory. Throws `Error`.
class TiffFile {
public:
    TiffFile();

    void addPage(const QImage& image);
    /// Ends the file and gives its content.
    QByteArray finish();

private:
    QBuffer m_buffer;
    std::unique_ptr<tiff, void (*)(tiff*)> m_tiff;
};

} // namespace zepo::report
