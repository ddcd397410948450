/*
 * Writes a range of report pages as image files or as one PDF and reports each page to the
 * listener on the way. pageRange() cuts the range and forEachPage() drives both writers. The total
 * carried along is that of the whole report, so file numbers do not change with the range chosen.
 */
#include "report/file_output.h"

#include "platform/files.h"
#include "platform/report/image_formats.h"
#include "platform/report/page_painter.h"

namespace zepo {

namespace {

void forEachPage(PageRange range, report::ReportListener& listener,
                 const std::function<void(const report::Page&)>& output)
{
    for (const report::Page& page : range.pages) {
        listener.doStatus("Ukládám: ", page.number, range.total);
        output(page);
    }
}

// Numbers are padded to the width of the total, so the files sort by page. The format must be in
// upper case for "TIF" to be recognised.
QString pageFile(const QString& target, const QString& format, int page, int total)
{
    const QString number = QString::number(page).rightJustified(QString::number(total).size(), '0');
    return target + (total > 1 && format != "TIF" ? '_' + number : QString()) + '.' + format;
}

} // namespace

PageRange pageRange(const report::Pages& pages, int from, int to)
{
    const int total = int(pages.size());
    // Of 10 pages, from 3 and to 5 give offset 2 and length 3, while from 12 gives an empty range.
    const int first = std::clamp(from - 1, 0, total);
    return {std::span(pages).subspan(first, std::clamp(to, first, total) - first), total};
}

QString writeImages(PageRange range, const QString& target, const QString& format,
                    report::ReportListener& listener)
{
    // front() requires a range with at least one page.
    QString first = pageFile(target, format, range.pages.front().number, range.total);
    if (format == "TIF") {
        report::TiffFile file;
        forEachPage(range, listener, [&](const report::Page& page) { file.addPage(pageImage(page)); });
        // Written only once all pages are in, whereas the other formats write a file after each
        // page.
        writeFile(first, file.finish());
    } else {
        forEachPage(range, listener, [&](const report::Page& page) {
            writeFile(pageFile(target, format, page.number, range.total),
                      report::encodeImage(pageImage(page), format));
        });
    }
    return first;
}

void writePdf(PageRange range, const QString& path, PdfKind kind, const report::PdfOptions& options,
              report::ReportListener& listener)
{
    report::PdfDocument document(options);
    forEachPage(range, listener, [&](const report::Page& page) {
        kind == PdfKind::Text ? document.addPage(page) : document.addPageAsImage(page);
    });
    // Nothing touches the target until every page has been added.
    writeFile(path, document.finish());
}

} // namespace zepo
