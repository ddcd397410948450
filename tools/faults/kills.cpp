#include "core/reorganisation.h"
#include "schema/firm_file.h"
#include "tools/faults/audit.h"
#include "tools/faults/jobs.h"
#include "tools/faults/trials.h"
#include "tools/faults/workstation.h"
#include "tools/sample/random.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

namespace zepo {
namespace {

const QString confirmation = "done";

/// A save comes first, so that the job has something to lose or to replace.
void takeStep(Context& context, const Assignment& assignment, int step)
{
    const std::vector<Job> jobs = jobsOf(assignment.firm);
    const Job& job = step == 0 ? jobs.front() : *std::ranges::find(jobs, assignment.task, &Job::name);
    job.run(context, assignment.seed + '/' + QString::number(step));
}

/// A firm whose program is killed again and again, and its twin, in which the same steps are taken in
/// peace. After a kill the firm must be exactly the twin after the confirmed steps, or after one more.
class KilledFirm {
public:
    KilledFirm(const SampleFolder& sample, const FirmEntry& firm, const QString& seed)
        : m_pathdata(sample.path()), m_firm(firm), m_random(seed + firm.mode)
    {
        copyFolder(m_pathdata, m_twinFolder.path());
        m_twin.emplace(m_twinFolder.path(), firm);
        m_twin->db().exec("PRAGMA synchronous = OFF");
    }

    /// Whether the kill came in the middle of a write.
    bool killDuring(const Job& job, const QString& seed)
    {
        const Assignment assignment{m_pathdata, m_firm, job.name, seed};
        const int confirmed = startAndKill(assignment);
        const bool wasWriting = isWriting();

        // As the next start does: the draft of a rebuild that was killed goes, though the firm is open.
        const QString folder = m_pathdata + '/' + m_firm.folder;
        removeAbandonedDraft(folder);
        expect(!QFile::exists(draftFile(folder)) && !QFile::exists(draftFile(folder) + "-journal"),
               "the draft of a killed " + job.name + " stays beside the firm");
        Workstation survivor(m_pathdata, m_firm);
        const Contents found = contentsOf(survivor.db());
        for (int step = 0; step < confirmed; ++step)
            replay(assignment, step);
        if (found != contentsOf(m_twin->db())) {
            replay(assignment, confirmed);
            expectSame(found, contentsOf(m_twin->db()), "a kill has torn the " + job.name + " " + seed);
        }
        expectSoundBooks(survivor.context);
        return wasWriting;
    }

private:
    /// Returns the number of steps that were confirmed.
    int startAndKill(const Assignment& assignment)
    {
        Worker worker("victim", assignment);
        QStringList said{worker.listen()};
        QThread::usleep(m_random.between(0, m_microseconds.value(assignment.task, 200'000)));
        // Most of a job's time is spent before it touches the firm, so half of the kills wait for that.
        if (m_random.chance(50)) {
            for (const QDeadlineTimer patience(2000); !isWriting() && !patience.hasExpired();)
                QThread::usleep(50);
            QThread::usleep(m_random.between(0, 3000));
        }
        worker.kill();
        said += worker.hearOut();
        expect(said.count(confirmation) == said.size(), said.join(u'\n'));
        return int(said.size());
    }

    void replay(const Assignment& assignment, int step)
    {
        QElapsedTimer timer;
        timer.start();
        takeStep(m_twin->context, assignment, step);
        if (step > 0)
            m_microseconds[assignment.task] = int(timer.nsecsElapsed() / 1000 * 3 / 2);
    }

    bool isWriting() const { return QFile::exists(firmFile(m_pathdata + '/' + m_firm.folder) + "-journal"); }

    QString m_pathdata;
    FirmEntry m_firm;
    Random m_random;
    QTemporaryDir m_twinFolder;
    std::optional<Workstation> m_twin;
    /// Somewhat more than each job took last time.
    QHash<QString, int> m_microseconds;
};

} // namespace

void tryKills(const Trial& trial)
{
    const SampleFolder sample;
    int roundsLeft = trial.rounds;
    int firmsLeft = int(sample.firms().size());
    for (const FirmEntry& firm : sample.firms()) {
        const int rounds = roundsLeft / firmsLeft--;
        roundsLeft -= rounds;
        const std::vector<Job> jobs = jobsOf(firm);
        KilledFirm killed(sample, firm, trial.seed);
        int inWrites = 0;
        for (int round = 0; round < rounds; ++round)
            inWrites +=
                killed.killDuring(jobs[round % jobs.size()], trial.seed + '/' + QString::number(round));
        say(QString("%1: %2 kills, %3 of them in the middle of a write")
                .arg(firm.name)
                .arg(rounds)
                .arg(inWrites));
    }
}

void workUntilKilled(const Assignment& assignment)
{
    Workstation station(assignment.pathdata, assignment.firm);
    for (int step = 0;; ++step) {
        takeStep(station.context, assignment, step);
        say(confirmation);
    }
}

} // namespace zepo
