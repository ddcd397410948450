/*
 * Prices a trip from its kilometres and writes the total into its journal entry, either one in
 * memory or the stored one, which is loaded, changed and saved back.
 */
#include "core/trip_cost.h"

namespace zepo {

TripCost tripCost(const Record& trip)
{
    const Decimal kilometres = trip[f::ujeto];
    // For 250 km at 6 per 100 km and a fuel price of 38.50, fuel is 577.5.
    return {(kilometres * trip[f::prum_spotr] / 100 * trip[f::cena_paliv]).rounded(1),
            (kilometres * trip[f::nahrady]).rounded(1)};
}

void takeTripCost(DocumentData& entry, const Record& trip)
{
    const Money amount = tripCost(trip).total();
    entry.head.set(f::celkem, amount).set(f::celkemcz, amount);
    if (entry.rows.empty())
        return;
    // Only the first row takes the amount; further rows keep theirs.
    Record& row = entry.rows.front().set(f::dph_proc, 0);
    for (const Field<Money>& field : {f::kusova, f::zaklad, f::zakladcz, f::celkem, f::celkemcz})
        row.set(field, amount);
}

void repriceEntry(Database& db, const Record& trip)
{
    std::optional<DocumentData> entry = loadDocument(db, kinds::denik, trip[f::spojeni]);
    if (!entry)
        return;
    takeTripCost(*entry, trip);
    db.update(entry->head);
    for (Record& row : entry->rows)
        db.update(row);
}

} // namespace zepo
