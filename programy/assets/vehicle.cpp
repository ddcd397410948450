/*
 * Finds a vehicle by its plate and turns its codes into rates for a trip. `takeVehicleRates` looks
 * for the row in force on the trip's date, picks the column by the vehicle's fuel or kind and
 * writes the value into the trip. The code lists are loaded on first use and kept for the life of
 * the program.
 */
#include "programy/assets/vehicle.h"

#include "platform/picture.h"
#include "platform/shipped.h"
#include "schema/fields.h"
#include "schema/tables.h"

#include <algorithm>
#include <span>

namespace zepo {
namespace {

struct RateColumn {
    const char* code;
    Field<Money> field;
};

constexpr RateColumn priceOfFuel[] = {
    {"S", f::special},    {"U", f::super}, {"N", f::natural}, {"P", f::super_plus}, {"F", f::nafta},
    {"D", f::nafta_plus}, {"1", f::jine1}, {"2", f::jine2},   {"3", f::jine3},
};
constexpr RateColumn allowanceOfKind[] = {
    {"M", f::motocykl}, {"O", f::os_auto}, {"N", f::nakl_auto}, {"Z", f::zvl_auto}};

/// Without a date the latest row; before the first row that one.
std::optional<Record> rowInForce(Database& db, const Table& rates, QDate date)
{
    if (!date.isValid())
        return db.find(rates, "1 ORDER BY datum DESC");
    // With rows from 1 January and 1 July, 15 March takes the January row, 1 July already takes
    // the July row, and a date before January falls back to the January row.
    const std::optional<Record> begun = db.find(rates, "datum <= ? ORDER BY datum DESC", date);
    return begun ? begun : db.find(rates, "1 ORDER BY datum");
}

Money rateOf(const std::optional<Record>& row, std::span<const RateColumn> columns, const QString& code)
{
    const auto column = std::ranges::find_if(columns, [&](const RateColumn& c) { return code == c.code; });
    // A missing row and a code without a column both give an empty amount, which
    // `takeVehicleRates` passes over.
    return row && column != columns.end() ? (*row)[column->field] : Money();
}

Records shippedCodes(const QString& name)
{
    return shippedTable(name, std::vector<AnyField>{f::kod, f::popis});
}

} // namespace

Record vehicleOf(Database& db, const QString& spz)
{
    return db.find(t::vozidla, "spz = ?", spz).value_or(Record(t::vozidla));
}

bool isPrivateVehicle(const Record& vehicle)
{
    return vehicle[f::typ] == u"S";
}

bool earnsAllowance(const Record& vehicle)
{
    // Only this one type is excluded, so an unknown plate, whose record has no type, counts as
    // earning; it has no kind either, so no rate is found and the trip keeps its own.
    return vehicle[f::typ] != u"F";
}

QString formatPlate(const QString& spz)
{
    return formatPicture(spz, platePicture).trimmed();
}

void takeVehicleRates(Database& db, Record& trip)
{
    const auto take = [&](const Field<Decimal>& field, Decimal value) {
        if (value > 0)
            trip.set(field, value);
    };
    const Record vehicle = vehicleOf(db, trip[f::spz]);
    const QDate date = trip[f::datum];
    take(f::prum_spotr, vehicle[f::spotreba]);
    take(f::cena_paliv, rateOf(rowInForce(db, t::phm, date), priceOfFuel, vehicle[f::palivo]));
    // A vehicle that earns nothing needs an explicit 0, because `take` skips zero and would leave
    // an older allowance on the trip.
    if (earnsAllowance(vehicle))
        take(f::nahrady, rateOf(rowInForce(db, t::nahrady, date), allowanceOfKind, vehicle[f::druh]));
    else
        trip.set(f::nahrady, 0);
}

const Records& vehicleTypes()
{
    static const Records types = shippedCodes("typ_vozidla");
    return types;
}

const Records& vehicleKinds()
{
    static const Records kinds = shippedCodes("druh_vozidla");
    return kinds;
}

const Records& vehicleFuels()
{
    static const Records fuels = shippedCodes("palivo");
    return fuels;
}

QString vehicleCodeName(const Records& table, const QString& kod)
{
    const auto entry = std::ranges::find(table, kod, [](const Record& row) { return row[f::kod]; });
    return entry == table.end() ? QString() : (*entry)[f::popis];
}

} // namespace zepo
