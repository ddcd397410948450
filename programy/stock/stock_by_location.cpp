/*
 * Works out how much of the goods lies at each location on a given day and what it is worth.
 * stockByLocation() does this for one card, and the other functions filter, add up or lay out its
 * results.
 */
#include "programy/stock/stock_by_location.h"

#include "core/stock.h"
#include "platform/text.h"

#include <map>

namespace zepo {
namespace {

constexpr int longestDescription = 30;

Record line(const QString& popis, Decimal zasoby = {}, Money vcene = {})
{
    return Record()
        .put(f::kod, {})
        .put(f::popis, popis.left(longestDescription))
        .put(f::zasoby, zasoby)
        .put(f::vcene, vcene);
}

bool holdsNothing(const Record& location)
{
    return location[f::zasoby].isZero();
}

// Codes that compare as equal share one sum, and the sums come out in Czech order like the rows of
// the query.
struct CzechOrder {
    bool operator()(const QString& a, const QString& b) const { return czechCompare(a, b) < 0; }
};

CardStock stockOfAll(Database& db, const Records& cards, QDate day)
{
    CardStock all;
    std::map<QString, Record, CzechOrder> sums;
    for (const Record& card : cards) {
        const CardStock stock = stockByLocation(db, card[f::cislo_text], day);
        all.zasoby += stock.zasoby;
        all.vcene += stock.vcene;
        for (const Record& location : stock.locations) {
            if (holdsNothing(location))
                continue;
            // The first card at a location puts its whole record in, so only later ones are added:
            // 5 and then 3 give 8.
            const auto [entry, isFirst] = sums.try_emplace(location[f::kod], location);
            if (Record& sum = entry->second; !isFirst)
                sum.set(f::zasoby, sum[f::zasoby] + location[f::zasoby])
                    .set(f::vcene, sum[f::vcene] + location[f::vcene]);
        }
    }
    for (const auto& [kod, sum] : sums)
        all.locations.push_back(sum);
    return all;
}

void appendBlock(Records& rows, const QString& heading, const CardStock& stock, const QString& total)
{
    rows.push_back(line(heading));
    rows.insert(rows.end(), stock.locations.begin(), stock.locations.end());
    rows.push_back(line(total, stock.zasoby, stock.vcene));
}

} // namespace

CardStock stockByLocation(Database& db, const QString& zbozi, QDate day)
{
    CardStock stock;
    // Movements at a code missing from `lokace` are left out, and so missing from the total too;
    // those with a blank location stay.
    stock.locations = db.rows(R"(
        SELECT p.zbozi, p.lokace AS kod, coalesce(l.popis, 'Bez lokace') AS popis, p.zasoby, 0 AS vcene
        FROM (SELECT zbozi, lokace, sum(mnozstvi) AS zasoby FROM zbozi_polozky
              WHERE zbozi = ? AND datum <= ? GROUP BY +lokace) p
        LEFT JOIN lokace l ON l.kod = p.lokace
        WHERE l.kod IS NOT NULL OR p.lokace = ''
        ORDER BY p.lokace COLLATE czech)",
                              zbozi, day);
    stock.zasoby = sum(stock.locations, f::zasoby);
    // Without a positive total there is nothing to divide by, so all values stay 0, even where
    // locations hold 5 and -5.
    if (stock.zasoby <= 0)
        return stock;

    stock.vcene = stockValue(db, zbozi, stock.zasoby, day);
    // The value is split by quantity: of 10 pieces worth 200, a location with 4 gets 80, and one
    // with -2 gets -40.
    for (Record& location : stock.locations)
        location.set(f::vcene, Decimal::mulDiv(location[f::zasoby], stock.vcene, stock.zasoby));
    return stock;
}

// Gives one row for each card and location, not summed across cards as in stockOfAll().
Records holdings(Database& db, const Records& cards, QDate day)
{
    Records all;
    for (const Record& card : cards)
        std::ranges::remove_copy_if(stockByLocation(db, card[f::cislo_text], day).locations,
                                    std::back_inserter(all), holdsNothing);
    return all;
}

Records tempZasoby(Database& db, const QString& zbozi, const Records& cards, QDate day)
{
    Records rows;
    appendBlock(rows, "Zboží č. " + zbozi, stockByLocation(db, zbozi, day), "Celkem zboží č. " + zbozi);
    // The divider is as long as a description may be, since line() cuts anything longer.
    rows.push_back(line(QString(longestDescription, u'-')));
    appendBlock(rows, "Všechno vybrané zboží", stockOfAll(db, cards, day), "Celkem vybrané zboží");
    return rows;
}

} // namespace zepo
