/*
 * Reads the target folder and the size from the command line, builds a context that needs no user,
 * and has the sample firms created in it. It prints the mode and name of each firm, or the error
 * with exit code 1.
 */
#include "tools/sample/sample.h"
#include "tools/sample/sample_firms.h"
#include "tools/sample/unattended.h"

#include <QCommandLineParser>
#include <QTemporaryDir>

#include <iostream>

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QCommandLineOption size("documents", "The number of invoices in each firm.", "N",
                                  QString::number(zepo::defaultSampleSize));
    QCommandLineParser parser;
    parser.setApplicationDescription("Makes a data folder with a double-entry and a tax-records firm.");
    parser.addPositionalArgument("DIR", "The data folder.");
    parser.addOption(size);
    parser.addHelpOption();
    parser.process(application);
    // toInt gives 0 for text that is no number, so the check below refuses it along with 0.
    // showHelp ends the program with code 2.
    const int documents = parser.value(size).toInt();
    if (parser.positionalArguments().size() != 1 || documents < 1)
        parser.showHelp(2);

    // Declared before the settings, so the folder outlives them and is removed with its file at
    // the end.
    const QTemporaryDir home;
    zepo::Settings settings(home.filePath("settings.ini"));
    zepo::Unattended dialogue;
    zepo::Context context(settings, dialogue);
    // A fixed clock keeps the day of the run out of the data.
    context.clock.set(QDateTime(zepo::sampleEnd, QTime(12, 0)));
    context.pathdata = QDir(parser.positionalArguments().first()).absolutePath();
    try {
        for (const zepo::FirmEntry& firm : zepo::createSampleFirms(context, documents))
            std::cout << (firm.mode + "  " + firm.name).toStdString() << '\n';
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
