/*
 * Computes the lines of the statistics pages. Small assets are summed from the cards in memory;
 * long-term assets combine such sums with queries over the movements of the same cards. Where a
 * year is given, it must be the one the cards were read with, because their `odpis` and `zustatek`
 * already belong to that year.
 */
#include "programy/assets/asset_sums.h"

#include "platform/date.h"
#include "programy/assets/asset_movements.h"
#include "programy/documents/series_sums.h"

namespace zepo {
namespace {

// The keys travel as one JSON array, so a single parameter serves any number of cards. Its
// placeholder stands first, so the keys must be bound before the values of conditions added later.
const QString movementsOfCards = "im_r r JOIN im_m m USING (spojeni)"
                                 " WHERE spojeni IN (SELECT value FROM json_each(?))";

Record sumLine(const QString& popis, Money amount)
{
    return Record().put(f::popis, popis).put(f::sumcelkem, amount);
}

Money sumWhere(const Records& cards, const Field<Money>& amount, const auto& test)
{
    Money total;
    for (const Record& card : cards) {
        if (test(card))
            total += card[amount];
    }
    return total;
}

auto inYear(const Field<QDate>& date, int year)
{
    // An empty QDate has the year 0, so a card without the date falls in no real year.
    return [date, year](const Record& card) { return card[date].year() == year; };
}

} // namespace

Records longTermAssetSums(Database& db, const Records& cards, std::optional<int> year)
{
    if (!year) {
        return {sumLine("Pořízeno", sum(cards, f::porizovaci)),
                sumLine("Zhodnoceno", sum(cards, f::zhodnoceni)),
                sumLine("Vyřazeno", sum(cards, f::vyrazeni))};
    }
    const QString keys = keysAsJson(cards);
    const QString moved = "SELECT sum(pohyb) FROM " + movementsOfCards;
    // BETWEEN includes both ends, so movements of 1 January and 31 December count.
    const auto movedInYear = [&](const QString& kind) {
        return db.scalar<Money>(moved + " AND kod = ? AND datum BETWEEN ? AND ?", keys, kind,
                                firstDayOfYear(*year), lastDayOfYear(*year));
    };
    // The opening balance takes movements strictly before 1 January, so none is counted twice.
    // With 110 000 at the start and depreciation of -22 000 as the only movement, the year ends at
    // 88 000.
    return {
        sumLine("Zůstatek na začátku roku",
                db.scalar<Money>(moved + " AND datum < ?", keys, firstDayOfYear(*year))),
        sumLine("Pořízeno za rok", movedInYear(pohyb_im::acquisition)),
        sumLine("Zhodnoceno za rok", movedInYear(pohyb_im::improvement)),
        sumLine("Odpis za rok", sum(cards, f::odpis)),
        sumLine("Vyřazeno za rok", sumWhere(cards, f::vyrazeni, inYear(f::vyrazeno, *year))),
        sumLine("Zůstatek na konci roku", sum(cards, f::zustatek)),
    };
}

Records smallAssetSums(const Records& cards, std::optional<int> year)
{
    // The lines all add up `celkem` and differ only in the cards they let in.
    const auto line = [&](const QString& popis, const auto& test) {
        return sumLine(popis, sumWhere(cards, f::celkem, test));
    };
    const auto isDisposed = [](const Record& card) { return card[f::vyrazeno].isValid(); };
    if (!year)
        return {sumLine("Pořízeno", sum(cards, f::celkem)), line("Vyřazeno", isDisposed)};
    return {
        line("Stav na začátku období", [&](const Record& card) { return card[f::porizeno].year() < *year; }),
        line("Pořízeno za období", inYear(f::porizeno, *year)),
        line("Vyřazeno za období", inYear(f::vyrazeno, *year)),
        line("Stav na konci období",
             [&](const Record& card) { return !isDisposed(card) || card[f::vyrazeno].year() > *year; }),
    };
}

Records depreciationByGroup(Database& db, const Records& cards, int year)
{
    // Cards that agree in series, centre and rate merge into one line: -10 000 and -5 000 become
    // -15 000. Only movements of the depreciation kind within the year are taken, so a group
    // without them has no line.
    return db.rows("SELECT doklad, odp_skup, stredisko, sum(pohyb) AS odpis FROM " + movementsOfCards
                       + " AND kod = ? AND datum BETWEEN ? AND ? GROUP BY doklad, stredisko, odp_skup"
                         " ORDER BY doklad COLLATE czech, stredisko COLLATE czech, odp_skup COLLATE czech",
                   keysAsJson(cards), pohyb_im::depreciation, firstDayOfYear(year), lastDayOfYear(year));
}

} // namespace zepo
