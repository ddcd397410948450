#include "core/backup.h"
#include "core/open_firm.h"
#include "platform/files.h"
#include "platform/lock_wait.h"
#include "programy/framework/guarded_application.h"
#include "programy/framework/saving.h"
#include "schema/firm_file.h"
#include "tests/support/full_disk.h"
#include "tools/faults/audit.h"
#include "tools/faults/confinement.h"
#include "tools/faults/jobs.h"
#include "tools/faults/trials.h"
#include "tools/faults/workstation.h"
#include "tools/sample/random.h"

#include <QScopeGuard>

namespace zepo {
namespace {

/// What the user is told; nothing after a success. An error that the job did not tell the user itself is
/// told as a failed save tells it.
std::optional<QString> complaintOf(const std::function<void()>& action)
{
    try {
        action();
        return std::nullopt;
    } catch (const Complaint& complaint) {
        return complaint.text();
    } catch (const Error& error) {
        return Complaint(failedWrite(error)).text();
    }
}

/// The backup of the backup form and the quick backup at exit, each with its event, as they make them.
void backUp(Context& context, const QString&)
{
    const QString folder = context.pathdata + "/zalohy";
    QDir().mkpath(folder);
    if (zalohovat(context, folder))
        logBackup(context, "Záloha dat");
}

void backUpQuickly(Context& context, const QString&)
{
    if (zalohovat(context))
        logBackup(context, "Rychlá záloha");
}

/// The firm's record read as when the firm is opened, which logs the user in.
void reopen(Context& context, const QString&)
{
    context.oschook.uctfirma.clear();
    otevrifirmu(context);
}

/// The jobs of the other trials, and those that only a disk can fail.
std::vector<Job> diskJobsOf(const FirmEntry& firm)
{
    std::vector<Job> jobs = jobsOf(firm);
    jobs.insert(jobs.end(), {{"backup", backUp}, {"quick backup", backUpQuickly}, {"opening", reopen}});
    return jobs;
}

/// The archives that the backups have made so far.
qsizetype archivesIn(const QString& pathdata)
{
    return QDir(pathdata + "/zalohy").entryList({"*.cab"}, QDir::Files).size()
           + QDir(pathdata + "/_Zalohy").entryList({"*.cab"}, QDir::Files).size();
}

/// Meets one job with each fault, always starting from the same books.
class FaultyDisk {
public:
    FaultyDisk(const SampleFolder& sample, const FirmEntry& firm, Job job, const QString& seed)
        : m_pathdata(sample.path()),
          m_firm(firm),
          m_job(std::move(job)),
          m_seed(seed + firm.mode + m_job.name),
          m_random(m_seed)
    {
        open();
        jobsOf(firm).front().run(m_station->context, seed);
        m_bytes = readFile(file());
        m_before = contentsOf(m_station->db());
        const FullDisk roomy(std::numeric_limits<qint64>::max());
        work();
        m_bytesNeeded = int(roomy.usedBytes());
        m_after = contentsOf(m_station->db());
    }

    void fill()
    {
        reset(m_bytes);
        open();
        const qsizetype archives = archivesIn(m_pathdata);
        const auto complaint = complaintOf([&] {
            // A long job writes to the firm last, so small shortages matter most.
            const int shortage = m_random.between(1, m_bytesNeeded >> m_random.between(0, 4));
            const FullDisk disk(m_bytesNeeded - shortage);
            work();
        });
        if (complaint) {
            expectComplaint(complaint, {"dost místa", "Uvolněte na něm místo"});
            expectToldAsItIs(*complaint, archivesIn(m_pathdata) > archives);
            expectNothingLost();
        } else {
            expectSame(contentsOf(m_station->db()), m_after, label() + "a full disk went unnoticed");
        }
    }

    /// By a program that writes, or by one that only reads.
    void lock(const QString& statements)
    {
        reset(m_bytes);
        open();
        // The program's own wait, shortened: the lock stays for as long as the work takes.
        LockWait::setPatience(std::chrono::milliseconds(10));
        const auto patience = qScopeGuard([] { LockWait::setPatience(std::chrono::milliseconds(15'000)); });
        {
            Database other(file());
            other.execScript(statements);
            expectComplaint(complaintOf([&] { work(); }), {"jiný uživatel", "Počkejte, až práci dokončí"});
        }
        expectNothingLost();
    }

    void makeReadOnly(const QString& path)
    {
        reset(m_bytes);
        const QFile::Permissions usual = QFile::permissions(path);
        QFile::setPermissions(path, usual & (QFile::ReadOwner | QFile::ExeOwner));
        const auto complaint = complaintOf([&] {
            open();
            work();
        });
        QFile::setPermissions(path, usual);
        expectComplaint(complaint, {"jen pro čtení", "právo zápisu"});
        open();
        expectNothingLost();
    }

    /// A job may never meet the damage. If it does it must say so and leave the file for a rescue, and
    /// one that makes the file anew must get it right.
    void damage()
    {
        reset(damaged(m_bytes));
        auto complaint = complaintOf([&] { open(); });
        const QByteArray found = readFile(file());
        if (!complaint)
            complaint = complaintOf([&] { work(); });
        if (complaint) {
            expectComplaint(complaint, {"poškozená|není databází", "Obnova dat"});
            expect(readFile(file()) == found, label() + "a failure has changed the damaged file");
        } else if (m_job.name == u"reorganisation" || m_job.name == u"restore") {
            expectSame(contentsOf(m_station->db()), m_after, label() + "damage went unnoticed");
        }
    }

    void mend() { reset(m_bytes); }
    QString folder() const { return m_pathdata + '/' + m_firm.folder; }
    QString file() const { return firmFile(folder()); }

private:
    /// A firm that cannot be opened is told as the program tells it at its start.
    void open()
    {
        try {
            m_station.emplace(m_pathdata, m_firm);
        } catch (const Complaint&) {
            throw;
        } catch (const Error& error) {
            throw Complaint(procOnError(error));
        }
    }
    void work() { m_job.run(m_station->context, m_seed); }
    QString label() const { return m_firm.mode + ' ' + m_job.name + ": "; }

    void reset(const QByteArray& bytes)
    {
        m_station.reset();
        writeFile(file(), bytes);
    }

    /// Cut short, or with one page wiped.
    QByteArray damaged(QByteArray bytes)
    {
        constexpr int pageSize = 4096;
        if (m_random.chance(15))
            return bytes.left(m_random.between(0, int(bytes.size()) - 1));
        const qsizetype page = m_random.between(0, int(bytes.size() / pageSize) - 1);
        return bytes.replace(page * pageSize, pageSize,
                             QByteArray(pageSize, m_random.chance(50) ? '\0' : '\xff'));
    }

    /// What happened, and what to do about it.
    void expectComplaint(const std::optional<QString>& complaint, const QStringList& patterns) const
    {
        const bool told = complaint && std::ranges::all_of(patterns, [&](const QString& pattern) {
                              return complaint->contains(QRegularExpression(pattern));
                          });
        expect(told, label() + "expected \"" + patterns.join("\" and \"")
                         + "\", but the user reads: " + complaint.value_or("nothing"));
    }

    /// A backup that was made is told as made, a restore stopped after its quick backup as the fault of the
    /// disk and not of the archive, and a firm that could not log the user in as open to be looked at.
    void expectToldAsItIs(const QString& complaint, bool archiveMade) const
    {
        if (m_job.name == u"backup" || m_job.name == u"quick backup")
            expect(!archiveMade
                       || complaint.startsWith(u"Záznam o záloze se do protokolu událostí nepodařilo"),
                   label() + "a backup made is not told as made: " + complaint);
        if (m_job.name == u"restore" && !complaint.startsWith(u"Při vytváření archivního souboru"))
            expect(complaint.contains(u"Chyba není v záloze, nemažte ji."),
                   label() + "the user may throw a sound backup away: " + complaint);
        if (m_job.name == u"opening")
            expect(complaint.startsWith(u"Firmu si můžete prohlížet") && m_station->context.hasFirm(),
                   label() + "the firm is not opened to be looked at: " + complaint);
    }

    /// The books are as they were, and the job can be done without a restart.
    void expectNothingLost()
    {
        expectSame(contentsOf(m_station->db()), m_before, label() + "a failure has changed the books");
        work();
        expectSame(contentsOf(m_station->db()), m_after, label() + "the second attempt went wrong");
    }

    QString m_pathdata;
    FirmEntry m_firm;
    Job m_job;
    QString m_seed;
    Random m_random;
    std::optional<Workstation> m_station;
    QByteArray m_bytes;
    int m_bytesNeeded = 0;
    Contents m_before;
    Contents m_after;
};

} // namespace

void tryDisk(const Trial& trial)
{
    obeyFilePermissions();
    const SampleFolder sample;
    // Files fail alike in both kinds of books, and only these have a year-end.
    const FirmEntry& firm = sample.firms().front();
    for (const Job& job : diskJobsOf(firm)) {
        FaultyDisk disk(sample, firm, job, trial.seed);
        disk.lock("BEGIN EXCLUSIVE");
        disk.lock("BEGIN; SELECT * FROM firma");
        disk.makeReadOnly(disk.file());
        disk.makeReadOnly(disk.folder());
        for (int round = 0; round < trial.rounds; ++round) {
            disk.fill();
            disk.damage();
        }
        disk.mend();
        say(QString("%1: locked, read-only, %2 full disks and %2 damaged files")
                .arg(job.name)
                .arg(trial.rounds));
    }
}

} // namespace zepo
