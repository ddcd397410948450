/*
 * Supplies the list of trips and the commands on it. The view reads the amounts as 0,
 * `fillTripCosts` computes them, and `tripStatistics` adds them up, so its rows must have gone
 * through `fillTripCosts` first, or just the kilometres would be right. Deleting and recalculating
 * also reach the linked entry in the cash journal, each within one transaction.
 */
#include "programy/assets/trip_log.h"

#include "core/allowed_range.h"
#include "core/checks.h"
#include "core/document_store.h"
#include "core/trip_cost.h"
#include "programy/assets/vehicle.h"
#include "programy/documents/deletion.h"
#include "programy/framework/list_fields.h"

namespace zepo {
namespace {

struct TripSums {
    Decimal kilometres;
    Money fuel;
    Money allowance;

    void add(const Record& trip)
    {
        kilometres += Decimal(trip[f::ujeto]);
        fuel += trip[f::ccaphm];
        allowance += trip[f::ccanahrady];
    }
};

bool isPosted(const Record& trip)
{
    return trip[f::spojeni] > 0;
}

} // namespace

View pjizdy()
{
    // The series is padded to three places and the number to eight, so that the texts line up:
    // series P with number 42 gives P, eight blanks and 42. The left join keeps trips without an
    // entry, and these get NULL.
    return {
        "pjizdy",
        "SELECT m.*, 0 AS ccaphm, 0 AS ccanahrady, 0 AS celkem,"
        " iif(d.spojeni IS NULL, NULL, substr(d.doklad || '   ', 1, 3) || printf('%8d', d.cislo)) AS pendenik, "
            + lodkazySql("'J'", "m.citac")
            + " FROM jizdy m LEFT JOIN denik_m d ON d.spojeni = m.spojeni WHERE {where}",
        "datum, spz COLLATE czech, citac"};
}

void fillTripCosts(Records& trips)
{
    for (Record& trip : trips) {
        const TripCost cost = tripCost(trip);
        trip.set(f::ccaphm, cost.fuel).set(f::ccanahrady, cost.allowance).set(f::celkem, cost.total());
    }
}

Records tripStatistics(const Context& context, const Records& selection)
{
    TripSums all;
    TripSums posted;
    TripSums unposted;
    for (const Record& trip : selection) {
        all.add(trip);
        (isPosted(trip) ? posted : unposted).add(trip);
    }

    Records lines;
    const auto line = [&](const QString& popis, Decimal amount) {
        lines.emplace_back().put(f::popis, popis).put(f::sumcelkem, amount);
    };
    // The heading carries fuel and allowance together, and the lines below break it down: fuel of
    // 300 and an allowance of 600 give 900. A dashed line goes before each block but the first.
    const auto block = [&](const QString& heading, const TripSums& sums) {
        if (!lines.empty())
            line(QString(40, u'-'), 0);
        line(heading, sums.fuel + sums.allowance);
        line("    Ujeto (km)", sums.kilometres);
        line("    PHM )", sums.fuel);
        line("    Náhrady )", sums.allowance);
    };
    block("Celkem", all);
    // Under double entry `mayPostTrip` lets no trip be posted, so the split would tell nothing.
    if (!context.isDoubleEntry()) {
        block("Započteno do PD )", posted);
        block("Nezapočteno do PD )", unposted);
    }
    return lines;
}

bool deleteTrip(Context& context, qint64 key)
{
    Database& db = context.db();
    const std::optional<Record> trip = db.find(t::jizdy, "citac = ?", key);
    // A trip that is already gone, perhaps deleted elsewhere, counts as success.
    if (!trip)
        return true;
    const QString footer = formatDate((*trip)[f::datum]) + " " + formatPlate((*trip)[f::spz]);
    Message message = deletionQuestion(footer);
    if (isPosted(*trip))
        message.text =
            "Doklad je zaúčtován do Peněžního deníku!\nOpravdu vymazat doklad i z Peněžního deníku?";
    // The period is tested first, so nobody is asked about a trip whose deletion is refused
    // anyway.
    if (!povoleneObdobiUctovani(context, (*trip)[f::datum], footer) || !context.confirm(message))
        return false;

    Transaction transaction(db);
    // The link is read again: the trip may have been posted anew while the question was open.
    const auto entry = db.scalar<qint64>("SELECT spojeni FROM jizdy WHERE citac = ?", key);
    // Both removals share the transaction, so that neither an entry without its trip nor a trip
    // with a dead link is left behind.
    removeDocument(context, kinds::denik, entry, Logged::No);
    removeDocument(context, kinds::jizdy, key);
    transaction.commit();
    return true;
}

QStringList drivenVehicles(const Context& context)
{
    QStringList plates;
    for (const Record& row : context.db().rows(
             "SELECT DISTINCT spz FROM jizdy WHERE datum BETWEEN ? AND ? ORDER BY spz COLLATE czech",
             firstDayOfYear(context.obdobirok), lastDayOfYear(context.obdobirok)))
        plates << row[f::spz];
    return plates;
}

void recalculateTrips(const Context& context, const QString& spz)
{
    Database& db = context.db();
    Transaction transaction(db);
    // Blanks are ignored on both sides, so "1AB 2345" also finds trips stored as "1AB2345".
    for (Record& trip :
         db.select(t::jizdy, "datum BETWEEN ? AND ? AND replace(spz, ' ', '') = replace(?, ' ', '')",
                   firstDayOfYear(context.obdobirok), lastDayOfYear(context.obdobirok), spz)) {
        // The range binds posted trips only; an unposted one is recalculated whatever its date in
        // the year.
        if (isPosted(trip) && !isInAllowedRange(db, trip[f::datum]))
            continue;
        takeVehicleRates(db, trip);
        db.update(trip);
        // The entry follows the trip's new rates, so it is repriced after they have been taken.
        repriceEntry(db, trip);
    }
    transaction.commit();
}

} // namespace zepo
