// How fast the program is on a large firm, measured against an empty one and against plain SQLite. Each
// figure is one line "name value unit"; what explains a figure goes to standard error.

#include "app/subsystems.h"
#include "core/backup.h"
#include "core/firm_summary.h"
#include "core/open_firm.h"
#include "core/rebuild.h"
#include "core/restore.h"
#include "programy/closings/vat_return.h"
#include "programy/codelists/ledger.h"
#include "programy/firms/installation.h"
#include "programy/framework/form_registry.h"
#include "programy/invoices/issued_invoice.h"
#include "report/file_output.h"
#include "report/myrootlistener.h"
#include "schema/balances.h"
#include "tests/support/running_program.h"
#include "tests/support/tool_application.h"
#include "tools/bench/large_firm.h"
#include "tools/print/sample_printer.h"
#include "tools/sample/sample.h"
#include "tools/sample/unattended.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sqlite3.h>
#include <unistd.h>

namespace zepo {
namespace {

/// A single run can meet a cache that is still cold, so the slower half is dropped.
constexpr int repeats = 5;

void say(const QString& name, double value, const QString& unit)
{
    std::cout << name.toStdString() << ' ' << QString::number(value, 'f', value < 10 ? 2 : 0).toStdString()
              << ' ' << unit.toStdString() << std::endl;
}

double milliseconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

double fastest(const std::function<void()>& work, int times = repeats)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < times; ++i)
        best = std::min(best, milliseconds(work));
    return best;
}

/// A firm of the data folder, and the settings that lead the program to that folder.
struct Books {
    QString pathdata;
    FirmEntry firm;
    QString settings;
};

/// Makes the large and the empty firm in `folder`, unless they are there already. They are made beside it
/// and renamed into place, so that an interrupted run leaves nothing that looks whole.
void makeFirms(const QString& folder, int documents)
{
    if (QFile::exists(folder + "/konfig.sqlite"))
        return;
    const QString part = folder + ".part";
    QDir(part).removeRecursively();
    QElapsedTimer built;
    built.start();
    const QTemporaryDir home;
    Settings settings(home.filePath("founder.ini"));
    Unattended dialogue;
    Context founder(settings, dialogue);
    founder.clock.set(QDateTime(QDate(benchLastYear, 12, 31), QTime(12, 0)));
    founder.pathdata = QDir(part).absolutePath();
    createBenchFirms(founder, {.documents = documents, .partners = 5'000, .goods = 10'000});
    if (!QDir().rename(part, folder))
        throw Error("Cannot rename " + part + " to " + folder + ".");
    std::cerr << "Built " << documents << " documents, 5 000 partners and 10 000 goods cards in "
              << built.elapsed() / 1000 << " s." << std::endl;
}

/// A copy of the firms in `folder`, written through to the disk: the first commit would otherwise write
/// out the whole copy. Every figure is measured on it, so that the made firms stay as they were.
QString copyOf(const QString& folder, const QString& into)
{
    std::filesystem::copy(QFile::encodeName(folder).toStdString(), QFile::encodeName(into).toStdString(),
                          std::filesystem::copy_options::recursive);
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(QFile::encodeName(into).toStdString())) {
        QFile file(QFile::decodeName(entry.path().c_str()));
        if (entry.is_regular_file() && file.open(QIODevice::ReadWrite))
            ::fsync(file.handle());
    }
    return into;
}

Books booksOf(const QString& pathdata, const QString& name, const QString& settings)
{
    Settings(settings).regvalue(dataFolderSetting, pathdata);
    const QTemporaryDir home;
    Settings reader(home.filePath("reader.ini"));
    Unattended dialogue;
    Context context(reader, dialogue);
    context.pathdata = pathdata;
    openKonfig(context);
    const auto firm = Konfig(context).findFirm(name, "PÚ");
    if (!firm)
        throw Error("There is no firm " + name + " in " + pathdata + ".");
    return {pathdata, *firm, settings};
}

/// The program without its window, with the firm and its last year open. It goes on wherever it is asked
/// whether to, so that a sale may take the last piece in stock; anything else is a failure. It notes the
/// longest time in which the user would have seen no sign of progress.
class Station {
    class Agreeing : public Unattended {
    public:
        Button messagebox(const Message& message) override
        {
            if (message.buttons == Buttons::OK || message.buttons == Buttons::Storno)
                throw Error(message.text);
            return Button::Ano;
        }
        void waitwind(const QString& text) override { signOfLife(!text.isEmpty()); }
        /// A bar that tells how far the task has got shows progress only when it moves; one that cannot
        /// tell stands as a notice does.
        void progressbar(const QString&, int percent) override { signOfLife(percent < 0); }
        void endProgress() override { signOfLife(false); }

        /// The longest stretch since `watch` in which nothing moved and no notice stood.
        double longestSilence() const
        {
            return std::max(m_longest, m_showing ? 0 : double(m_since.nsecsElapsed()) / 1e6);
        }
        void watch()
        {
            m_since.start();
            m_longest = 0;
            m_showing = false;
        }

    private:
        /// A notice that stands, such as "Chystám data pro tisk.", counts as progress until it is taken away.
        void signOfLife(bool showing)
        {
            if (!m_showing)
                m_longest = std::max(m_longest, double(m_since.nsecsElapsed()) / 1e6);
            m_showing = showing;
            m_since.start();
        }

        QElapsedTimer m_since;
        double m_longest = 0;
        bool m_showing = false;
    };

    QTemporaryDir m_home;
    Settings m_settings{m_home.filePath("settings.ini")};
    Agreeing m_dialogue;

public:
    explicit Station(const Books& books)
    {
        context.clock.set(QDateTime(QDate(benchLastYear, 12, 31), QTime(12, 0)));
        context.pathdata = books.pathdata;
        openKonfig(context);
        openFirm(context, books.firm);
        otevriObdobi(context, benchLastYear);
    }

    /// Runs the task and says so when it takes longer than a second without showing progress. Returns the
    /// longest time in which it showed none.
    double watch(const QString& task, const std::function<void()>& work)
    {
        m_dialogue.watch();
        const double ms = milliseconds(work);
        if (ms > 1000) {
            const double silence = m_dialogue.longestSilence();
            std::cerr << task.toStdString() << " takes " << int(ms) << " ms, "
                      << (silence > 1000 ? "of which " + std::to_string(int(silence)) + " ms without progress"
                                         : std::string("and shows its progress"))
                      << '.' << std::endl;
        }
        return m_dialogue.longestSilence();
    }

    /// The longest time without progress since the task that watch() runs began.
    double silenceSoFar() const { return m_dialogue.longestSilence(); }

    Context context{m_settings, m_dialogue};
};

/// From the program's first line to its window waiting for the user with the firm open; the shutdown after
/// it is not counted.
double startOnce(const Books& books)
{
    QElapsedTimer timer;
    timer.start();
    const auto program = std::make_unique<RunningProgram>(books.settings, books.firm.name);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (!program->context.hasFirm())
        throw Error("The program did not open " + books.firm.name + ".");
    // Ending the program waits for what the window goes on doing beside it, so that it does not slow the next
    // try.
    return ms;
}

/// The fastest of a few tries of each of two things, taking turns, so that a spell of load on the machine or
/// of slow flushes on its disk falls on both rather than on one of them.
struct Pair {
    double large = std::numeric_limits<double>::max();
    double empty = std::numeric_limits<double>::max();
};

Pair fastestInTurns(int times, const std::function<double()>& large, const std::function<double()>& empty)
{
    Pair best;
    for (int i = 0; i < times; ++i) {
        best.large = std::min(best.large, large());
        best.empty = std::min(best.empty, empty());
    }
    return best;
}

/// Saves of an invoice of five goods rows, of the cards that have most in stock, for the customer of the
/// first invoice.
class InvoiceSaves {
public:
    explicit InvoiceSaves(const Books& books) : m_station(books)
    {
        Database& db = m_station.context.db();
        m_goods = db.rows("SELECT cislo AS zbozi FROM zbozi ORDER BY zasoby DESC, cislo LIMIT 5");
        m_customer = db.scalar<qint64>("SELECT cislo FROM adresar WHERE odberatel ORDER BY cislo LIMIT 1");
        if (m_goods.size() < 5 || m_customer == 0)
            throw Error("The firm has too few goods or no customer.");
    }

    /// How long one more save takes.
    double once()
    {
        IssuedInvoice invoice(m_station.context);
        invoice.nacti(OpenMode::New);
        invoice.enter(f::doklad, "FV").enter(f::odberatel, m_customer).enter(f::konst_symb, 308);
        invoice.enter(f::forma_uhr, "P");
        for (const Record& card : m_goods) {
            const int row =
                isBlankRow(invoice.rows.back()) ? int(invoice.rows.size()) - 1 : invoice.appendRow();
            invoice.enter(row, f::lokace, "HL").enter(row, f::zbozi, card[f::zbozi]);
            invoice.enter(row, f::mnozstvi, 1).enter(row, f::predkontac, "ZBOZI");
        }
        std::optional<Refusal> refusal;
        const double ms = milliseconds([&] { refusal = invoice.save(); });
        if (refusal)
            throw Error("The invoice was refused.");
        return ms;
    }

private:
    Station m_station;
    Records m_goods;
    qint64 m_customer = 0;
};

Pair saveMs(const Books& large, const Books& empty)
{
    InvoiceSaves largeSaves(large);
    InvoiceSaves emptySaves(empty);
    return fastestInTurns(
        2 * repeats, [&] { return largeSaves.once(); }, [&] { return emptySaves.once(); });
}

/// The journal and balances made again, against writing the same journal lines with nothing to work out.
double rebuildRatio(const Books& books)
{
    Station station(books);
    Database& db = station.context.db();
    double rebuild = 0;
    station.watch("The rebuild of the journal",
                  [&] { rebuild = milliseconds([&] { aktDenik(station.context); }); });
    const Records lines = db.select(t::denik, "1");
    const double plain = fastest(
        [&] {
            Transaction transaction(db);
            clearJournal(db);
            for (Record line : lines)
                db.insert(line);
        },
        1);
    return rebuild / plain;
}

struct Restore {
    /// How many times the work that the restore takes its bound allows.
    double margin = 0;
    /// The longest time in which it showed no progress before it began to read the backup's data: while
    /// it backs the firm up, unpacks the backup and checks it.
    double startSilenceMs = 0;
};

/// The restore of the firm's own backup: the steps of SQLite are counted as the bound counts them, once for
/// each question whether to stop.
Restore restoreOf(const Books& books, const QString& folder)
{
    Station station(books);
    Context& context = station.context;
    if (!zalohovat(context, folder))
        throw Error("The large firm cannot be backed up.");
    const QString archive = folder + '/' + listBackups(context, folder).back().name;
    const qint64 bytes = QFileInfo(context.db().path()).size();
    qint64 questions = 0;
    double startSilence = 0;
    const auto begins = [&](const QString& step) {
        if (step == u"Načítám data ze zálohy")
            startSilence = station.silenceSoFar();
    };
    station.watch("The restore of the large firm", [&] {
        if (obnovit(context, archive, begins, [&] { return ++questions < 0; }) != RestoreResult::Restored)
            throw Error("The large firm's backup is not restored.");
    });
    const qint64 steps = questions * Database::stepsBetweenQuestions;
    std::cerr << "Its restore takes " << steps << " steps of SQLite, "
              << steps / std::max<qint64>(1, bytes >> 20) << " for each of its " << (bytes >> 20) << " MB."
              << std::endl;
    return {double(restoreLimits(bytes).steps) / double(std::max<qint64>(1, steps)), startSilence};
}

double trialBalanceMs(const Books& books)
{
    Station station(books);
    const int year = station.context.obdobirok;
    const ledger::Period period{firstDayOfYear(year), lastDayOfYear(year)};
    return fastest([&] { (void)ledger::posnova(station.context.db(), {}, period); });
}

double vatReturnMs(const Books& books)
{
    Station station(books);
    VatReturn vat(station.context, vatLayout2009());
    vat.obdobi = 1;
    return fastest([&] { vat.nacti(); });
}

/// Laid out and written, the journal of the open year as the journal's own list prints it.
double pdfPagesPerSecond(const Books& books, const QString& folder)
{
    Station station(books);
    const Catalogue catalogue;
    const auto printout = std::ranges::find_if(catalogue.printouts(), [](const Printout& p) {
        return p.form == u"ucetni_denik" && p.text == u"Účetní deník";
    });
    if (printout == catalogue.printouts().end())
        throw Error("The journal has no printout.");
    FormRegistry registry;
    registerSubsystems(registry);
    SamplePrinter printer(station.context, registry);
    const PrintJob job = printer.jobOf(*printout);
    int pages = 0;
    double ms = 0;
    station.watch("The journal of the year as a PDF", [&] {
        ms = milliseconds([&] {
            // As the print dialog writes a text PDF.
            PdfListener listener(station.context);
            const report::Pages laidOut = layOut(station.context, job, listener);
            writePdf(pageRange(laidOut), folder + "/denik.pdf", PdfKind::Text, {.title = printout->text},
                     listener);
            pages = int(laidOut.size());
        });
    });
    std::cerr << "The journal of the year has " << pages << " pages." << std::endl;
    return pages / (ms / 1000);
}

/// What the statements of one opening took inside SQLite, by the profile that SQLite itself keeps.
class StatementClock {
public:
    explicit StatementClock(Database& db) : m_db(db.handle())
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_PROFILE, &StatementClock::profile, this);
    }
    ~StatementClock() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }

    double milliseconds() const { return double(m_nanoseconds) / 1e6; }

private:
    static int profile(unsigned, void* self, void*, void* nanoseconds)
    {
        static_cast<StatementClock*>(self)->m_nanoseconds += *static_cast<sqlite3_int64*>(nanoseconds);
        return 0;
    }

    sqlite3* m_db;
    sqlite3_int64 m_nanoseconds = 0;
};

struct ListTime {
    QString form;
    double openedMs = 0;
    double sqlMs = 0;
};

/// Every document list of the registry, opened from the menu's state and painted.
ListTime slowestList(const Books& books)
{
    RunningProgram program(books.settings, books.firm.name);
    Workspace& workspace = program.application.window().workspace();
    ListTime slowest;
    for (const DocumentKind* kind : documentKinds()) {
        if (!kind->list || !program.context.db().exists(QString("SELECT 1 FROM %1").arg(kind->head->name())))
            continue;
        ListTime time{kind->list};
        for (int round = 0; round < 3; ++round) {
            StatementClock clock(program.context.db());
            const double opened = milliseconds([&] {
                program.user.open(kind->list);
                (void)workspace.window()->grab();
            });
            if (round == 0 || opened < time.openedMs)
                time = {kind->list, opened, clock.milliseconds()};
            program.user.run([&] {
                if (Pform* form = workspace.findForm(kind->list))
                    form->zavrit();
            });
        }
        if (time.openedMs > slowest.openedMs)
            slowest = time;
    }
    return slowest;
}

/// The desktop's figures, added up as its thread adds them, through a connection of their own.
double summaryMs(const Books& books)
{
    Station station(books);
    const std::atomic<bool> stop = false;
    return fastest([&] {
        (void)firmSummary(station.context.db().path(), station.context.today(),
                          station.context.isDoubleEntry(), stop);
    });
}

/// The invoices of either kind opened at once after the other closes, when the desktop adds its figures up
/// again: the slower of the two.
double listAfterCloseMs(const Books& books)
{
    RunningProgram program(books.settings, books.firm.name);
    Workspace& workspace = program.application.window().workspace();
    const auto close = [&](const QString& name) {
        program.user.run([&] {
            if (Pform* form = workspace.findForm(name))
                form->zavrit();
        });
    };
    double issued = std::numeric_limits<double>::max();
    double received = issued;
    const auto openAfter = [&](const QString& closed, const QString& opened) {
        program.user.open(closed);
        close(closed);
        const double ms = milliseconds([&] {
            program.user.open(opened);
            (void)workspace.window()->grab();
        });
        close(opened);
        return ms;
    };
    for (int i = 0; i < repeats; ++i) {
        issued = std::min(issued, openAfter("fa_prijate", "fa_vydane"));
        received = std::min(received, openAfter("fa_vydane", "fa_prijate"));
    }
    std::cerr << "Opened at once after the other closes, the issued invoices take " << issued
              << " ms, the received " << received << " ms." << std::endl;
    return std::max(issued, received);
}

/// In a process of its own, so that building the books does not count.
double peakMb(const Books& books)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"peak", books.settings, books.firm.name});
    if (!child.waitForFinished(300'000) || child.exitCode() != 0)
        throw Error("The peak measurement failed: " + QString::fromUtf8(child.readAllStandardError()));
    return QString::fromUtf8(child.readAllStandardOutput()).trimmed().toDouble();
}

/// By default five of the largest agendas; others may be named after the firm.
void measurePeak(const QString& settings, const QString& firm, QStringList agendas)
{
    if (agendas.isEmpty())
        agendas = {"fa_vydane", "fa_prijate", "banka", "ucetni_denik", "zbozi"};
    RunningProgram program(settings, firm);
    for (const QString& agenda : agendas)
        program.user.open(agenda);
    // Not getrusage(): its peak counts the memory of the parent that forked this process.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        throw Error("Cannot read the peak memory.");
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            std::cout << line.mid(6).trimmed().split(' ').first().toDouble() / 1024 << std::endl;
    }
}

/// The documents of the firm, of every kind.
qint64 documentCount(const Books& books)
{
    Station station(books);
    qint64 count = 0;
    for (const DocumentKind* kind : documentKinds())
        count += station.context.db().scalar<qint64>("SELECT count(*) FROM " + kind->head->name());
    return count;
}

int run(const QString& firms)
{
    const QTemporaryDir folder;
    const QString pathdata = copyOf(firms, folder.filePath("data"));
    const Books empty = booksOf(pathdata, emptyFirmName, folder.filePath("settings.ini"));
    const Books large = booksOf(pathdata, largeFirmName, folder.filePath("settings.ini"));
    std::cerr << "The large firm has " << documentCount(large) << " documents, the empty one "
              << documentCount(empty) << "." << std::endl;

    const auto [startLarge, startEmpty] = fastestInTurns(
        3, [&] { return startOnce(large); }, [&] { return startOnce(empty); });
    std::cerr << "A start takes " << startLarge << " ms in the large firm, " << startEmpty
              << " ms in the empty one." << std::endl;
    say("start_ratio", startLarge / startEmpty, "x");
    const auto [saveLarge, saveEmpty] = saveMs(large, empty);
    std::cerr << "A save takes " << saveLarge << " ms in the large firm, " << saveEmpty
              << " ms in the empty one." << std::endl;
    say("save_ratio", saveLarge / saveEmpty, "x");
    const ListTime list = slowestList(large);
    std::cerr << "The slowest list is " << list.form.toStdString() << ", its statements take " << list.sqlMs
              << " ms." << std::endl;
    say("list_ratio", list.openedMs / std::max(list.sqlMs, 0.001), "x");
    say("rebuild_ratio", rebuildRatio(large), "x");
    say("list_ms", list.openedMs, "ms");
    say("list_after_close_ms", listAfterCloseMs(large), "ms");
    say("summary_ms", summaryMs(large), "ms");
    say("trial_balance_ms", trialBalanceMs(large), "ms");
    say("vat_return_ms", vatReturnMs(large), "ms");
    say("pdf_pages_per_s", pdfPagesPerSecond(large, folder.path()), "pages/s");
    say("peak_mb", peakMb(large), "MB");
    QDir().mkpath(folder.filePath("backups"));
    const Restore restore = restoreOf(large, folder.filePath("backups"));
    say("restore_margin", restore.margin, "x");
    say("restore_start_silence_ms", restore.startSilenceMs, "ms");
    return 0;
}

} // namespace
} // namespace zepo

int main(int argc, char** argv)
{
    zepo::ToolApplication application(argc, argv);
    const QStringList words = application.arguments();
    try {
        if (words.value(1) == u"peak") {
            zepo::measurePeak(words.value(2), words.value(3), words.mid(4));
            return 0;
        }
        const QCommandLineOption documents("documents", "The documents of the large firm, over ten years.",
                                           "N", "100000");
        const QCommandLineOption firms("firms", "Where the large and the empty firm are kept between runs.",
                                       "DIR");
        QCommandLineParser parser;
        parser.setApplicationDescription("Measures the program on a large firm against an empty one.");
        parser.addOptions({documents, firms});
        parser.addHelpOption();
        parser.process(application);
        if (parser.value(documents).toInt() < 100)
            parser.showHelp(2);
        const QTemporaryDir made;
        const QString folder = parser.isSet(firms) ? parser.value(firms) : made.filePath("firms");
        zepo::makeFirms(folder, parser.value(documents).toInt());
        return zepo::run(folder);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
