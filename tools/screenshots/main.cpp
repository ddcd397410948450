// Opens every form of the registry in each sample firm, as a user would, and leaves a picture of the window.

#include "app/subsystems.h"
#include "core/document_kind.h"
#include "core/open_firm.h"
#include "programy/firms/installation.h"
#include "tests/support/books.h"
#include "tests/support/running_program.h"
#include "tests/support/tool_application.h"
#include "tools/sample/sample.h"
#include "tools/sample/sample_firms.h"
#include "tools/sample/unattended.h"

#include <QCommandLineParser>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>

namespace zepo {
namespace {

/// Some forms wait for a timer or a reply; a form that has not settled by then is taken as it stands.
constexpr int settleMilliseconds = 150;

struct Shot {
    QString form;
    Arguments arguments;
    /// A part of the file name that tells two pictures of one form apart.
    QString variant;
};

/// A document's editor shows the first stored document and a new one; any other editor a new record;
/// a list or dialog opens as from the menu.
std::vector<Shot> shotsOf(const QString& form, Database& db)
{
    if (const DocumentKind* kind = kindEditedBy(form)) {
        const qint64 key = firstStoredKey(db, *kind);
        std::vector<Shot> shots{{form, {"N"}, "novy"}};
        if (key > 0)
            shots.push_back({form, {"E", key}, "zmena"});
        return shots;
    }
    // Without the supplier of an order the re-order proposal only says that it has nothing to offer.
    if (form == u"objednavky_zbozi")
        return {{form,
                 {db.scalar<qint64>("SELECT dodavatel FROM objednavky_m ORDER BY spojeni DESC LIMIT 1")},
                 {}}};
    const bool editor = form.endsWith(u"_edit") || form.endsWith(u"_sablony");
    return {{form, editor ? Arguments{"N"} : Arguments(), {}}};
}

QString fileName(const Shot& shot)
{
    return shot.form + (shot.variant.isEmpty() ? QString() : '-' + shot.variant) + ".png";
}

/// Returns the number of forms that could not be pictured.
int picture(RunningProgram& program, const std::vector<Shot>& shots, const QDir& folder, QSize size)
{
    int failures = 0;
    const Workspace& workspace = program.application.window().workspace();
    program.user.resize(size.width(), size.height());
    for (const Shot& shot : shots) {
        try {
            program.user.open(shot.form, shot.arguments);
            QDeadlineTimer settled(settleMilliseconds);
            program.user.waitUntil([&] { return settled.hasExpired(); });
            if (workspace.forms().empty() && !QApplication::activeModalWidget())
                std::cerr << shot.form.toStdString() << ": opens nothing without arguments from its caller\n";
            else
                program.user.screenshot(folder.filePath(fileName(shot)));
        } catch (const std::exception& error) {
            std::cerr << shot.form.toStdString() << ": " << error.what() << '\n';
            ++failures;
        }
        program.user.closeEverything();
        if (program.hasEnded()) {
            std::cerr << shot.form.toStdString() << ": the program has ended\n";
            return failures + 1;
        }
    }
    return failures;
}

int run(const QDir& folder, const QStringList& words, int documents, QSize size)
{
    const QTemporaryDir home;
    const QString pathdata = home.filePath("data");
    std::vector<FirmEntry> firms;
    {
        Settings settings(home.filePath("founder.ini"));
        Unattended dialogue;
        Context founder(settings, dialogue);
        founder.clock.set(QDateTime(sampleEnd, QTime(12, 0)));
        founder.pathdata = pathdata;
        firms = createSampleFirms(founder, documents);
    }
    const QString settingsPath = home.filePath("settings.ini");
    Settings(settingsPath).regvalue(dataFolderSetting, pathdata);

    FormRegistry registry;
    registerSubsystems(registry);
    QStringList forms = registry.formNames();
    forms.removeIf([&](const QString& form) {
        return !words.isEmpty()
               && std::ranges::none_of(words, [&](const QString& word) { return form.contains(word); });
    });

    int failures = 0;
    for (const FirmEntry& firm : firms) {
        RunningProgram program(settingsPath, firm.name);
        const QDir firmFolder(folder.filePath(firm.mode == u"PÚ" ? "podvojne" : "danova"));
        firmFolder.mkpath(".");
        std::vector<Shot> shots;
        for (const QString& form : forms)
            std::ranges::move(shotsOf(form, program.context.db()), std::back_inserter(shots));
        failures += picture(program, shots, firmFolder, size);
        std::cout << firmFolder.path().toStdString() << ": " << firmFolder.entryList({"*.png"}).size()
                  << " pictures\n";
    }
    return failures;
}

} // namespace
} // namespace zepo

int main(int argc, char** argv)
{
    zepo::ToolApplication application(argc, argv);
    const QCommandLineOption documents("documents", "The number of invoices in each firm.", "N",
                                       QString::number(zepo::defaultSampleSize));
    const QCommandLineOption size("size", "The main window's size.", "WIDTHxHEIGHT", "1100x720");
    QCommandLineParser parser;
    parser.setApplicationDescription("Pictures every form in both sample firms.");
    parser.addPositionalArgument("DIR", "The folder for the pictures.");
    parser.addPositionalArgument("WORD", "Only forms whose name holds one of them.", "[WORD...]");
    parser.addOptions({documents, size});
    parser.addHelpOption();
    parser.process(application);
    QStringList words = parser.positionalArguments();
    const QStringList sides = parser.value(size).split('x');
    const QSize window(sides.value(0).toInt(), sides.value(1).toInt());
    if (words.isEmpty() || parser.value(documents).toInt() < 1 || window.isEmpty())
        parser.showHelp(2);

    const QDir folder(QDir(words.takeFirst()).absolutePath());
    try {
        const int failures = zepo::run(folder, words, parser.value(documents).toInt(), window);
        return failures > 0 ? 1 : 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
