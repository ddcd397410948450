#pragma once

#include "report/file_output.h"

class QPrinter;

namespace zepo {

struct InstalledPrinter {
    /// "server - name" for the network printer \\server\name.
    QString displayName;
    QString name;
    QString port;
    QString driver;
    QString comment;
    QString location;
};

QString printerDisplayName(QString systemName);
/// The system's default printer first.
std::vector<InstalledPrinter> nactitiskarny();

/// Sets the paper and its orientation to those of the page.
void setPaper(QPrinter& printer, const report::Page& page);
/// With the printer's number of copies; in black and white when it is set to grey scale. Throws `Error`.
void printPages(PageRange range, QPrinter& printer, report::ReportListener& listener);

} // namespace zepo
