/*
 * Adds two vehicles, a log of trips for each and one trip template. The vehicles are inserted
 * straight into their table, but trips and the template are entered field by field into documents
 * and saved by them, so the documents' own rules apply. The vehicles come first because the trips
 * and the template name them by spz.
 */
#include "programy/assets/trip.h"
#include "tools/sample/agendas.h"

namespace zepo {
namespace {

constexpr auto privateCar = "4J71852";
constexpr auto van = "5J20934";

struct Route {
    const char* purpose;
    const char* destination;
    // There and back, as the destinations say.
    qint64 kilometres;
};

// addTemplate takes the third route by its index, so a new route belongs at the end.
constexpr Route routes[] = {
    {"Zaměření kuchyně", "Humpolec a zpět", 56},      {"Jednání se zákazníkem", "Brno a zpět", 182},
    {"Nákup kování", "Havlíčkův Brod a zpět", 54},    {"Montáž nábytku", "Třebíč a zpět", 72},
    {"Veletrh bydlení", "Praha-Letňany a zpět", 274}, {"Výběr řeziva na pile", "Telč a zpět", 62},
};

void save(Document& document)
{
    // A true result means a refusal; throwing stops the filling instead of leaving a gap in the
    // log.
    if (document.save())
        throw Error("A sample trip was refused.");
}

void addVehicles(Database& db)
{
    Record car(t::vozidla);
    car.set(f::spz, privateCar).set(f::popis, "Kombi majitele").set(f::spotreba, 6.4_d);
    db.insert(car.set(f::typ, "S").set(f::druh, "O").set(f::palivo, "N"));
    Record lorry(t::vozidla);
    lorry.set(f::spz, van).set(f::popis, "Dodávka dílny").set(f::spotreba, 9.2_d);
    db.insert(lorry.set(f::typ, "F").set(f::druh, "N").set(f::palivo, "F"));
}

/// Where the trip cannot be posted, the rules take this back.
void askForPosting(Record& posting)
{
    posting.set(f::zauctovat, 1).set(f::doklad, "ID").set(f::analytika, "VCESTOVNE");
}

void drive(Sample& sample, const QString& spz, qint64 odometer, int trips)
{
    for (const QDate date : sample.dates(trips)) {
        const Route& route = sample.random.oneOf(routes);
        Trip trip(sample.context);
        trip.nacti(OpenMode::New);
        // Emptying spz first makes the entry of the plate a change, whatever the new trip started
        // with.
        trip.enter(f::datum, date).enter(f::spz, {}).enter(f::spz, spz).enter(f::tachometr, odometer);
        trip.enter(f::text, route.purpose).enter(f::cil, route.destination).enter(f::ujeto, route.kilometres);
        askForPosting(trip.posting);
        save(trip);
        // The next trip starts where this one ended: after 56 km the van goes from 112 480 to 112
        // 536.
        odometer += route.kilometres;
    }
}

void addTemplate(Context& context)
{
    DocumentTemplate regular(context, kinds::jizdy, addTripTemplateRules);
    regular.nacti(OpenMode::New);
    regular.enter(f::menu, "Cesta pro kování").enter(f::text2, privateCar).enter(f::text, routes[2].purpose);
    regular.enter(f::prijemce1, routes[2].destination).enter(f::pocet, routes[2].kilometres);
    // The 6.4 repeats the spotreba that addVehicles gives this car.
    regular.enter(f::cena, 6.4_d).enter(f::cena_paliv, 35.8_d).enter(f::nahrady, 5.9_d);
    askForPosting(regular.head);
    save(regular);
}

} // namespace

void addTrips(Sample& sample)
{
    // Trips for each vehicle: 120 invoices give 12, 20 give the least, 3, and 5000 the most, 300.
    const int trips = std::clamp(sample.documents / 10, 3, 300);
    addVehicles(sample.db());
    drive(sample, van, 112'480, trips);
    drive(sample, privateCar, 48'210, trips);
    addTemplate(sample.context);
}

} // namespace zepo
