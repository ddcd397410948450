/*
 * Tests trips below the forms: how their cost is worked out, where their rates come from, and how
 * the cash journal entry is kept in step with the trip. begin() prepares an unsaved trip and
 * post() saves it with its entry, and the tests compare the stored tables as joined strings. A
 * trip and its entry are saved together or not at all, and the link between them is the trip's
 * spojeni, which is 0 for a trip without an entry.
 */
#include "core/rebuild.h"
#include "core/trip_cost.h"
#include "programy/assets/trip.h"
#include "programy/assets/trip_log.h"
#include "programy/assets/vehicle.h"
#include "tests/programy/assets/trips_fixture.h"

namespace zepo {
namespace {

struct Trips : testing::Test, Books {
    Trips() : Books(TaxRecords) { addFleet(db()); }

    /// 100 km in the private car: 6 l at 40 and 5 a kilometre make 740.
    void begin(const QString& values = {})
    {
        trip.nacti(OpenMode::New);
        trip.enter(f::spz, "1AB2345").enter(f::text, "Jednání").enter(f::ujeto, 100);
        // The values are written last, over the rates that choosing the vehicle has filled in, so
        // a test can give a trip a price such as cena_paliv=10 and have it kept.
        if (!values.isEmpty())
            change(trip.head, values);
    }
    qint64 post(const QString& values = {})
    {
        begin(values);
        change(trip.posting, "zauctovat=1|doklad=P|analytika=VCESTOVNE");
        // An EXPECT is used because an ASSERT cannot stand in a function that returns a value.
        EXPECT_FALSE(trip.save());
        return trip.key();
    }
    QString rates() const { return show(trip.head, {f::prum_spotr, f::cena_paliv, f::nahrady}); }
    QStringList entries() const { return list(t::denik_m, {f::modul, f::doklad, f::cislo, f::celkemcz}); }

    Trip trip{context};
};

TEST_F(Trips, BothAmountsAreRoundedApart)
{
    const TripCost tiny = tripCost(make(t::jizdy, "ujeto=1|prum_spotr=5|cena_paliv=1|nahrady=0.05"));
    // Fuel and allowance are 0.05 each and are rounded up to 0.1 apart, giving 0.2. Rounding their
    // sum of 0.10 would give 0.1.
    EXPECT_EQ(tiny.total(), 0.2_d);
    const TripCost usual = tripCost(make(t::jizdy, "ujeto=250|prum_spotr=6.5|cena_paliv=35.9|nahrady=4.7"));
    EXPECT_EQ(usual.fuel, 583.4_d);
    EXPECT_EQ(usual.allowance, 1175);
}

TEST_F(Trips, RatesAreThoseInForceOnTheDate)
{
    // A date before the first row of the lists takes the first row, a new rate holds from its own
    // day on, and a trip without a date gets 40 and 5.
    const std::pair<const char*, const char*> cases[] = {
        {"2025-01-01", "30|4"}, {"2026-05-31", "30|4"}, {"2026-06-01", "40|5"}, {"", "40|5"}};
    for (const auto& [date, expected] : cases) {
        Record driven = make(t::jizdy, QString("spz=1AB2345|datum=") + date);
        takeVehicleRates(db(), driven);
        EXPECT_EQ(show(driven, {f::cena_paliv, f::nahrady}), expected) << date;
    }
}

TEST_F(Trips, DefaultsFollowTheVehicleButNotTheDate)
{
    // For a vehicle without a consumption or fuel of its own the rates come from its latest trip
    // by date, and of two on the same day from the one stored later: hence 8, 22 and 3, and not
    // the 9, 23 and 4 stored last.
    add(t::jizdy, "spz=3EF0001|datum=2026-03-01|prum_spotr=7|cena_paliv=21|nahrady=2");
    add(t::jizdy, "spz=3EF0001|datum=2026-03-01|prum_spotr=8|cena_paliv=22|nahrady=3");
    add(t::jizdy, "spz=3EF0001|datum=2026-02-01|prum_spotr=9|cena_paliv=23|nahrady=4");
    add(t::jizdy, "spz=1AB2345|datum=2026-01-05");
    trip.nacti(OpenMode::New);
    // The vehicle offered is that of the trip stored last, although its date is the earliest.
    EXPECT_EQ(trip.head[f::spz], "1AB2345");
    EXPECT_EQ(rates(), "6|40|5");
    // Moving the date to February and entering the same plate again leaves the June rates alone.
    // Choosing another vehicle takes the rates of the new date, 28 for the van's fuel.
    trip.enter(f::datum, QDate(2026, 2, 1)).enter(f::spz, "1AB2345");
    EXPECT_EQ(rates(), "6|40|5");
    trip.enter(f::spz, "2CD6789");
    EXPECT_EQ(rates(), "10|28|0");
    trip.enter(f::spz, "3EF0001");
    EXPECT_EQ(rates(), "8|22|3");
}

TEST_F(Trips, RefusalsNameTheirField)
{
    const struct {
        const char* head;
        const char* posting;
        const char* field;
        const char* text;
    } cases[] = {
        {"ujeto=0|text=", "zauctovat=1", "zauctovat", "Nulový doklad."},
        {"datum=2025-12-31", "zauctovat=0", "datum", "Datum dokladu nespadá do účetního období."},
        {"spz=", "zauctovat=0", "spz", "Není zadáno vozidlo."},
        {"text=", "zauctovat=0", "text", "Není zadán účel jízdy."},
        {"", "zauctovat=1", "doklad", "Chybí druh dokladu v Peněžním deníku."},
        {"", "zauctovat=1|doklad=B|analytika=VPHM", "doklad", "Kód dokladu pro tuto agendu je neplatný."},
        {"", "zauctovat=1|doklad=P", "analytika", "Chybí analytika v Peněžním deníku."},
    };
    for (const auto& wrong : cases) {
        begin(wrong.head);
        change(trip.posting, wrong.posting);
        // value() throws if the save was not refused, so a case that wrongly passes cannot go
        // unnoticed.
        EXPECT_EQ(trip.save().value().field.value().name(), wrong.field);
        EXPECT_EQ(dialogue.last().text, wrong.text);
    }
    EXPECT_EQ(count(t::jizdy) + count(t::denik_m), 0);
}

TEST_F(Trips, EntryKeepsInStepAndItsNumberWithinTheSeries)
{
    post();
    const qint64 key = post();
    EXPECT_THAT(list(t::denik_m, {f::p_v, f::text, f::datum}),
                testing::Each("V|Cestovné: Jednání|2026-06-15"));
    EXPECT_THAT(list(t::denik_r, {f::id, f::kusova, f::zakladcz, f::celkem, f::analytika}),
                testing::Each("1|740|740|740|VCESTOVNE"));

    trip.nacti(OpenMode::Edit, key);
    // Half the distance costs 120 + 250 = 370, and the entry keeps its number 12600002.
    EXPECT_FALSE(trip.enter(f::ujeto, 50).save());
    EXPECT_THAT(entries(), ElementsAre("P|P|12600001|740", "P|P|12600002|370"));
    // Another series moves the same entry into that series, where it takes the first number,
    // instead of leaving a copy behind in the old one.
    trip.posting.set(f::doklad, "ID");
    EXPECT_FALSE(trip.save());
    prepocetUhrad(context);
    EXPECT_THAT(entries(), ElementsAre("P|P|12600001|740", "I|ID|12600001|370"));
}

TEST_F(Trips, UnpostingDeletesOrReleasesTheEntry)
{
    // Ano deletes the entry and Ne leaves it in the journal without its trip. The first turn must
    // empty the journal, or the second would count more than one.
    for (const auto& [answer, left] : {std::pair(Button::Ano, 0), std::pair(Button::Ne, 1)}) {
        trip.nacti(OpenMode::Edit, post());
        trip.posting.set(f::zauctovat, 0);
        dialogue.answer(answer);
        EXPECT_FALSE(trip.save());
        EXPECT_EQ(count(t::denik_m), left);
        EXPECT_EQ(count(t::denik_r), left);
        EXPECT_EQ(count(t::jizdy, "spojeni <> 0"), 0);
    }
}

TEST_F(Trips, TwoEditorsPostATripOnlyOnce)
{
    context.oschook.logevent = true;
    begin();
    ASSERT_FALSE(trip.save());
    Trip first(context);
    Trip second(context);
    // Both editors load the trip before either posts it, so the second holds a state that knows
    // nothing of the entry made by the first.
    for (Trip* editor : {&first, &second})
        editor->nacti(OpenMode::Edit, trip.key());
    for (Trip* editor : {&first, &second}) {
        change(editor->posting, "zauctovat=1|doklad=P|analytika=VPHM");
        if (editor == &second)
            dialogue.answer(Button::Ano);
        EXPECT_FALSE(editor->save());
    }
    EXPECT_EQ(dialogue.last().instruction, "Doklad mezitím uložil jiný uživatel");
    EXPECT_EQ(count(t::denik_m), 1);
    // The two saves leave a single E beside the N, so the second editor's save adds no further
    // event with a filled typ.
    EXPECT_THAT(list(t::event, {f::modul, f::typ, f::popis}, "typ <> ''"),
                ElementsAre("J|N|15.06.2026:Jednání", "J|E|15.06.2026:Jednání"));
}

TEST_F(Trips, FailedEntryLeavesNoTrip)
{
    // The trigger fails the last part of the save, the row of the entry, when the trip and the
    // entry's head may already be written. All must be rolled back, and the trip must stay new so
    // that it can be saved again.
    db().execScript("CREATE TRIGGER broken BEFORE INSERT ON denik_r BEGIN SELECT RAISE(ABORT, 'x'); END");
    EXPECT_THROW(post(), DatabaseError);
    EXPECT_EQ(count(t::jizdy) + count(t::denik_m), 0);
    EXPECT_TRUE(trip.head.isNew());
}

TEST_F(Trips, CopyTakesThePostingButNotOdometerOrNote)
{
    trip.nacti(OpenMode::Copy, post("datum=2026-02-01|tachometr=500|poznamka=x|cena_paliv=10"));
    // The copy gets today's date but keeps the price of 10, so both entries are 60 + 500 = 560.
    EXPECT_EQ(show(trip.head, {f::datum, f::tachometr, f::poznamka, f::cena_paliv}), "2026-06-15|0||10");
    EXPECT_FALSE(trip.save());
    EXPECT_THAT(entries(), ElementsAre("P|P|12600001|560", "P|P|12600002|560"));
}

TEST_F(Trips, RecalculationSparesOtherYearsVehiclesAndLockedEntries)
{
    const QString stale = "|prum_spotr=1|cena_paliv=1|nahrady=1";
    post("datum=2026-02-01" + stale);
    post("datum=2026-06-10" + stale);
    add(t::jizdy, "spz=1AB2345|datum=2026-02-01" + stale);
    add(t::jizdy, "spz=1AB2345|datum=2025-12-31" + stale);
    add(t::jizdy, "spz=2CD6789|datum=2026-02-01" + stale);
    db().exec("UPDATE firma SET povol_od = '2026-04-01'");

    recalculateTrips(context, "1AB2345");
    // The posted February trip lies before povol_od and stays at 1 + 100 = 101. The unposted one
    // of the same date has no entry to protect and is recalculated at the February rates. The last
    // two belong to another year and another vehicle.
    EXPECT_THAT(list(t::jizdy, {f::prum_spotr, f::cena_paliv, f::nahrady}),
                ElementsAre("1|1|1", "6|40|5", "6|30|4", "1|1|1", "1|1|1"));
    EXPECT_THAT(list(t::denik_m, {f::celkem}), ElementsAre("101", "740"));
    EXPECT_THAT(list(t::denik_r, {f::zakladcz}), ElementsAre("101", "740"));
}

} // namespace
} // namespace zepo
