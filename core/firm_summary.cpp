#include "core/firm_summary.h"

#include "core/context.h"
#include "core/money_movements.h"
#include "core/payable.h"
#include "core/payment.h"
#include "core/stock.h"
#include "platform/lock_wait.h"

#include <sqlite3.h>

namespace zepo {
namespace {

/// What the documents of a kind dated up to `day` had left open that day. Their balances are lowered by
/// every payment already, so what the payments of later days took is added back.
Money openAt(Database& db, const Payable& payable, QDate day, bool doubleEntry)
{
    const QString head = payable.kind.head->name();
    const QString date = payable.kind.date.name();
    const Money open =
        db.scalar<Money>("SELECT sum(zustatekcz) FROM " + head + " WHERE " + date + " <= ?", day);
    // The pairing key is the letter, the series in 3 places and the number in 8, as `PairingKey` writes it.
    const Money paidLater = db.scalar<Money>(
        "SELECT sum(p.settledcz) FROM (" + settledPaymentsSql(doubleEntry, payable.receivable) + ") p JOIN "
            + head
            + " m ON m.doklad = rtrim(substr(p.parovano, 2, 3)) AND m.cislo = CAST(substr(p.parovano, 5, 8) AS "
              "INTEGER) WHERE p.datum > ? AND substr(p.parovano, 1, 12) = printf('%s%-3s%8d', ?, m.doklad, "
              "m.cislo) AND m."
            + date + " <= ? AND (p.mena IS NULL OR p.mena = m.mena)",
        day, QString(payable.kind.letter), day);
    return open + paidLater;
}

/// The goods in stock on `day`, each card valued as the latest that had come in by then. Only the cards that
/// moved later differ from their own figures.
Money stockAt(Database& db, QDate day)
{
    // Mostly nothing has moved since, which the index of days tells at once.
    if (!db.exists("SELECT 1 FROM zbozi_polozky WHERE datum > ?", day))
        return db.scalar<Money>("SELECT sum(cca_porizeni) FROM zbozi");
    Money value = db.scalar<Money>(
        "SELECT sum(cca_porizeni) FROM zbozi WHERE cislo NOT IN (SELECT zbozi FROM zbozi_polozky WHERE datum > ?)",
        day);
    for (const Record& card :
         db.rows("SELECT zbozi, sum(mnozstvi) AS mnozstvi FROM zbozi_polozky WHERE zbozi IN "
                 "(SELECT zbozi FROM zbozi_polozky WHERE datum > ?) AND zbozi IN (SELECT "
                 "cislo FROM zbozi) AND datum <= ? GROUP BY zbozi",
                 day, day))
        value += stockValue(db, card[f::zbozi], card[f::mnozstvi], day);
    return value;
}

/// How many steps of SQLite's machine a statement takes between two looks at its stop.
constexpr int stepsBetweenLooks = 100;

/// A non-zero answer interrupts the running statement, which then throws.
int isStopped(void* stop)
{
    return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

} // namespace

FirmSummary firmSummary(const QString& path, QDate today, bool doubleEntry, const std::atomic<bool>& stop)
{
    // A statement that waits for a file that another program holds runs no steps, so it would look at its
    // stop only once the patience has passed.
    const LockWait::Stopping stopping(stop);
    Database db(path);
    // Each figure reads its pages once, so the cache of the firm's own connection, sixteen MB, would only add
    // to the memory of the agendas that the user opens meanwhile, and take longer to fill.
    db.execScript("PRAGMA cache_size = -1000");
    sqlite3_progress_handler(db.handle(), stepsBetweenLooks, isStopped,
                             const_cast<std::atomic<bool>*>(&stop));
    return firmSummary(db, today, doubleEntry);
}

FirmSummary firmSummary(const Context& context)
{
    return firmSummary(context.db(), context.today(), context.isDoubleEntry());
}

FirmSummary firmSummary(Database& db, QDate today, bool doubleEntry)
{
    const auto untilToday = [&](const QString& sql, const auto&... more) {
        return db.scalar<Money>(sql, today, more...);
    };

    const QString money =
        "SELECT sum(celkemcz) FROM (" + moneyMovementsSql(doubleEntry) + ") WHERE datum <= ? AND modul = ?";

    FirmSummary summary;
    summary.pokladny = untilToday(money, QString("P"));
    summary.banky = untilToday(money, QString("B"));
    summary.pohledavky = openAt(db, *findPayable(kinds::fa_vydane), today, doubleEntry);
    summary.zavazky = openAt(db, *findPayable(kinds::fa_prijate), today, doubleEntry);
    summary.zbozi = stockAt(db, today);
    summary.majetek = untilToday("SELECT sum(pohyb) FROM im_r WHERE datum <= ?");
    // A small asset disposed of later is still in use.
    summary.dkp = untilToday(
        "SELECT sum(pocet_kusu * cena_kus) FROM dkp WHERE porizeno <= ? AND (vyrazeno = '' OR vyrazeno > ?)",
        today);
    return summary;
}

} // namespace zepo
