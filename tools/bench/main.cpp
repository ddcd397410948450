// How fast the program is on a large firm, measured against a small one and against plain SQLite. Each
// figure is one line "name value unit".

#include "app/subsystems.h"
#include "core/open_firm.h"
#include "core/rebuild.h"
#include "programy/closings/vat_return.h"
#include "programy/codelists/ledger.h"
#include "programy/firms/installation.h"
#include "programy/framework/form_registry.h"
#include "programy/invoices/issued_invoice.h"
#include "report/file_output.h"
#include "report/myrootlistener.h"
#include "tests/support/running_program.h"
#include "tests/support/tool_application.h"
#include "tools/print/sample_printer.h"
#include "tools/sample/sample.h"
#include "tools/sample/sample_firms.h"
#include "tools/sample/unattended.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>
#include <sqlite3.h>
#include <sys/resource.h>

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

/// A data folder with the double-entry sample firm of that size.
struct Books {
    QString pathdata;
    FirmEntry firm;
    QString settings;
};

Books makeBooks(const QString& folder, int documents)
{
    Books books{folder + "/data", {}, folder + "/settings.ini"};
    Settings settings(folder + "/founder.ini");
    Unattended dialogue;
    Context founder(settings, dialogue);
    founder.clock.set(QDateTime(sampleEnd, QTime(12, 0)));
    founder.pathdata = books.pathdata;
    books.firm = createSampleFirm(founder, "PÚ", documents);
    Settings(books.settings).regvalue(dataFolderSetting, books.pathdata);
    return books;
}

/// The program without its window, with the firm and its sample year open. It goes on wherever it is asked
/// whether to, so that a sale may take the last piece in stock; anything else is a failure.
class Station {
    class Agreeing : public Unattended {
        Button messagebox(const Message& message) override
        {
            if (message.buttons == Buttons::OK || message.buttons == Buttons::Storno)
                throw Error(message.text);
            return Button::Ano;
        }
    };

    QTemporaryDir m_home;
    Settings m_settings{m_home.filePath("settings.ini")};
    Agreeing m_dialogue;

public:
    explicit Station(const Books& books)
    {
        context.clock.set(QDateTime(sampleEnd, QTime(12, 0)));
        context.pathdata = books.pathdata;
        openKonfig(context);
        openFirm(context, books.firm);
        otevriObdobi(context, sampleStart.year());
    }

    Context context{m_settings, m_dialogue};
};

/// More partners and goods cards than the sample's business needs, as a firm has after years of trade.
void widenCodeLists(const Books& books, int partners, int goods)
{
    Station station(books);
    Database& db = station.context.db();
    Transaction transaction(db);
    for (auto n = db.scalar<qint64>("SELECT count(*) FROM adresar"); n < partners; ++n) {
        db.insert(Record(t::adresar)
                      .set(f::firma_nazev, QString("Zákazník %1 s.r.o.").arg(n + 1))
                      .set(f::adresa, QString("Dlouhá %1").arg(n % 200 + 1))
                      .set(f::psc, "60200")
                      .set(f::mesto, "Brno")
                      .set(f::stat, "CZ")
                      .set(f::je_odberatel, true));
    }
    for (auto n = db.scalar<qint64>("SELECT count(*) FROM zbozi"); n < goods; ++n) {
        db.insert(Record(t::zbozi)
                      .set(f::cislo_text, QString("Z-%1").arg(n + 1, 5, 10, QChar('0')))
                      .set(f::skupina, "OST")
                      .set(f::nazev, QString("Spojovací materiál, balení %1").arg(n + 1))
                      .set(f::jednotka, "ks")
                      .set(f::vbaleni, 1)
                      .set(f::nakupni_cena, Money(n % 900 + 10))
                      .set(f::prod_zaklad, Money(n % 900 + 25))
                      .set(f::dph_proc, 21));
    }
    transaction.commit();
}

double startMs(const Books& books)
{
    return fastest([&] { RunningProgram program(books.settings, books.firm.name); }, 3);
}

/// Five goods rows of the cards that have most in stock, for the customer of the first invoice.
double saveMs(const Books& books)
{
    Station station(books);
    Database& db = station.context.db();
    const Records goods = db.rows("SELECT cislo AS zbozi FROM zbozi ORDER BY zasoby DESC, cislo LIMIT 5");
    const auto customer = db.scalar<qint64>("SELECT odberatel FROM fa_vydane_m ORDER BY spojeni LIMIT 1");
    if (goods.size() < 5 || customer == 0)
        throw Error("The firm has too few goods or no customer.");
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < repeats; ++i) {
        IssuedInvoice invoice(station.context);
        invoice.nacti(OpenMode::New);
        invoice.enter(f::doklad, "FV").enter(f::odberatel, customer).enter(f::konst_symb, 308);
        invoice.enter(f::forma_uhr, "P");
        for (const Record& card : goods) {
            const int row =
                isBlankRow(invoice.rows.back()) ? int(invoice.rows.size()) - 1 : invoice.appendRow();
            invoice.enter(row, f::lokace, "HL").enter(row, f::zbozi, card[f::zbozi]);
            invoice.enter(row, f::mnozstvi, 1).enter(row, f::predkontac, "ZBOZI");
        }
        std::optional<Refusal> refusal;
        best = std::min(best, milliseconds([&] { refusal = invoice.save(); }));
        if (refusal)
            throw Error("The invoice was refused.");
    }
    return best;
}

/// The journal and balances made again, against writing the same journal lines with nothing to work out.
double rebuildRatio(const Books& books)
{
    Station station(books);
    Database& db = station.context.db();
    const double rebuild = fastest([&] { aktDenik(station.context); }, 3);
    const Records lines = db.select(t::denik, "1");
    const double plain = fastest(
        [&] {
            Transaction transaction(db);
            db.exec("DELETE FROM denik");
            for (Record line : lines)
                db.insert(line);
        },
        3);
    return rebuild / plain;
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
    const double ms = milliseconds([&] {
        MyRootListener listener(station.context);
        const report::Pages laidOut = layOut(station.context, job, listener);
        writePdf(pageRange(laidOut), folder + "/denik.pdf", PdfKind::Text, {.title = printout->text},
                 listener);
        pages = int(laidOut.size());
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

/// In a process of its own, so that building the books does not count.
double peakMb(const Books& books)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"peak", books.settings, books.firm.name});
    if (!child.waitForFinished(300'000) || child.exitCode() != 0)
        throw Error("The peak measurement failed: " + QString::fromUtf8(child.readAllStandardError()));
    return QString::fromUtf8(child.readAllStandardOutput()).trimmed().toDouble();
}

void measurePeak(const QString& settings, const QString& firm)
{
    RunningProgram program(settings, firm);
    for (const char* agenda : {"fa_vydane", "fa_prijate", "banka", "ucetni_denik", "zbozi"})
        program.user.open(agenda);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::cout << double(usage.ru_maxrss) / 1024 << std::endl;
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

int run(int documents)
{
    const QTemporaryDir folder;
    QElapsedTimer built;
    built.start();
    const Books small = makeBooks(folder.filePath("small"), 1);
    const Books large = makeBooks(folder.filePath("large"), documents);
    widenCodeLists(large, 5'000, 10'000);
    std::cerr << "Built " << documentCount(large)
              << " documents, 5 000 partners and 10 000 goods cards against " << documentCount(small)
              << " documents in " << built.elapsed() / 1000 << " s." << std::endl;

    say("start_ratio", startMs(large) / startMs(small), "x");
    say("save_ratio", saveMs(large) / saveMs(small), "x");
    const ListTime list = slowestList(large);
    std::cerr << "The slowest list is " << list.form.toStdString() << "." << std::endl;
    say("list_ratio", list.openedMs / std::max(list.sqlMs, 0.001), "x");
    say("rebuild_ratio", rebuildRatio(large), "x");
    say("list_ms", list.openedMs, "ms");
    say("trial_balance_ms", trialBalanceMs(large), "ms");
    say("vat_return_ms", vatReturnMs(large), "ms");
    say("pdf_pages_per_s", pdfPagesPerSecond(large, folder.path()), "pages/s");
    say("peak_mb", peakMb(large), "MB");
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
            zepo::measurePeak(words.value(2), words.value(3));
            return 0;
        }
        const QCommandLineOption documents("documents", "The number of invoices of the large firm.", "N",
                                           "10000");
        QCommandLineParser parser;
        parser.setApplicationDescription("Measures the program on a large sample firm.");
        parser.addOptions({documents});
        parser.addHelpOption();
        parser.process(application);
        if (parser.value(documents).toInt() < 1)
            parser.showHelp(2);
        return zepo::run(parser.value(documents).toInt());
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
