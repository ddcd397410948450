#include "programy/payments/statement_posting.h"

#include "core/context.h"
#include "core/currency.h"
#include "core/pairing.h"
#include "core/payable.h"
#include "platform/picture.h"
#include "platform/text.h"
#include "programy/documents/paying.h"
#include "programy/documents/series_balances.h"
#include "programy/payments/posted_rows.h"
#include "programy/payments/row_mark.h"
#include "programy/payments/statement_decoder.h"

#include <algorithm>
#include <map>
#include <vector>

namespace zepo {
namespace {

/// The currency of a document: its own, else the firm's.
QString documentCurrency(const Context& context, const Record& head)
{
    // An instalment contract has no currency of its own: it is in the firm's.
    return currencyOrFirms(context, head.orEmpty(f::mena));
}

/// The currency of a movement: the one that the statement names, else that of the account, which is the
/// bank series' into which it goes.
QString movementCurrency(const Record& row, const QString& seriesCurrency)
{
    return row[f::mena].isEmpty() ? seriesCurrency : row[f::mena];
}

/// A document that a statement row may settle: its currency, its pairing key, and the signed amount of the
/// statement row that would settle it whole.
struct Open {
    QString currency;
    QString key;
    Money settling;
};

/// The documents by the symbol of the statement row that would settle them, as a bank compares symbols, in
/// the order in which they win.
using Expected = std::map<QString, std::vector<Open>>;

Money settlingAmount(const Payable& payable, const Record& head)
{
    return payable.receivable ? head[f::zustatek] : -head[f::zustatek];
}

/// Of several that fit, the first kind wins, and within it the one that is due first.
Expected expectedPayments(const Context& context)
{
    Expected expected;
    for (const DocumentKind* kind :
         {&kinds::fa_vydane, &kinds::ost_pohledavky, &kinds::fa_prijate, &kinds::ost_zavazky}) {
        const Payable& payable = *findPayable(*kind);
        const QString sql =
            "SELECT doklad, cislo, zustatek, mena, %1 AS variabilni FROM %2 WHERE zustatek <> 0 "
            "ORDER BY +splatnost, spojeni";
        const QString symbol = payable.receivable ? "printf('%8d', cislo)" : "trim(variabilni)";
        for (const Record& head : context.db().rows(sql.arg(symbol, kind->head->name()))) {
            expected[bankSymbol(head[f::variabilni])].push_back({documentCurrency(context, head),
                                                                 PairingKey::of(kind->letter, head).text(),
                                                                 settlingAmount(payable, head)});
        }
    }
    return expected;
}

/// A row that is posted already: what it paid is off the paid document's remainder, so it takes nothing more
/// of it, and it is paired no more.
bool isPosted(const Record& row)
{
    return row.orEmpty(f::prikaz) == mark::done;
}

/// Nothing when the rows can make one document.
std::optional<Message> objection(const Context& context, const Records& rows, const QString& series)
{
    const auto refusal = [](const QString& text) {
        return importError(text, "Musíte vybrat řádek příkazu k zaúčtování.");
    };
    if (rows.empty())
        return refusal("Není co zaúčtovat.");
    // A reversal, which the shipped definitions read so, would make a document with nothing in it.
    if (std::ranges::any_of(rows, [](const Record& row) { return row[f::castka].isZero(); }))
        return importError(
            "Řádek bez částky nelze zaúčtovat.",
            "Bez částky se z výpisu načte například storno. Storno zaúčtujte ručně novým "
            "dokladem banky nebo peněžního deníku se směrem opačným, než měl stornovaný pohyb.");
    // The document takes the amounts in the currency of its series.
    const QString currency = bankCurrency(context, series);
    for (const Record& row : rows) {
        if (!row[f::mena].isEmpty() && row[f::mena] != currency)
            return importError(
                QString("Pohyb v %1 nelze zaúčtovat do banky %2 v %3.").arg(row[f::mena], series, currency),
                QString("Částka %1 %2 by se zaúčtovala jako %1 %3. Vyberte v poli Banka řadu účtu v %2.")
                    .arg(formatNumber(row[f::kredit] + row[f::debet]), row[f::mena], currency));
    }
    if (rows.front()[f::datum].year() != context.obdobirok)
        return refusal("Datum výpisu nespadá do aktuálního účetního roku.");
    for (const Record& row : rows) {
        if (row[f::datum] != rows.front()[f::datum])
            return refusal("Nelze najednou účtovat výpisy s různým datem.");
        if (direction(row) != direction(rows.front()))
            return refusal("Nelze najednou účtovat kredit i debet.");
    }
    // An entry of the cash journal pays one document, with its whole amount.
    const auto isPaired = [](const Record& row) { return !row[f::parovano].isEmpty(); };
    if (!context.isDoubleEntry() && rows.size() > 1 && std::ranges::any_of(rows, isPaired))
        return refusal("Nelze najednou účtovat více párovaných dokladů.");
    return std::nullopt;
}

} // namespace

void vyhledej(const Context& context, Records& rows, const QString& series)
{
    const Expected expected = expectedPayments(context);
    const QString seriesCurrency = bankCurrency(context, series);
    // What the rows of the statement already paired take of each document, in its currency: a document
    // settled by one row is not settled again by a second equal one. A row of another currency takes an
    // amount that has no worth here; its pairing by hand was warned about.
    std::map<QString, const Open*> byKey;
    for (const auto& [symbol, documents] : expected) {
        for (const Open& open : documents)
            byKey.emplace(open.key, &open);
    }
    std::map<QString, Money> taken;
    for (const Record& row : rows) {
        const auto paid = byKey.find(row[f::parovano]);
        if (paid != byKey.end() && !isPosted(row)
            && paid->second->currency == movementCurrency(row, seriesCurrency))
            taken[paid->first] += row[f::castka];
    }
    for (Record& row : rows) {
        if (!row[f::parovano].isEmpty() || isPosted(row))
            continue;
        const auto found = expected.find(bankSymbol(row[f::variabilni]));
        if (found == expected.end())
            continue;
        // A remainder in another currency than the movement's is another sum, however equal its figure; and
        // what is left to pay is what the rows before have not taken.
        const QString currency = movementCurrency(row, seriesCurrency);
        const auto fits = std::ranges::find_if(found->second, [&](const Open& open) {
            return open.currency == currency && open.settling - taken[open.key] == row[f::castka];
        });
        if (fits != found->second.end()) {
            row.set(f::parovano, fits->key);
            taken[fits->key] += row[f::castka];
        }
    }
}

void pairForSeries(const Context& context, Records& rows, const QString& before, const QString& series)
{
    const QString seriesCurrency = bankCurrency(context, series);
    if (seriesCurrency == bankCurrency(context, before))
        return;
    // A movement of no currency of its own now is in another: a pairing with a remainder in another than that
    // goes, and the movement is paired anew.
    for (Record& row : rows) {
        if (!row[f::mena].isEmpty() || row[f::parovano].isEmpty())
            continue;
        const std::optional<PaidDocument> paid = findPaid(context.db(), row[f::parovano]);
        if (paid && documentCurrency(context, paid->head) != seriesCurrency)
            row.set(f::parovano, QString());
    }
    vyhledej(context, rows, series);
}

void pairByHand(const Context& context, Record& row, const PairingChoice& choice, const QString& series,
                const Records& statement)
{
    row.set(f::parovano, choice.parovano);
    const std::optional<PaidDocument> paid = findPaid(context.db(), choice.parovano);
    if (!paid)
        return;
    // A remainder in another currency than the movement's differs, whatever its figure.
    const QString seriesCurrency = bankCurrency(context, series);
    const QString currency = documentCurrency(context, paid->head);
    const bool otherCurrency = currency != movementCurrency(row, seriesCurrency);
    Money taken;
    for (const Record& other : statement) {
        if (&other != &row && other[f::parovano] == row[f::parovano] && !isPosted(other)
            && movementCurrency(other, seriesCurrency) == currency)
            taken += other[f::castka];
    }
    if (paid->payable.isContract()) {
        row.set(f::variabilni, choice.variabilni);
    } else if (otherCurrency || settlingAmount(paid->payable, paid->head) - taken != row[f::castka]) {
        Message warning =
            importError("Neuhrazený zůstatek dokladu je jiný než částka na bankovním výpisu!", {});
        warning.buttons = Buttons::OK;
        warning.icon = MessageIcon::Warning;
        context.messagebox(warning);
    }
}

QString bankCurrency(const Context& context, const QString& series)
{
    return currencyOrFirms(
        context,
        context.db().scalar<QString>("SELECT mena FROM druhdokladu WHERE modul = 'B' AND kod = ?", series));
}

std::optional<Parpole> handOver(const Context& context, const Records& rows, const QString& series)
{
    const Records chosen = chosenRows(rows);
    if (const std::optional<Message> refused = objection(context, chosen, series)) {
        context.messagebox(*refused);
        return std::nullopt;
    }
    // A file downloaded twice would post each movement twice.
    if (!confirmPostingAgain(context, series, rows))
        return std::nullopt;
    Parpole parpole{.datum = chosen.front()[f::datum], .p_v = direction(chosen.front()), .doklad = series};
    for (const Record& row : chosen)
        parpole.lines.push_back(
            {row[f::kredit] + row[f::debet], row[f::text], row[f::variabilni], row[f::parovano]});
    return parpole;
}

} // namespace zepo
