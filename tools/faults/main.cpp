/*
 * Runs as a trial or, when the first argument is a role and the rest parses as an Assignment, as
 * one worker of a trial. The exit status tells the outcome: 0 for a trial that passed or a worker
 * that finished, 1 for an exception that reached main, 2 for an unknown trial, and 77 for one that
 * this machine cannot run.
 */
#include "tools/faults/confinement.h"
#include "tools/faults/trials.h"

#include <QCommandLineParser>
#include <QTemporaryDir>

namespace zepo {
namespace {

/// What CTest takes for a test that was skipped.
constexpr int cannotRunHere = 77;

struct TrialKind {
    const char* name;
    void (*run)(const Trial&);
    int usualRounds;
};

constexpr TrialKind trialKinds[] = {
    {"kills", tryKills, 1000}, {"race", tryRace, 250},   {"disk", tryDisk, 100},
    {"forms", tryForms, 600},  {"files", tryFiles, 200},
};

int runTrial()
{
    const QCommandLineOption rounds("rounds", "How long the trial is.", "N");
    const QCommandLineOption seed("seed", "Another text gives other chances.", "TEXT", "1");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Ill-treats the program on sample data, and fails when the books suffer.");
    parser.addPositionalArgument("TRIAL", "kills, race, disk, forms or files.");
    parser.addPositionalArgument("FORM", "Only these forms, or readers of files.", "[FORM...]");
    parser.addOptions({rounds, seed});
    parser.addHelpOption();
    // Ends the process by itself on --help or an unknown option, and needs the application object
    // that run has made.
    parser.process(*QCoreApplication::instance());

    const QStringList words = parser.positionalArguments();
    const auto* kind =
        std::ranges::find(trialKinds, words.value(0), [](const TrialKind& k) { return QString(k.name); });
    if (kind == std::end(trialKinds))
        parser.showHelp(2);
    if ((kind->run == tryForms || kind->run == tryFiles) && !canConfine()) {
        say("The trial needs a kernel with Landlock, which keeps it inside its folder.");
        return cannotRunHere;
    }
    // What the trial and its workers leave in the temporary folder, the homes and working folders of those
    // that it kills above all, goes with this folder.
    const QTemporaryDir temporary;
    if (!temporary.isValid())
        throw std::runtime_error("no temporary folder: " + temporary.errorString().toStdString());
    // Set before the trial starts, so that the temporary folders it makes, and those of workers
    // that inherit its environment, land inside.
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    kind->run({.rounds = parser.isSet(rounds) ? parser.value(rounds).toInt() : kind->usualRounds,
               .seed = parser.value(seed),
               .forms = words.mid(1)});
    return 0;
}

int run(int argc, char** argv)
{
    const QStringList words(argv, argv + argc);
    const QString role = words.value(1);
    const std::optional<Assignment> assignment = Assignment::parse(words.mid(2));
    if (assignment && role == u"user") {
        useAtRandom(*assignment, argc, argv);
        return 0;
    }
    if (assignment && role == u"reader") {
        readAtRandom(*assignment, argc, argv);
        return 0;
    }

    // A process may hold one application object, so this one is made after the user and reader
    // roles, which get argc and argv for themselves, have gone their way.
    const QCoreApplication application(argc, argv);
    if (assignment && role == u"victim")
        workUntilKilled(*assignment);
    else if (assignment && role == u"racer")
        race(*assignment);
    else
        return runTrial();
    return 0;
}

} // namespace
} // namespace zepo

int main(int argc, char** argv)
{
    // Set before an application object exists, since Qt takes up the locale when one is made.
    qputenv("LC_ALL", "C.UTF-8");
    try {
        return zepo::run(argc, argv);
    } catch (const std::exception& error) {
        zepo::say(QString("FAILED: ") + error.what());
        return 1;
    }
}
