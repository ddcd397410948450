/*
 * Lists the installed printers and sends laid-out pages to one of them. Printing asks the queue
 * first, paints page after page through one QPainter, and asks about the job after the painter has
 * ended. A refusal at any of these points becomes an Error. The caller sets paper, copies and
 * colour mode on the QPrinter beforehand.
 */
#include "report/printer_output.h"

#include "platform/error.h"
#include "platform/print_queue.h"
#include "platform/report/page_painter.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace zepo {

QString printerDisplayName(QString systemName)
{
    // The two leading backslashes go first, or the replacement below would turn them into
    // separators too. A local name without backslashes comes back unchanged.
    if (systemName.startsWith("\\\\"))
        systemName.remove(0, 2);
    return systemName.replace('\\', " - ");
}

std::vector<InstalledPrinter> nactitiskarny()
{
    std::vector<InstalledPrinter> printers;
    // The system's default printer comes first, so that it is the one chosen until the user chooses another.
    QList<QPrinterInfo> installed = QPrinterInfo::availablePrinters();
    const QString standard = QPrinterInfo::defaultPrinterName();
    // Only the default printer moves; the stable partition keeps the others in the order in which
    // the system lists them.
    std::ranges::stable_partition(
        installed, [&](const QPrinterInfo& printer) { return printer.printerName() == standard; });
    for (const QPrinterInfo& printer : installed) {
        // Qt does not tell the port, only whether it is on this computer.
        printers.push_back({printerDisplayName(printer.printerName()), printer.printerName(),
                            printer.isRemote() ? "síťový" : "místní", printer.makeAndModel(),
                            printer.description(), printer.location()});
    }
    return printers;
}

void setPaper(QPrinter& printer, const report::Page& page)
{
    const bool landscape = page.size.width() > page.size.height();
    printer.setFullPage(true);
    // A QPageSize is given upright and the orientation turns it. A page of 842 × 595 points is
    // passed as 595 × 842 with Landscape; a square one counts as portrait.
    printer.setPageSize(QPageSize(landscape ? page.size.transposed() : page.size, QPageSize::Point));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void printPages(PageRange range, QPrinter& printer, report::ReportListener& listener)
{
    const auto require = [](bool succeeded) {
        if (!succeeded)
            throw Error("Tiskárna tiskovou úlohu nepřijala.");
    };
    // A file needs no spooler, and the spooler's answer to the job is read as soon as it is given.
    const bool spooled =
        printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty();
    if (spooled) {
        if (const QString refusal = queueRefusal(printer.printerName()); !refusal.isEmpty())
            throw Error(refusal);
    }
    QPainter painter;
    require(painter.begin(&printer));
    // Pages are measured in points, 72 to an inch. At 600 dpi the factor is about 8.33, so that 72
    // points cover 600 device units.
    painter.scale(printer.logicalDpiX() / 72.0, printer.logicalDpiY() / 72.0);

    bool first = true;
    // A printer that makes copies itself gets the pages once. For the others the whole range is
    // repeated, so two copies of pages 1 to 3 come out as 1, 2, 3, 1, 2, 3.
    for (int copy = printer.supportsMultipleCopies() ? 1 : printer.copyCount(); copy > 0; --copy) {
        // Taken by value, because makeBlackAndWhite changes the page and the range shows the
        // caller's own pages.
        for (report::Page page : range.pages) {
            listener.doStatus("Tisknu: ", page.number, range.total);
            // begin() has already opened the first sheet. newPage() is therefore skipped once for
            // the whole job and not once per copy, or copies would run on into each other.
            require(std::exchange(first, false) || printer.newPage());
            if (printer.colorMode() == QPrinter::GrayScale)
                makeBlackAndWhite(page);
            paintPage(painter, page);
        }
    }
    // The painter must end before the job can be judged, as ending it completes the output.
    require(painter.end() && printer.printerState() != QPrinter::Error);
    if (spooled) {
        if (const QString refusal = jobRefusal(); !refusal.isEmpty())
            throw Error(refusal);
    }
}

} // namespace zepo
