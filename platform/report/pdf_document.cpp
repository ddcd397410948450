/*
 * Builds a PDF in memory with libharu. The constructor sets up the document, each added page
 * becomes the m_page that the drawing methods write to, and `finish` saves the result and reads it
 * back as bytes. Pages measure from the top and PDF from the bottom, so y values are subtracted
 * from m_pageHeight. The library holds on to an error until it is reset: `require` turns failure
 * into an exception, while `recover` clears it after an item so that the rest can be drawn.
 */
#include "platform/report/pdf_document.h"

#include "platform/error.h"
#include "platform/report/image_formats.h"
#include "platform/report/page_painter.h"
#include "platform/text.h"

#include <QCryptographicHash>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace zepo::report {

namespace {

constexpr auto codePage = "CP1250";

const QStringList standardFonts{"Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
                                "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
                                "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
                                "Symbol",      "ZapfDingbats"};

const HPDF_BYTE* bytesOf(const QByteArray& data)
{
    return reinterpret_cast<const HPDF_BYTE*>(data.constData());
}

/// Red, green and blue of every pixel, over white and with no padding between the lines.
QByteArray pixelsOf(const QImage& picture)
{
    QImage flat(picture.size(), QImage::Format_RGB888);
    // The raw RGB for the PDF has no alpha, so transparent pixels need white beneath them.
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(flat.rect(), picture);
    QByteArray pixels;
    // QImage pads its lines to a multiple of 4 bytes: 5 pixels are 15 bytes in a line of 16, and
    // just the 15 are taken.
    for (int y = 0; y < flat.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(flat.constScanLine(y)), qsizetype(flat.width()) * 3);
    return pixels;
}

QPainterPath outlineOf(const Text& text, QPointF start)
{
    QPainterPath letters;
    letters.addText(QPointF(), text.font.drawingFont(), text.text);
    const double scale = text.font.drawingScale();
    // The transformation written last acts first: the letters are scaled, turned about the start
    // of their baseline, then moved to `start`.
    return QTransform()
        .translate(start.x(), start.y())
        .rotate(text.rotation)
        .scale(scale, scale)
        .map(letters);
}

} // namespace

PdfDocument::PdfDocument(const PdfOptions& options)
    : m_pdf(HPDF_New(nullptr, nullptr), HPDF_Free), m_embedFonts(options.embedFonts)
{
    require(m_pdf != nullptr);
    HPDF_SetCompressionMode(m_pdf.get(), HPDF_COMP_ALL);
    HPDF_SetPageMode(m_pdf.get(), HPDF_PAGE_MODE_USE_OUTLINE);
    writepdfinformation(options);
    require(HPDF_GetError(m_pdf.get()) == HPDF_OK);
}

void PdfDocument::require(bool succeeded) const
{
    if (!succeeded)
        throw Error("Dokument PDF se nepodařilo vytvořit.", m_pdf ? int(HPDF_GetError(m_pdf.get())) : 0);
}

void PdfDocument::writepdfinformation(const PdfOptions& options)
{
    // The info texts are stored in the current encoder, so it is chosen before the first of them
    // is set.
    HPDF_SetCurrentEncoder(m_pdf.get(), codePage);
    for (const auto& [entry, text] : {std::pair(HPDF_INFO_AUTHOR, options.author),
                                      {HPDF_INFO_TITLE, options.title},
                                      {HPDF_INFO_SUBJECT, options.subject},
                                      {HPDF_INFO_KEYWORDS, options.keywords},
                                      {HPDF_INFO_CREATOR, options.creator}}) {
        if (!text.isEmpty())
            HPDF_SetInfoAttr(m_pdf.get(), entry, toCp1250(text));
    }
}

void PdfDocument::addblankpage(QSizeF size)
{
    m_page = HPDF_AddPage(m_pdf.get());
    require(m_page && HPDF_Page_SetWidth(m_page, size.width()) == HPDF_OK
            && HPDF_Page_SetHeight(m_page, size.height()) == HPDF_OK);
    m_pageHeight = size.height();
}

void PdfDocument::addPage(const Page& page)
{
    addblankpage(page.size);
    for (const Item& item : page.items) {
        std::visit([&](const auto& content) { draw(item.frame, content); }, item.content);
        recover();
    }
}

void PdfDocument::addPageAsImage(const Page& page)
{
    addblankpage(page.size);
    const QByteArray jpeg = encodeImage(pageImage(page), "JPG");
    const HPDF_Image image = HPDF_LoadJpegImageFromMem(m_pdf.get(), bytesOf(jpeg), jpeg.size());
    require(image
            && HPDF_Page_DrawImage(m_page, image, 0, 0, page.size.width(), page.size.height()) == HPDF_OK);
}

QByteArray PdfDocument::finish()
{
    require(HPDF_SaveToStream(m_pdf.get()) == HPDF_OK);
    HPDF_UINT32 size = HPDF_GetStreamSize(m_pdf.get());
    QByteArray content(size, 0);
    // Reading goes on from the stream's position, so it is rewound first. The read then sets
    // `size` to the bytes it delivered, which must match what was announced.
    HPDF_ResetStream(m_pdf.get());
    HPDF_ReadFromStream(m_pdf.get(), reinterpret_cast<HPDF_BYTE*>(content.data()), &size);
    require(size > 0 && size == content.size());
    return content;
}

/// Closes whatever a failed item left open.
void PdfDocument::recover()
{
    if (HPDF_GetError(m_pdf.get()) == HPDF_OK)
        return;
    HPDF_ResetError(m_pdf.get());
    // A new text or path cannot begin while another is open, so the open one is ended; an
    // unfinished path is dropped unpainted.
    if (HPDF_Page_GetGMode(m_page) == HPDF_GMODE_TEXT_OBJECT)
        HPDF_Page_EndText(m_page);
    else if (HPDF_Page_GetGMode(m_page) == HPDF_GMODE_PATH_OBJECT)
        HPDF_Page_EndPath(m_page);
}

HPDF_Font PdfDocument::searchfont(const Font& font)
{
    const QString key = font.face + (font.bold ? " Bold" : "") + (font.italic ? " Italic" : "");
    HPDF_Font& found = m_fonts[key];
    if (found)
        return found;
    QByteArray name = key.toLatin1();
    if (!standardFonts.contains(key)) {
        name = HPDF_LoadTTFontFromFile(m_pdf.get(), QFile::encodeName(font.file()), m_embedFonts);
        // A font file that cannot be loaded leaves `name` empty. Its error is cleared so that
        // Times-Roman can be fetched instead.
        HPDF_ResetError(m_pdf.get());
    }
    return found = HPDF_GetFont(m_pdf.get(), name.isEmpty() ? "Times-Roman" : name.constData(), codePage);
}

void PdfDocument::draw(const QRectF& frame, const Text& text)
{
    const QPointF start = frame.topLeft() + text.origin;
    HPDF_Page_SetRGBFill(m_page, text.colour.redF(), text.colour.greenF(), text.colour.blueF());
    const QByteArray encoded = toCp1250(text.text);
    // One letter lost in the round trip turns the whole text into filled outlines; the colour set
    // above serves both ways.
    if (fromCp1250(encoded) != text.text) {
        // A foreign name must not lose the letters that the code page lacks.
        trace(outlineOf(text, start));
        HPDF_Page_Fill(m_page);
        return;
    }
    // Rotation runs clockwise on the page and PDF angles the other way: 90 gives the matrix 0, -1,
    // 1, 0, and the text runs downwards.
    const double angle = qDegreesToRadians(-text.rotation);
    const HPDF_Font font = searchfont(text.font);
    HPDF_Page_BeginText(m_page);
    HPDF_Page_SetFontAndSize(m_page, font, text.font.size);
    HPDF_Page_SetTextMatrix(m_page, qCos(angle), qSin(angle), -qSin(angle), qCos(angle), start.x(),
                            m_pageHeight - start.y());
    HPDF_Page_ShowText(m_page, encoded);
    HPDF_Page_EndText(m_page);
}

void PdfDocument::draw(const QRectF& frame, const Shape& shape)
{
    const bool stroked = shape.pen.pattern != Pen::Pattern::None;
    if (stroked) {
        const QList<double> dashes = shape.pen.dashes();
        const std::vector<HPDF_UINT16> lengths(dashes.begin(), dashes.end());
        const QColor& colour = shape.pen.colour;
        // These settings last until changed, so a shape that did not set its dashes would inherit
        // those of the one before. PDF accepts none of them once a path has begun.
        HPDF_Page_SetDash(m_page, lengths.data(), lengths.size(), 0);
        HPDF_Page_SetLineWidth(m_page, shape.pen.width);
        HPDF_Page_SetRGBStroke(m_page, colour.redF(), colour.greenF(), colour.blueF());
    }
    if (shape.fill.isValid())
        HPDF_Page_SetRGBFill(m_page, shape.fill.redF(), shape.fill.greenF(), shape.fill.blueF());
    trace(shape.path(frame));
    // A frame without width or height is a plain line, which stays open.
    if (!frame.isEmpty())
        HPDF_Page_ClosePath(m_page);
    // With neither fill nor pen the path is still ended, or the page would stay in path mode.
    if (shape.fill.isValid())
        stroked ? HPDF_Page_FillStroke(m_page) : HPDF_Page_Fill(m_page);
    else
        stroked ? HPDF_Page_Stroke(m_page) : HPDF_Page_EndPath(m_page);
}

void PdfDocument::draw(const QRectF& frame, const QImage& picture)
{
    // A logo that heads a hundred invoices is stored once.
    const QByteArray pixels = pixelsOf(picture);
    // The width keeps apart pictures with equal bytes: white ones of 100 by 50 and of 50 by 100
    // are both the same 15000 bytes.
    HPDF_Image& image = m_pictures[QCryptographicHash::hash(pixels, QCryptographicHash::Sha1)
                                   + QByteArray::number(picture.width())];
    if (!image)
        image = HPDF_LoadRawImageFromMem(m_pdf.get(), bytesOf(pixels), picture.width(), picture.height(),
                                         HPDF_CS_DEVICE_RGB, 8);
    // PDF places a picture by its lower left corner: on a page 842 high, a frame from 40 to 100 is
    // drawn at 742.
    if (image)
        HPDF_Page_DrawImage(m_page, image, frame.left(), m_pageHeight - frame.bottom(), frame.width(),
                            frame.height());
}

void PdfDocument::trace(const QPainterPath& path)
{
    const auto x = [&](int i) { return path.elementAt(i).x; };
    const auto y = [&](int i) { return m_pageHeight - path.elementAt(i).y; };
    for (int i = 0; i < path.elementCount(); ++i) {
        // A curve is three elements in QPainterPath, and only the first is marked as its start.
        // That one reads the two after it, which then match no branch and are passed over.
        if (path.elementAt(i).isMoveTo())
            HPDF_Page_MoveTo(m_page, x(i), y(i));
        else if (path.elementAt(i).isLineTo())
            HPDF_Page_LineTo(m_page, x(i), y(i));
        else if (path.elementAt(i).isCurveTo())
            HPDF_Page_CurveTo(m_page, x(i), y(i), x(i + 1), y(i + 1), x(i + 2), y(i + 2));
    }
}

} // namespace zepo::report
