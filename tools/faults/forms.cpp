#include "app/subsystems.h"
#include "core/document_kind.h"
#include "core/open_firm.h"
#include "programy/firms/installation.h"
#include "programy/framework/guarded_application.h"
#include "tests/support/running_program.h"
#include "tools/faults/audit.h"
#include "tools/faults/confinement.h"
#include "tools/faults/random_user.h"
#include "tools/faults/trials.h"
#include "tools/faults/workstation.h"

#include <QNetworkProxy>

#include <unistd.h>

namespace zepo {
namespace {

/// After so many steps the user may have strayed far, and starts afresh.
constexpr int stepsInOneVisit = 150;
constexpr int secondsUntilHung = 120;

void settleIn(const QString& home)
{
    moveInto(home);
    // No more does the network.
    QNetworkProxy::setApplicationProxy({QNetworkProxy::HttpProxy, "127.0.0.1", 1});
    confineTo(home);
}

/// An editor gets a new record or, if it edits documents, one of the first stored ones, as the program
/// would open it: an entry of the cash journal that a trip posts opens in the trip's editor instead.
Arguments argumentsOf(const QString& form, Random& random, Database& db)
{
    if (kindEditedBy(form) && random.chance(70)) {
        const Arguments stored{random.chance(70) ? "E" : "K", random.between(1, 3)};
        if (form != QString(kinds::denik.editor)
            || !db.exists("SELECT 1 FROM jizdy WHERE spojeni = ?", stored[1]))
            return stored;
    }
    return form.endsWith(u"_edit") || form.endsWith(u"_sablony") ? Arguments{"N"} : Arguments();
}

/// Runs the real program on a copy of the data. Returns the steps taken, fewer when the user has ended it.
/// Whatever the user did, the books it leaves are sound.
int visit(const Assignment& assignment, int steps, Random& random)
{
    const QTemporaryDir folder;
    const QString settings = folder.filePath("settings.ini");
    copyFolder(assignment.pathdata, folder.filePath("data"));
    Settings(settings).regvalue(dataFolderSetting, folder.filePath("data"));

    int taken = 0;
    {
        RunningProgram program(settings, assignment.firm.name);
        Workspace& workspace = program.application.window().workspace();
        RandomUser user(program.user, workspace, random);
        do {
            alarm(secondsUntilHung);
            if (program.context.hasFirm() && !workspace.findForm(assignment.task) && !workspace.hasModal()) {
                user.backOut();
                say("open " + assignment.task);
                program.user.open(assignment.task,
                                  argumentsOf(assignment.task, random, program.context.db()));
            }
            user.step();
        } while (++taken < steps && !program.hasEnded());
        say("end");
        user.backOut();
    }
    // The user may have deleted the firm, renamed it, or renamed a partner.
    Workstation station(folder.filePath("data"));
    openKonfig(station.context);
    const std::vector<FirmEntry> firms = Konfig(station.context).firms();
    const auto firm = std::ranges::find(firms, assignment.firm.folder, &FirmEntry::folder);
    if (firm != firms.end()) {
        openFirm(station.context, *firm);
        otevriObdobi(station.context);
        expectSoundBooks(station.context, JournalTexts::ignored);
    }
    return taken;
}

/// Says what went wrong, with the last steps before it.
bool hasSurvived(Worker& worker)
{
    const QStringList said = worker.hearOut();
    if (worker.hasSucceeded())
        return true;
    constexpr int lastSteps = 8;
    constexpr int longestReport = 45;
    const qsizetype report = said.indexOf(QRegularExpression("=====+|.*runtime error:.*"));
    const qsizetype from = std::max<qsizetype>(0, (report < 0 ? said.size() : report) - lastSteps);
    say(QString("FAILED with %1: %2\n    %3")
            .arg(worker.exitCode())
            .arg(worker.arguments().join(u" | "), said.mid(from, longestReport).join(u"\n    ")));
    return false;
}

} // namespace

void tryForms(const Trial& trial)
{
    FormRegistry registry;
    registerSubsystems(registry);
    const QStringList forms = trial.forms.isEmpty() ? registry.formNames() : trial.forms;
    const SampleFolder sample;
    // A confined worker cannot remove its own folder.
    const QTemporaryDir homes;
    qputenv("TMPDIR", QFile::encodeName(homes.path()));

    // The firm on tax records once more, as one that does not pay VAT.
    const FirmEntry& taxRecords = sample.firms().back();
    const QString nonPayer = homes.filePath("non-payer");
    copyFolder(sample.path(), nonPayer);
    Workstation(nonPayer, taxRecords).db().exec("UPDATE firma SET platcedph = 1");

    int failures = 0;
    for (const QString& form : forms) {
        std::list<Worker> workers;
        for (const FirmEntry& firm : sample.firms())
            workers.emplace_back("user", Assignment{sample.path(), firm, form, trial.seed, trial.rounds});
        workers.emplace_back("user",
                             Assignment{nonPayer, taxRecords, form, trial.seed + " non-payer", trial.rounds});
        for (Worker& worker : workers)
            failures += !hasSurvived(worker);
    }
    expect(failures == 0, QString("%1 random users have met a fault").arg(failures));
    say(QString("%1 forms in both firms and a non-payer, %2 steps in each")
            .arg(forms.size())
            .arg(trial.rounds));
}

void useAtRandom(const Assignment& assignment, int argc, char** argv)
{
    const QTemporaryDir home;
    settleIn(home.path());
    GuardedApplication application(argc, argv);
    QObject::connect(&application, &GuardedApplication::failed, [](const Message& message) {
        say("unexpected error: " + message.text);
        std::_Exit(1);
    });
    Random random(assignment.seed + assignment.task + assignment.firm.mode);
    writeNonsense(random);
    for (int left = assignment.rounds; left > 0;)
        left -= visit(assignment, std::min(left, stepsInOneVisit), random);
}

} // namespace zepo
