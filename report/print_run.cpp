/*
 * Takes one print job to a printer, to a file or to the preview. Each way lays the report out with
 * a listener of its own inside attempt, which shows an Error to the user and gives back an empty
 * result. Printing and file output then narrow the pages to the chosen range. A PageRange points
 * into the laid-out pages, so those must outlive it.
 */
#include "report/print_run.h"

#include "core/context.h"
#include "platform/error.h"
#include "platform/files.h"
#include "programy/framework/shell_open.h"
#include "report/myrootlistener.h"
#include "report/printer_output.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace zepo {

namespace {

/// The last page that the dialog can name stands for the end, however long the report is.
constexpr int lastNamedPage = 999;

/// Tells of an error in the work, which then gives an empty result.
template <typename Work>
std::invoke_result_t<Work> attempt(const Context& context, const QString& failure, Work work)
{
    // Only Error is caught; other exceptions go on to the caller. The empty result is false for
    // printing, an empty file name for a file and no pages for the preview, so callers can tell
    // failure without a further flag.
    try {
        return work();
    } catch (const Error& error) {
        context.messagebox(printError(failure, error.text()));
        return {};
    }
}

// Stops an empty range before any output begins. Asking for pages 8 to 9 of a report of 5 ends
// here, with the real count in the message.
PageRange nonEmpty(PageRange range)
{
    if (range.pages.empty())
        throw Error(
            QString("Ve zvoleném rozsahu není žádná stránka. Počet stránek sestavy je %1.").arg(range.total));
    return range;
}

PageRange chosenPages(const PrintRun& run, const report::Pages& pages)
{
    // A report of 1200 pages with 999 as the last page is taken to page 1200, while a last page of
    // 20 is passed on as it is.
    return nonEmpty(
        pageRange(pages, run.firstPage, run.lastPage == lastNamedPage ? int(pages.size()) : run.lastPage));
}

/// The system's dialog offers the report's pages and starts from those chosen in ours.
bool askSystemDialog(QPrinter& printer, const report::Pages& pages, PageRange& range, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, range.total);
    // A narrower range is shown to the user as a page range; with the full report the dialog keeps
    // its own initial choice.
    if (std::ssize(range.pages) < range.total) {
        // The range is a slice of pages, so the distance between the two starts gives its first
        // page. Pages 4 to 6 start at distance 3: first is 4, and 4 + 3 - 1 gives 6 as the last.
        const int first = int(range.pages.data() - pages.data()) + 1;
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(first, first + int(range.pages.size()) - 1);
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The answer replaces our own choice and is counted on the whole report, so the user may also
    // widen the range. Numbers that select nothing throw, as our own range does.
    range = printer.printRange() == QPrinter::PageRange
                ? nonEmpty(pageRange(pages, printer.fromPage(), printer.toPage()))
                : pageRange(pages);
    return true;
}

QString writeFiles(const PrintRun& run)
{
    const PrintSettings& settings = run.settings;
    const auto kind = PdfKind(settings.postscript);
    const bool isPdf = settings.vystup == PrintSettings::Pdf;
    // The listener must be chosen before the layout runs, because it is during the run that
    // directives would change fonts and colours. Images and the other kind of PDF keep the
    // directives.
    const std::unique_ptr<MyRootListener> listener = isPdf && kind == PdfKind::Text
                                                         ? std::make_unique<PdfListener>(run.context)
                                                         : std::make_unique<MyRootListener>(run.context);
    const report::Pages pages = layOut(run.context, run.job, *listener);
    const QString& title = run.job.printout.text;
    const QString target = QDir(settings.filename).filePath(safeFileName(title));
    if (!isPdf)
        return writeImages(chosenPages(run, pages), target, settings.format, *listener);
    writePdf(chosenPages(run, pages), target + ".pdf", kind,
             {.author = run.context.oschook.tisk_system, .title = title, .embedFonts = true}, *listener);
    // Must be the same name that writePdf was given, since the caller opens this path or shows it
    // to the user.
    return target + ".pdf";
}

} // namespace

Message printError(const QString& text, const QString& expanded)
{
    return {.instruction = "Tisk",
            .text = text,
            .expanded = expanded,
            .buttons = Buttons::Storno,
            .icon = MessageIcon::Error};
}

// False stands for a failure, which attempt has reported, and also for a cancelled system dialog,
// which passes without a message.
bool PrintRun::toPrinter(const QString& systemName, QWidget* dialogParent) const
{
    return attempt(context, "Sestavu se nepodařilo vytisknout.", [&] {
        MyRootListener listener(context);
        const report::Pages pages = layOut(context, job, listener);
        // Comes before the printer is touched: a report without pages throws here, so
        // pages.front() below has a page to read.
        PageRange range = chosenPages(*this, pages);

        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(systemName);
        // Qt keeps the default printer when the name is unknown.
        if (!printer.isValid() || printer.printerName() != systemName)
            throw Error("Tiskárna " + systemName + " není dostupná.");
        printer.setDocName(job.printout.text);
        printer.setCopyCount(settings.kopii);
        printer.setColorMode(settings.cernobile ? QPrinter::GrayScale : QPrinter::Color);
        // The paper is set once for the job, from the first page of the report even when the range
        // begins later.
        setPaper(printer, pages.front());
        if (settings.moznosti) {
            if (!askSystemDialog(printer, pages, range, dialogParent))
                return false;
            // The system's dialog replaces the colour mode by the printer's own default.
            if (settings.cernobile)
                printer.setColorMode(QPrinter::GrayScale);
        }
        printPages(range, printer, listener);
        return true;
    });
}

bool PrintRun::toFile() const
{
    // Checked before attempt, so that the report is not laid out when there is nowhere to write
    // it.
    if (settings.filename.isEmpty()) {
        context.messagebox(printError("Není zadán adresář pro uložení souboru."));
        return false;
    }
    const QString file =
        attempt(context, "Během generování souboru došlo k chybě.", [this] { return writeFiles(*this); });
    if (file.isEmpty())
        return false;
    // Where no program shows the file, the user still learns that it was written and where.
    if (settings.zobrazit && shellexecute(QUrl::fromLocalFile(file)))
        return true;
    context.messagebox(
        {.instruction = "Tisk",
         .text = "Soubor uložen.",
         .expanded = settings.zobrazit
                         ? "Soubor uložen do zvoleného adresáře. Program, který by jej zobrazil, "
                           "se nepodařilo spustit."
                         : "Soubor uložen do zvoleného adresáře.",
         .icon = MessageIcon::Information,
         .footer = file});
    return true;
}

report::Pages PrintRun::forPreview() const
{
    return attempt(context, "Sestavu se nepodařilo připravit.", [this] {
        MyRootListener listener(context);
        return layOut(context, job, listener);
    });
}

} // namespace zepo
