#pragma once

#include "platform/report/page.h"

#include <QHash>

#include <hpdf.h>
#include <memory>

namespace zepo::report {

struct PdfOptions {
    QString author;
    QString title;
    QString subject;
    QString keywords;
    QString creator;
    bool embedFonts = false;
};

/// A PDF built in memory, with its texts in code page 1250. When the document, a page or the result cannot
/// be made it throws `Error`; an item that cannot be drawn is left out.
class PdfDocument {
public:
    explicit PdfDocument(const PdfOptions& options);

    /// Texts stay texts and shapes stay paths.
    void addPage(const Page& page);
    /// The page as one JPEG picture.
    void addPageAsImage(const Page& page);
    QByteArray finish();

private:
    void writepdfinformation(const PdfOptions& options);
    void addblankpage(QSizeF size);
    HPDF_Font searchfont(const Font& font);
    void draw(const QRectF& frame, const Text& text);
    void draw(const QRectF& frame, const Shape& shape);
    void draw(const QRectF& frame, const QImage& picture);
    void trace(const QPainterPath& path);
    void recover();
    void require(bool succeeded) const;

    std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, void (*)(HPDF_Doc)> m_pdf;
    bool m_embedFonts;
    HPDF_Page m_page = nullptr;
    double m_pageHeight = 0;
    QHash<QString, HPDF_Font> m_fonts;
    QHash<QByteArray, HPDF_Image> m_pictures;
};

} // namespace zepo::report
