#pragma once

#include "platform/report/listener.h"
#include "platform/report/pdf_document.h"

#include <span>

/// Pages into files. A failure throws `Error` and leaves a file that was there before as it was.
namespace zepo {

/// Some of a report's pages, at least one.
struct PageRange {
    std::span<const report::Page> pages;
    /// Of the whole report.
    int total = 0;
};

/// The pages numbered `from` to `to` that the report has.
PageRange pageRange(const report::Pages& pages, int from = 1, int to = std::numeric_limits<int>::max());

inline const QStringList imageFormats{"TIF", "BMP", "GIF", "JPG", "PNG", "EMF"};

/// One TIF with all pages, or a file for each page: "name_07.PNG", in a report of one page "name.PNG".
/// `target` is the folder and the name. Returns the path of the first file.
QString writeImages(PageRange range, const QString& target, const QString& format,
                    report::ReportListener& listener);

enum class PdfKind { Text = 1, PageImages = 2 };

void writePdf(PageRange range, const QString& path, PdfKind kind, const report::PdfOptions& options,
              report::ReportListener& listener);

} // namespace zepo
