#include "tools/faults/audit.h"
#include "tools/faults/jobs.h"
#include "tools/faults/trials.h"
#include "tools/faults/workstation.h"

#include <iostream>

namespace zepo {
namespace {

constexpr int racers = 4;
constexpr int contestedInvoices = 2;

/// Whoever is told that the data are in use tries again.
void patiently(const std::function<void()>& action)
{
    while (true) {
        try {
            return action();
        } catch (const DatabaseError& error) {
            if (error.number() != DatabaseError::inUse)
                throw;
        }
    }
}

void runRacers(const SampleFolder& sample, const FirmEntry& firm, int rounds)
{
    std::list<Worker> workers;
    for (int crowns = 1; crowns <= racers; ++crowns)
        workers.emplace_back("racer", Assignment{sample.path(), firm, QString::number(crowns), {}, rounds})
            .listen();
    for (Worker& worker : workers)
        worker.closeWriteChannel();
    for (Worker& worker : workers) {
        const QStringList said = worker.hearOut();
        expect(worker.hasSucceeded(), "a racer has failed: " + said.join(u'\n'));
    }
}

qint64 distinctNumbers(Database& db, const DocumentKind& kind)
{
    return db.scalar<qint64>("SELECT count(DISTINCT doklad || '/' || cislo) FROM " + kind.head->name());
}

Money paidSoFar(Database& db)
{
    Records invoices = plainInvoices(db);
    invoices.erase(invoices.begin() + contestedInvoices, invoices.end());
    return sum(invoices, f::celkem) - sum(invoices, f::zustatek);
}

} // namespace

void tryRace(const Trial& trial)
{
    const SampleFolder sample;
    for (const FirmEntry& firm : sample.firms()) {
        Workstation station(sample.path(), firm);
        Database& db = station.db();
        const DocumentKind& bank = bankKind(station.context);
        const qint64 invoices = distinctNumbers(db, kinds::fa_vydane);
        const qint64 payments = distinctNumbers(db, bank);
        const Money paid = paidSoFar(db);

        runRacers(sample, firm, trial.rounds);

        const int added = racers * trial.rounds;
        expect(distinctNumbers(db, kinds::fa_vydane) == invoices + added,
               "an invoice number is lost or repeated");
        expect(distinctNumbers(db, bank) == payments + added, "a payment number is lost or repeated");
        expect(paidSoFar(db) == paid + Money(trial.rounds * racers * (racers + 1) / 2), "a payment is lost");
        expectSoundBooks(station.context);
        say(QString("%1: %2 invoices, changes and payments from %3 programs")
                .arg(firm.name)
                .arg(added)
                .arg(racers));
    }
}

void race(const Assignment& assignment)
{
    Workstation station(assignment.pathdata, assignment.firm);
    const Money crowns = assignment.task.toInt();
    // Read once, as by editors that stay open while everybody pays.
    std::vector<DocumentData> invoices;
    for (const Records heads = plainInvoices(station.db());
         const Record& head : heads | std::views::take(contestedInvoices))
        invoices.push_back(loadDocument(station.db(), kinds::fa_vydane, head[f::spojeni]).value());

    say("ready");
    std::cin.get();
    for (int round = 0; round < assignment.rounds; ++round) {
        const DocumentData& invoice = invoices[round % invoices.size()];
        patiently([&] { issueCopy(station.context, invoice); });
        patiently([&] { pay(station.context, invoice.head, crowns); });
        patiently([&] { raisePrice(station.context, invoice, crowns); });
    }
}

} // namespace zepo
