/*
 * Finds the journal items still open on a day, by variable symbol. The query returns whole
 * histories, settled stretches included, because running balances must start from the first move.
 * Each symbol's days are then replayed to find the last one that ended balanced, and the items up
 * to it are dropped.
 */
#include "programy/payments/open_items.h"

#include "platform/database.h"
#include "schema/fields.h"

#include <map>

namespace zepo {
namespace {

// A journal line gives one side for each of its two accounts flagged 'A', so it may come twice.
// Balances are tested per account, so 500 on one and -500 on another do not cancel; yet one open
// account brings in all sides of its symbol, which the replay needs. The unary plus keeps SQLite
// from using an index on `datum`.
constexpr auto unbalancedSql = R"(
    WITH side AS MATERIALIZED (
        SELECT id, variabilni, madati AS ucet, castkacz AS strana_md, 0 AS strana_dal
        FROM denik WHERE saldom = 'A' AND +datum <= ?1 AND modul <> '_'
        UNION ALL
        SELECT id, variabilni, dal, 0, castkacz FROM denik WHERE saldod = 'A' AND +datum <= ?1 AND modul <> '_')
    SELECT doklad, cislo, datum, strana_md, strana_dal, side.variabilni, ucet, popis, modul, spojeni,
           EXISTS (SELECT 1 FROM odkazy o WHERE o.spojeni = d.spojeni AND o.modul = d.modul) AS lodkazy
    FROM side JOIN denik d USING (id)
    WHERE side.variabilni IN (SELECT variabilni FROM side GROUP BY variabilni, ucet
                              HAVING sum(strana_md - strana_dal) <> 0)
    ORDER BY side.variabilni COLLATE czech, ucet, datum, id)";

/// What one symbol moved, by day and account.
using History = std::map<QDate, std::map<QString, Money>>;

/// The last day at whose end all accounts balanced.
std::optional<QDate> lastBalanced(const History& history)
{
    std::optional<QDate> last;
    // Holds only accounts with a balance other than zero, so empty means that all are settled.
    std::map<QString, Money> open;
    for (const auto& [day, moves] : history) {
        for (const auto& [account, amount] : moves) {
            Money& balance = open[account];
            balance += amount;
            if (balance.isZero())
                open.erase(account);
        }
        // Tested after the whole day, so the order of moves within it does not matter. Moves of 1
        // 000, -1 000 and 300 on days 1, 5 and 9 give day 5.
        if (open.empty())
            last = day;
    }
    return last;
}

} // namespace

Records unbalancedItems(Database& db, QDate day)
{
    Records items = db.rows(unbalancedSql, day);
    std::map<QString, History> histories;
    for (const Record& item : items)
        histories[item[f::variabilni]][item[f::datum]][item[f::ucet]] +=
            item[f::strana_md] - item[f::strana_dal];

    std::map<QString, std::optional<QDate>> settled;
    for (const auto& [symbol, history] : histories)
        settled[symbol] = lastBalanced(history);
    // A symbol that never balanced has an empty optional, against which `<=` is false for a date,
    // so all its items stay.
    std::erase_if(items, [&](const Record& item) { return item[f::datum] <= settled[item[f::variabilni]]; });
    return items;
}

} // namespace zepo
