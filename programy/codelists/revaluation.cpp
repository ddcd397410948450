/*
 * Turns exchange differences into documents of their own. The foreign balances are summed first;
 * each is then valued at the newest usable rate up to the day, and a document is stored for the
 * gap between that value and the book value. A missing rate, account or category ends the run with
 * an exception, and documents stored before it stay until the caller's transaction is rolled back.
 */
#include "programy/codelists/revaluation.h"

#include "core/currency.h"
#include "core/document_store.h"
#include "core/money_movements.h"

namespace zepo {
namespace {

constexpr auto documentText = "Úprava směnného kursu";

/// `modul`, `doklad` and `mena`, with the balance in `celkem` and its book value in `celkemcz`.
Records holdings(const Context& context, QDate day)
{
    // One row comes out for each module, series and currency together, so a series that holds two
    // currencies gives two rows and may get two documents. Movements after the day, in no currency
    // or in the firm's own currency take no part.
    const QString select = R"(
        SELECT modul, doklad, mena, sum(celkem) AS celkem, sum(celkemcz) AS celkemcz
        FROM (%1) WHERE datum <= ? AND mena NOT IN ('', ?)
        GROUP BY modul, doklad, mena ORDER BY modul, doklad COLLATE czech, mena)";
    return context.db().rows(select.arg(moneyMovementsSql(context)), day, context.oschook.menafirmykod);
}

// Throws in every case; `[[noreturn]]` is what lets `requiredRate` end without a return value
// after calling it.
[[noreturn]] void stop(const QString& mena, const QString& instruction, const QString& text,
                       const QString& expanded)
{
    Message message = inputError(text, expanded, "Měna " + mena);
    message.instruction = instruction;
    throw RevaluationStopped{message};
}

// Takes the newest dated rate up to the day, which may be several days old. Rows with an empty
// date are left out by the condition. The result has a rate above zero and a unit of at least 1,
// so the caller can divide by the unit.
Record requiredRate(Database& db, const QString& mena, QDate day)
{
    // A row of no rate, as a backup or the console may bring, would make the whole balance a difference; nor
    // is an older rate taken past it, which would book the day's difference at a rate of another day unseen.
    if (const std::optional<Record> rate =
            db.find(t::kurzy, "mena = ? AND datum > '' AND datum <= ? ORDER BY datum DESC", mena, day);
        rate && (*rate)[f::kurz] > 0 && (*rate)[f::jednotka_kurzu] >= 1)
        return *rate;
    stop(mena, "Chybí kurs", "V číselníku nebyl nalezen kurs měny.",
         "V číselníku měn a kursů nebyl nalezen kurs pro který by bylo možno přepočítat částku měny.");
}

/// Where a currency names the account or category of a difference, and what is said when it does not.
struct Target {
    Field<QString> field;
    const char* instruction;
    const char* text;
};

constexpr Target gainAccount{f::ne_zisk, "Chybí účet kursového zisku",
                             "V číselníku měny nebyl nalezen účet kursového zisku měny."};
constexpr Target lossAccount{f::ne_ztrata, "Chybí účet kursové ztráty",
                             "V číselníku měny nebyl nalezen účet kursové ztráty měny."};
constexpr Target gainCategory{f::an_zisk, "Chybí analytika kursového zisku",
                              "V číselníku měny nebyla nalezena analytika kursového zisku měny."};
constexpr Target lossCategory{f::an_ztrata, "Chybí analytika kursové ztráty",
                              "V číselníku měny nebyla nalezena analytika kursové ztráty měny."};

// Reads the one column of `meny` that the target names, and stops the run when it is empty. It is
// asked only once a difference exists: a currency whose value already agrees needs a rate but no
// account or category.
QString requiredCode(Database& db, const QString& mena, const Target& target)
{
    // A column name cannot be a bound parameter, so it is joined in from the constants above; the
    // currency is bound.
    const auto code = db.scalar<QString>("SELECT " + target.field.name() + " FROM meny WHERE mena = ?", mena);
    if (code.isEmpty())
        stop(mena, target.instruction, target.text, "Základní údaj nutný pro funkci programu.");
    return code;
}

// Builds a document with a single row. The amount is stored without a sign, and the direction goes
// into `k_d` for the bank or `p_v` for the other kinds. A difference of -100 thus becomes 100 with
// "D" or "V".
void postDifference(Context& context, const Record& holding, const Record& rate, Money difference, QDate day,
                    const QString& stredisko)
{
    Database& db = context.db();
    // In double entry the document goes into the module that holds the money, so `modul` has to be
    // one that `findKind` knows. Otherwise all differences go into the journal kind, and the head
    // keeps the module.
    const DocumentKind& kind = context.isDoubleEntry() ? *findKind(holding[f::modul]) : kinds::denik;
    const bool gain = difference > 0;
    const Money amount = difference.abs();

    Record head(*kind.head);
    head.copy(holding, {f::doklad, f::mena})
        .set(f::datum, day)
        .set(f::kurz, rate[f::kurz])
        .set(f::kurzcz, rate[f::jednotka_kurzu])
        .set(f::systemovy, true);
    Record row(*kind.rows);
    row.set(f::id, 1).set(f::zakladcz, amount).set(f::celkemcz, amount).set(f::stredisko, stredisko);
    if (kind == kinds::banka) {
        head.set(f::k_d, gain ? "K" : "D");
    } else {
        head.set(f::p_v, gain ? "P" : "V");
        row.set(f::kusova, amount);
    }
    // The journal kind classifies the difference by category; the other kinds need the account of
    // the series in the head and the gain or loss account in the row.
    if (kind == kinds::denik) {
        head.set(f::modul, holding[f::modul]).set(f::text, documentText).set(f::celkemcz, amount);
        row.set(f::analytika, requiredCode(db, holding[f::mena], gain ? gainCategory : lossCategory));
    } else {
        head.set(f::popis, documentText)
            .set(f::ucet,
                 db.scalar<QString>("SELECT ucet FROM druhdokladu WHERE kod = ?", holding[f::doklad]));
        row.set(f::ucet, requiredCode(db, holding[f::mena], gain ? gainAccount : lossAccount))
            .set(f::variabilni, "UPR_KURSU");
    }
    // Storing comes last, because `requiredCode` may throw while the document is still being put
    // together.
    storeDocument(context, kind, {head, {row}}, Logged::No);
}

} // namespace

int revalueMoney(Context& context, QDate day, const QString& stredisko)
{
    int documents = 0;
    // The balances are read in full before the first document is stored, so the new documents do
    // not change the list being walked.
    for (const Record& holding : holdings(context, day)) {
        const Record rate = requiredRate(context.db(), holding[f::mena], day);
        // The rate is quoted for `jednotka_kurzu` units: a balance of 10 000 at 6.50 for 100 units
        // is worth 650. With a book value of 630 the difference is 20, a gain; with 700 it is -50,
        // a loss.
        const Money value = Decimal::mulDiv(holding[f::celkem], rate[f::kurz], rate[f::jednotka_kurzu]);
        if (value == holding[f::celkemcz])
            continue;
        postDifference(context, holding, rate, value - holding[f::celkemcz], day, stredisko);
        ++documents;
    }
    return documents;
}

} // namespace zepo
