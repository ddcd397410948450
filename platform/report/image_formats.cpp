/*
 * Encodes page images as bytes in memory. `encodeImage` has its own writers for GIF and EMF and
 * leaves other formats to Qt, whose BMP output also supplies the bitmap inside the EMF. `TiffFile`
 * stands apart because it collects many pages: libtiff writes through callbacks into a `QBuffer`,
 * the caller adds pages one by one, and `finish` must come last. `require` turns a failed step
 * into an `Error`.
 */
#include "platform/report/image_formats.h"

#include "platform/error.h"

#include <QDataStream>
#include <QHash>

#include <gif_lib.h>
#include <tiffio.h>

namespace zepo::report {

namespace {

void require(bool succeeded, const QString& format)
{
    if (!succeeded)
        throw Error("Obrázek ve formátu " + format + " se nepodařilo vytvořit.");
}

QByteArray encodeWithQt(const QImage& image, const QString& format)
{
    constexpr int jpegQuality = 90;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Quality -1 leaves the choice to Qt's default for the format.
    require(image.save(&buffer, qPrintable(format), format == "JPG" ? jpegQuality : -1), format);
    return buffer.data();
}

/// The 256 commonest colours: a page keeps its paper, inks and fills exactly.
QList<QRgb> paletteOf(const QImage& image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QList<QRgb> colours = counts.keys();
    // Equal counts are ordered by colour value, so the palette does not depend on the order in
    // which the hash lists its keys.
    std::ranges::sort(colours, std::greater(),
                      [&](QRgb colour) { return std::pair(counts[colour], colour); });
    // Cuts a longer list and fills a shorter one with black, since the GIF colour map is declared
    // with 8 bits and needs exactly 256 entries.
    colours.resize(256, qRgb(0, 0, 0));
    return colours;
}

QByteArray encodeGif(const QImage& image)
{
    const QList<QRgb> palette = paletteOf(image);
    // Converting with the same palette makes the pixel indices agree with the colour map built
    // below.
    QImage indexed = image.convertToFormat(QImage::Format_Indexed8, palette);
    std::vector<GifColorType> colours;
    for (const QRgb colour : palette)
        colours.push_back(
            {GifByteType(qRed(colour)), GifByteType(qGreen(colour)), GifByteType(qBlue(colour))});
    // The map only points at the data of `colours`, which must stay alive and unchanged while
    // giflib uses it.
    const ColorMapObject map{int(colours.size()), 8, false, colours.data()};

    QByteArray bytes;
    const auto append = [](GifFileType* gif, const GifByteType* data, int length) {
        static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
        return length;
    };
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, append, &error);
    require(gif != nullptr, "GIF");
    bool written = EGifPutScreenDesc(gif, image.width(), image.height(), 8, 0, &map) == GIF_OK
                   && EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
    // Rows go out one at a time because `QImage` pads each to a multiple of four bytes: a row 5
    // pixels wide occupies 8.
    for (int y = 0; written && y < image.height(); ++y)
        written = EGifPutLine(gif, indexed.scanLine(y), image.width()) == GIF_OK;
    // The file is closed before `written` is tested, so the giflib handle is released even when a
    // line failed.
    require(EGifCloseFile(gif, &error) == GIF_OK && written, "GIF");
    return bytes;
}

/// A metafile of three records: the header, the page's bitmap and the end.
QByteArray encodeEmf(const QImage& image)
{
    constexpr int bmpFileHeader = 14;
    constexpr int bitmapInfo = 40;
    constexpr int headerSize = 88;
    constexpr int bitmapRecordHead = 80;
    constexpr int endSize = 20;
    constexpr int signature = 0x464D4520;
    constexpr int sourceCopy = 0x00CC0020;

    // Without its file header, a BMP starts with the bitmap header that the EMF record expects.
    // The sizes below presume that 40 bytes of it are followed directly by pixels, without a
    // colour table. BMP rows are padded to four bytes, which keeps the record length a multiple of
    // four.
    const QByteArray bitmap = encodeWithQt(image, "BMP").mid(bmpFileHeader);
    const int bitmapSize = int(bitmap.size());
    const int width = image.width();
    const int height = image.height();
    // Pixels divided by dots per metre give metres, and 1e5 turns these into hundredths of a
    // millimetre: 2480 pixels at 11811 per metre give 20997, or 209.97 mm.
    const int width100thMm = qRound(width * 1e5 / image.dotsPerMeterX());
    const int height100thMm = qRound(height * 1e5 / image.dotsPerMeterY());

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // `QDataStream` writes big-endian by default, while a metafile is little-endian.
    out.setByteOrder(QDataStream::LittleEndian);
    const auto put = [&out](std::initializer_list<qint32> words) {
        for (const qint32 word : words)
            out << word;
    };

    // The header's 22 words of four bytes make up `headerSize`; a word added or removed here must
    // change that constant too.
    put({1, headerSize});                     // EMR_HEADER
    put({0, 0, width - 1, height - 1});       // bounds
    put({0, 0, width100thMm, height100thMm}); // frame
    // The third word is the length of the whole file: 88 + 80 + 20 bytes plus the bitmap.
    put({signature, 0x10000, headerSize + bitmapRecordHead + bitmapSize + endSize});
    put({3, 1, 0, 0, 0}); // records, handles; no description, no palette
    put({width, height, qRound(width100thMm / 100.0), qRound(height100thMm / 100.0)}); // reference device

    put({81, bitmapRecordHead + bitmapSize}); // EMR_STRETCHDIBITS
    put({0, 0, width - 1, height - 1});       // bounds
    put({0, 0, 0, 0, width, height});         // target corner, source rectangle
    // Offsets count from the start of this record: the bitmap header lies at 80 and the pixels at
    // 120, with the remaining bytes as their size.
    put({bitmapRecordHead, bitmapInfo, bitmapRecordHead + bitmapInfo, bitmapSize - bitmapInfo});
    put({0, sourceCopy, width, height}); // RGB colours, operation, target size
    out.writeRawData(bitmap.constData(), bitmapSize);

    put({14, endSize, 0, 16, endSize}); // EMR_EOF
    return bytes;
}

QBuffer& bufferOf(thandle_t handle)
{
    return *static_cast<QBuffer*>(handle);
}

toff_t seekTiff(thandle_t handle, toff_t offset, int from)
{
    QBuffer& buffer = bufferOf(handle);
    // `toff_t` is unsigned, so a step backwards arrives as a huge number; the cast to `qint64`
    // below makes it negative again.
    const qint64 start = from == SEEK_SET ? 0 : from == SEEK_CUR ? buffer.pos() : buffer.size();
    return buffer.seek(start + qint64(offset)) ? toff_t(buffer.pos()) : toff_t(-1);
}

TIFF* openTiff(QBuffer& buffer)
{
    // Reading is needed as well as writing, because libtiff goes back to link a new page's
    // directory to the previous one.
    buffer.open(QIODevice::ReadWrite);
    // The close callback does nothing, so the buffer stays open and keeps its content; the two
    // null callbacks leave out memory mapping.
    return TIFFClientOpen(
        "report", "w", &buffer,
        [](thandle_t handle, void* data, tmsize_t size) -> tmsize_t {
            return bufferOf(handle).read(static_cast<char*>(data), size);
        },
        [](thandle_t handle, void* data, tmsize_t size) -> tmsize_t {
            return bufferOf(handle).write(static_cast<const char*>(data), size);
        },
        seekTiff, [](thandle_t) { return 0; },
        [](thandle_t handle) { return toff_t(bufferOf(handle).size()); }, nullptr, nullptr);
}

} // namespace

QByteArray encodeImage(const QImage& image, const QString& format)
{
    if (format == "GIF")
        return encodeGif(image);
    if (format == "EMF")
        return encodeEmf(image);
    return encodeWithQt(image, format);
}

// `m_buffer` is declared before `m_tiff`, so it exists when libtiff opens on it and outlives
// `TIFFClose`, which may still write to it.
TiffFile::TiffFile() : m_tiff(openTiff(m_buffer), TIFFClose)
{
    require(m_tiff != nullptr, "TIF");
}

void TiffFile::addPage(const QImage& image)
{
    // Three bytes per pixel in the order red, green, blue are what the sample tags below promise.
    QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    TIFF* file = m_tiff.get();
    TIFFSetField(file, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    TIFFSetField(file, TIFFTAG_IMAGEWIDTH, rgb.width());
    TIFFSetField(file, TIFFTAG_IMAGELENGTH, rgb.height());
    TIFFSetField(file, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(file, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(file, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(file, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(file, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(file, TIFFTAG_ROWSPERSTRIP, 64);
    TIFFSetField(file, TIFFTAG_RESOLUTIONUNIT, RESUNIT_CENTIMETER);
    // Dots per metre become dots per centimetre: 11811 gives 118.11.
    TIFFSetField(file, TIFFTAG_XRESOLUTION, image.dotsPerMeterX() / 100.0);
    TIFFSetField(file, TIFFTAG_YRESOLUTION, image.dotsPerMeterY() / 100.0);
    // Rows must be written from the top down, as libtiff cannot write compressed lines in
    // arbitrary order.
    for (int y = 0; y < rgb.height(); ++y)
        require(TIFFWriteScanline(file, rgb.scanLine(y), y, 0) == 1, "TIF");
    // Ends this page's directory; the tags set by the next call belong to a new page.
    require(TIFFWriteDirectory(file) == 1, "TIF");
}

QByteArray TiffFile::finish()
{
    // Closing flushes what libtiff still holds, so the buffer is complete only after this. No page
    // can be added afterwards, since `m_tiff` is now null.
    m_tiff.reset();
    return m_buffer.data();
}

} // namespace zepo::report
