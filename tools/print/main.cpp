/*
 * Writes chosen printouts of the sample firms into a folder, as a PDF with every page and PNG
 * pictures of the first and last. The command line gives the folder, words that narrow the choice,
 * the number of documents and whether to print as a firm outside VAT. The firms are created in a
 * temporary directory and opened one after another in the same context, and the whole catalogue is
 * gone through for each. A printout that fails is reported and counted while the others go on, and
 * the exit status tells whether there was any failure.
 */
#include "app/subsystems.h"
#include "core/open_firm.h"
#include "platform/files.h"
#include "platform/report/image_formats.h"
#include "platform/report/page_painter.h"
#include "platform/text.h"
#include "programy/framework/form_registry.h"
#include "report/file_output.h"
#include "report/myrootlistener.h"
#include "tools/print/sample_printer.h"
#include "tools/sample/sample.h"
#include "tools/sample/sample_firms.h"
#include "tools/sample/unattended.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>

#include <iostream>

namespace zepo {
namespace {

// One matching word is enough, and no words at all select everything. A word may be any part of
// the joined names, in either case.
bool isWanted(const Printout& printout, const QStringList& words)
{
    const QString names =
        printout.key + ' ' + printout.form + ' ' + printout.formular.join(' ') + ' ' + printout.text;
    return words.isEmpty() || std::ranges::any_of(words, [&](const QString& word) {
               return names.contains(word, Qt::CaseInsensitive);
           });
}

void write(const Context& context, const PrintJob& job, const QDir& folder)
{
    constexpr int dotsPerInch = 100;
    MyRootListener listener(context);
    const report::Pages pages = layOut(context, job, listener);
    // "Příjemka / výdejka" becomes "Prijemka_vydejka".
    const QString name = QFileInfo(job.printout.layoutFor(context)).baseName() + '-'
                         + QString(job.printout.text).replace(" / ", " ") + '-'
                         + context.oschook.typucetnictvi;
    // The accounting type ends the name, so firms that keep different books do not overwrite each
    // other's files.
    const QString target = folder.filePath(safeFileName(withoutDiacritics(name)).replace(' ', '_'));

    writePdf(pageRange(pages), target + ".pdf", PdfKind::Text,
             {.title = job.printout.text, .embedFonts = true}, listener);
    writeFile(target + ".png", report::encodeImage(pageImage(pages.front(), dotsPerInch), "PNG"));
    if (pages.size() > 1)
        writeFile(target + "-last.png", report::encodeImage(pageImage(pages.back(), dotsPerInch), "PNG"));
    std::cout << target.toStdString() << ".png  pages: " << pages.size() << '\n';
}

/// Returns the number of printouts that failed.
int writeAll(Context& context, const Catalogue& catalogue, const QStringList& words, const QDir& folder)
{
    FormRegistry registry;
    registerSubsystems(registry);
    // The printer remembers what each form offered, rows included, so it must not outlive the open
    // firm. A new one is made for each call.
    SamplePrinter printer(context, registry);
    int failures = 0;
    for (const Printout& printout : catalogue.printouts()) {
        // A printout that does not suit the firm's books or has no layout there is passed over and
        // is not a failure.
        if (!isWanted(printout, words) || !printout.suitsBooks(context)
            || printout.layoutFor(context).isEmpty())
            continue;
        try {
            write(context, printer.jobOf(printout), folder);
        } catch (const std::exception& error) {
            std::cerr << printout.text.toStdString() << ": " << error.what() << '\n';
            ++failures;
        }
    }
    return failures;
}

int run(const QDir& folder, const QStringList& words, int documents, bool nonPayer)
{
    const Catalogue catalogue;
    for (const auto& [path, problem] : catalogue.problems())
        std::cerr << problem.toStdString() << '\n';
    // Problems in the catalogue count from the start, so the exit status is 1 even if each
    // printout succeeds.
    int failures = int(catalogue.problems().size());

    // Declared before the settings and the context, so the directory is removed only after both
    // are gone.
    const QTemporaryDir home;
    Settings settings(home.filePath("settings.ini"));
    Unattended dialogue;
    Context context(settings, dialogue);
    // A fixed clock keeps the day of the run out of whatever reads the time from the context.
    context.clock.set(QDateTime(sampleEnd, QTime(12, 0)));
    context.pathdata = home.filePath("data");
    folder.mkpath(".");
    for (const FirmEntry& firm : createSampleFirms(context, documents)) {
        openFirm(context, firm);
        otevriObdobi(context);
        // The firms are already filled here, so this changes how they print and not how their
        // documents were made.
        if (nonPayer)
            context.oschook.platcedph = 1;
        failures += writeAll(context, catalogue, words, folder);
    }
    // The count itself would not do as a status: many systems keep only its low eight bits, and
    // 256 failures would read as 0.
    return failures > 0 ? 1 : 0;
}

} // namespace
} // namespace zepo

int main(int argc, char** argv)
{
    // Qt chooses its platform when the application object is constructed, so this must come first.
    // The forms then need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    const QCommandLineOption size("documents", "The number of invoices in each firm.", "N",
                                  QString::number(zepo::defaultSampleSize));
    const QCommandLineOption nonPayer("neplatce", "Print as a firm that is not a VAT payer.");
    QCommandLineParser parser;
    parser.setApplicationDescription("Writes printouts of the sample firms as PDF and PNG.");
    parser.addPositionalArgument("DIR", "The folder for the files.");
    parser.addPositionalArgument("WORD", "Only printouts with it in their file, form or name.", "[WORD...]");
    parser.addOptions({size, nonPayer});
    parser.addHelpOption();
    parser.process(application);
    QStringList words = parser.positionalArguments();
    const int documents = parser.value(size).toInt();
    // Text that is not a number converts to 0, so "--documents abc" ends here too. showHelp()
    // exits, so takeFirst() below has a word to take.
    if (words.isEmpty() || documents < 1)
        parser.showHelp(2);

    const QDir folder(QDir(words.takeFirst()).absolutePath());
    try {
        return zepo::run(folder, words, documents, parser.isSet(nonPayer));
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
