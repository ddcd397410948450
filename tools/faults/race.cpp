/*
 * Lets several processes write to the same books at once and checks that nothing gets lost between
 * them. tryRace counts numbers and payments, lets runRacers start the workers, and counts again;
 * race is what each worker runs. A worker reads its invoices, says that it is ready and waits on
 * its standard input, which runRacers closes once all have answered, so that they set off
 * together.
 */
#include "tools/faults/audit.h"
#include "tools/faults/jobs.h"
#include "tools/faults/trials.h"
#include "tools/faults/workstation.h"
#include "tools/sample/random.h"

#include <QThread>

#include <iostream>
#include <numeric>

namespace zepo {
namespace {

constexpr int racers = 4;
constexpr int contestedInvoices = 2;

/// Whoever is told that the data are in use tries again.
void patiently(const std::function<void()>& action)
{
    // No pause and no limit: the loop ends when the action returns, or when it throws anything but
    // inUse.
    while (true) {
        try {
            return action();
        } catch (const DatabaseError& error) {
            if (error.number() != DatabaseError::inUse)
                throw;
        }
    }
}

void runRacers(const SampleFolder& sample, const FirmEntry& firm, const Trial& trial)
{
    std::list<Worker> workers;
    for (int crowns = 1; crowns <= racers; ++crowns)
        workers
            .emplace_back("racer",
                          Assignment{sample.path(), firm, QString::number(crowns), trial.seed, trial.rounds})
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
    // Two documents under one number count once, so a repeated number leaves the count as short as
    // a lost document does.
    return db.scalar<qint64>("SELECT count(DISTINCT doklad || '/' || cislo) FROM " + kind.head->name());
}

/// On each contested invoice.
std::vector<Money> paidSoFar(Database& db)
{
    // Total less remainder, so a price raise that moves both leaves the result alone: 1000 with
    // 400 left is 600 paid, and so is 1003 with 403 left.
    std::vector<Money> paid;
    for (const Record& invoice : plainInvoices(db) | std::views::take(contestedInvoices))
        paid.push_back(invoice[f::celkem] - invoice[f::zustatek]);
    return paid;
}

Money total(const std::vector<Money>& amounts)
{
    return std::accumulate(amounts.begin(), amounts.end(), Money());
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
        const std::vector<Money> paid = paidSoFar(db);

        runRacers(sample, firm, trial);

        const int added = racers * trial.rounds;
        expect(distinctNumbers(db, kinds::fa_vydane) == invoices + added,
               "an invoice number is lost or repeated");
        expect(distinctNumbers(db, bank) == payments + added, "a payment number is lost or repeated");
        const std::vector<Money> paidNow = paidSoFar(db);
        // The racers pay 1, 2, 3 and 4 crowns a round, which is 4 * 5 / 2 = 10 together; over 250
        // rounds the contested invoices must gain 2500.
        expect(total(paidNow) == total(paid) + Money(trial.rounds * racers * (racers + 1) / 2),
               "a payment is lost");
        expectSoundBooks(station.context);
        QStringList shares;
        for (std::size_t invoice = 0; invoice < paid.size(); ++invoice)
            shares << (paidNow[invoice] - paid[invoice]).toString(0);
        say(QString("%1: %2 invoices, changes and payments from %3 programs, paid %4 Kč on the contested "
                    "invoices")
                .arg(firm.name)
                .arg(added)
                .arg(racers)
                .arg(shares.join(" and ")));
    }
}

void race(const Assignment& assignment)
{
    Workstation station(assignment.pathdata, assignment.firm);
    // The task of a racer is the sum that it pays each time, from 1 up to racers, written as text.
    const Money crowns = assignment.task.toInt();
    // Each racer draws its own chances from the seed, so that another seed meets other collisions.
    Random random(assignment.seed + '/' + assignment.firm.mode + '/' + assignment.task);
    // Read once, as by editors that stay open while everybody pays.
    std::vector<DocumentData> invoices;
    for (const Records heads = plainInvoices(station.db());
         const Record& head : heads | std::views::take(contestedInvoices))
        invoices.push_back(loadDocument(station.db(), kinds::fa_vydane, head[f::spojeni]).value());

    say("ready");
    std::cin.get();
    for (int round = 0; round < assignment.rounds; ++round) {
        // Stays as it was read before the start, so a raise by 3 on a base of 100 writes 103 in
        // each round, over whatever others have stored since, and must not undo their payments.
        const DocumentData& invoice = random.oneOf(invoices);
        std::array<std::function<void()>, 3> steps{
            [&] { patiently([&] { issueCopy(station.context, invoice); }); },
            [&] { patiently([&] { pay(station.context, invoice.head, crowns); }); },
            [&] { patiently([&] { raisePrice(station.context, invoice, crowns); }); },
        };
        // Shuffles from the end: the last step changes places with one of all three, itself
        // included, then the second with one of the first two.
        for (std::size_t step = steps.size(); step > 1; --step)
            std::swap(steps[step - 1], steps[std::size_t(random.between(0, int(step) - 1))]);
        for (const auto& step : steps) {
            // A pause now and then lets another racer in between two steps.
            if (random.chance(25))
                QThread::usleep(ulong(random.between(0, 2000)));
            step();
        }
    }
}

} // namespace zepo
