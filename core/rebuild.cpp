/*
 * Discards derived rows and balances and replays the stored documents to make them again. Each
 * public function opens a transaction, resets what it is about to derive, then lets `walk` hand it
 * the documents one at a time. The reset must come first, since the replay adds to what it finds.
 * `deriveBooks` calls these functions inside a transaction of its own.
 */
#include "core/rebuild.h"

#include "core/instalments.h"
#include "core/journal.h"
#include "core/payable.h"
#include "core/settlement.h"
#include "core/stock.h"
#include "core/trip_cost.h"
#include "schema/balances.h"

namespace zepo {
namespace {

/// Visits every document of these kinds behind a progress bar.
void walk(Context& context, const std::vector<const DocumentKind*>& kinds,
          const std::function<void(const DocumentKind&, DocumentData&)>& visit)
{
    // Counted beforehand so that the bar covers all the kinds together instead of starting again
    // for each.
    qint64 total = 0;
    for (const DocumentKind* kind : kinds)
        total += context.db().scalar<qint64>("SELECT count(*) FROM " + kind->head->name());

    Progress progress(context.dialogue(), "Aktualizuji související záznamy...");
    qint64 done = 0;
    for (const DocumentKind* kind : kinds) {
        forEachDocument(context.db(), *kind, [&](DocumentData& document) {
            visit(*kind, document);
            progress.advance(++done, total);
        });
    }
}

/// Makes every invoice, receivable and liability unpaid, and settles the contracts in one go each.
void resetBalances(const Context& context)
{
    for (const Payable& payable : payables()) {
        if (payable.isContract())
            forEachDocument(context.db(), payable.kind,
                            [&](DocumentData& contract) { settleContract(context, contract); });
        else
            context.db().exec("UPDATE " + payable.kind.head->name()
                              + " SET zustatek = celkem, zustatekcz = celkemcz, zaplaceno = ''");
    }
}

void payAgain(const Context& context, const DocumentKind& kind, const DocumentData& document)
{
    Payments payments = paymentsOf(context, kind, document);
    // Payments to contracts are left out because `resetBalances` has already settled those;
    // replaying them would count them twice.
    std::erase_if(payments,
                  [](const Payment& payment) { return payment.parovano.startsWith(kinds::leasing.letter); });
    settle(context, {}, payments);
}

void repriceTrips(Database& db)
{
    // Only trips linked to an entry have one to reprice; 0 in `spojeni` means no link.
    for (const Record& trip : db.select(t::jizdy, "spojeni <> 0"))
        repriceEntry(db, trip);
}

} // namespace

void aktDenik(Context& context)
{
    Transaction transaction(context.db());
    {
        // The inner block ends the notice before `walk` shows its progress bar.
        const WorkNotice notice(context.dialogue(), "Připravuji aktualizaci deníku...");
        clearJournal(context.db());
        resetBalances(context);
    }
    walk(context, postedKinds(), [&](const DocumentKind& kind, const DocumentData& document) {
        writeJournalLines(context, kind, document);
        payAgain(context, kind, document);
    });
    transaction.commit();
}

void prepocetUhrad(Context& context)
{
    Database& db = context.db();
    Transaction transaction(db);
    // Repricing precedes the replay, which must read the final amounts of the entries made from
    // trips.
    repriceTrips(db);
    resetBalances(context);
    walk(context, {&kinds::denik}, [&](const DocumentKind& kind, DocumentData& entry) {
        // Only the symbol that names an instalment is the entry's own.
        if (!entry.head[f::parovano].startsWith(kinds::leasing.letter))
            entry.head.set(f::variabilni, {});
        takePaidPartner(db, entry.head);
        // The head was changed only in memory, so it is stored here; `payAgain` then works from
        // the same changed entry.
        db.update(entry.head);
        payAgain(context, kind, entry);
    });
    transaction.commit();
}

void rebuildStock(Context& context)
{
    Database& db = context.db();
    Transaction transaction(db);
    // Without this, the inserts below would double every movement.
    db.exec("DELETE FROM zbozi_polozky");
    walk(context, stockMovingKinds(), [&](const DocumentKind& kind, const DocumentData& document) {
        for (Record& movement : stockMovements(context, kind, document))
            db.insert(movement);
    });
    // Prices wait until all the movements are in. The loop takes every card, not just those that
    // moved, so that a card left without movements is recomputed too.
    for (const Record& card : db.rows("SELECT cislo FROM zbozi"))
        porizovaciCeny(db, card[f::cislo_text]);
    transaction.commit();
}

} // namespace zepo
