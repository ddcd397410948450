/*
 * Drives the trip log, its templates, the vehicles and the rate lists through the program's forms,
 * typing and clicking as a user would, and then reads the grid, the dialogues and the database.
 * Most tests begin with enterPostedTrip(), which stores one trip of 740 crowns together with its
 * entry in the cash journal. The tests then follow that pair through editing, recalculation,
 * deletion and a change of year. A derived fixture repeats the trip form in a double-entry firm,
 * where trips are not posted.
 */
#include "programy/assets/trip_log.h"
#include "programy/framework/grid.h"
#include "programy/framework/grid_header.h"
#include "tests/programy/assets/trips_fixture.h"
#include "tests/support/program.h"

namespace zepo {
namespace {

struct TripForms : testing::Test, Program {
    explicit TripForms(TestFirm::Mode mode = TestFirm::TaxRecords) : Program(mode)
    {
        addFleet(db());
        // With 0 a saved form closes and the list is back on the screen, which the tests rely on
        // after enterPostedTrip(). With 1 another new trip opens instead.
        context.oschook.dalsinovy = 0;
        user.resize(1000, 640);
    }

    void run(Command command)
    {
        user.run([&] { user.form().tcmd(command); });
    }
    void enterPostedTrip()
    {
        user.open("jizdy");
        run(Command::tcmdnew);
        // The start of a plate, in either case, is enough to choose 1AB2345.
        user.fill("combSPZ", "1a");
        user.fill("text", "Jednání");
        user.fill("cil", "Brno");
        user.fill("ujeto", "100");
        user.click("Zauctovat");
        user.fill("cboDoklad", "P");
        user.fill("analytika", "VCEST");
        // The total is shown before the save: 100 km at 6 litres per hundred and 40 a litre make
        // 240, and 100 km at 5 make 500.
        EXPECT_EQ(user.text("celkem"), "740,00");
        user.snapshot("jizdy_edit");
        user.click("Uložit");
    }
    QStringList shown(const std::vector<AnyField>& fields) const { return show(user.grid().rows(), fields); }
};

TEST_F(TripForms, PrivateTripReachesTheCashJournalAndLeavesIt)
{
    // This trip has no allowance: 10 km at 10 litres per hundred and 28 a litre cost 28. Its
    // earlier date puts it before the posted trip in the list.
    db().insert(
        make(t::jizdy, "spz=2CD6789|datum=2026-02-01|text=Dřevo|ujeto=10|prum_spotr=10|cena_paliv=28"));
    enterPostedTrip();
    EXPECT_THAT(shown({f::celkem}), ElementsAre("28", "740"));
    EXPECT_EQ(user.grid().current()[f::pendenik], "P  12600001");
    QStringList captions;
    for (const int column : user.grid().header().shownColumns())
        captions << user.grid().columns()[column].caption;
    EXPECT_EQ(captions.last(), "Peněžní deník");
    user.snapshot("jizdy");
    user.click("Statistika");
    // The figures come in blocks of total, kilometres, fuel and allowance, with a 0 between
    // blocks. The first block sums up both vehicles, 740 + 28 = 768, and one block for each
    // vehicle follows.
    EXPECT_EQ(shown({f::sumcelkem}).join(' '), "768 110 268 500 0 740 100 240 500 0 28 10 28 0");
    user.snapshot("jizdy_statistika");

    user.open("denik");
    EXPECT_THAT(shown({f::text}), ElementsAre("Cestovné: Jednání"));
    // Editing the journal entry opens the trip it came from, not a cash document.
    run(Command::tcmdedit);
    EXPECT_EQ(user.form().windowTitle(), "Deník jízd - Změna dokladu");
    EXPECT_EQ(user.text("analytika"), "VCESTOVNE");
    // The van belongs to the firm, so it gets no allowance and its trip cannot be posted. Saving
    // therefore has to ask what becomes of the entry already made.
    user.fill("combSPZ", "2");
    EXPECT_FALSE(user.isEnabled("nahrady"));
    EXPECT_FALSE(user.isEnabled("Zauctovat"));
    user.click("Uložit");
    EXPECT_EQ(user.answer(Button::Ano).text, "Chcete doklad vymazat z Peněžního deníku ?");
    EXPECT_THAT(shown({f::text}), IsEmpty());
}

TEST_F(TripForms, PostedTripLowersTheTaxBase)
{
    enterPostedTrip();
    user.open("uzaverka_hospodareni");
    // The 740 crowns reach the closing of the year as an expense, and with no income the base goes
    // below zero.
    EXPECT_EQ(user.text("vydaje"), "-740,00");
    EXPECT_EQ(user.text("kezdaneni"), "-740,00");
}

TEST_F(TripForms, NextNewTripKeepsTheVehicleAndTheBox)
{
    context.oschook.dalsinovy = 1;
    enterPostedTrip();
    EXPECT_EQ(user.focused(), "datum");
    EXPECT_EQ(user.text("combSPZ"), "1AB 2345");
    EXPECT_EQ(user.text("Zauctovat"), "1");
    // Joining the two texts checks at once that both controls are empty.
    EXPECT_EQ(user.text("ujeto") + user.text("cboDoklad"), "");
    user.press("Esc");
    EXPECT_THAT(shown({f::celkem}), ElementsAre("740"));
}

TEST_F(TripForms, TripOfAnotherYearIsOnlyShown)
{
    enterPostedTrip();
    // The trip is dated 2026, so moving the accounting period to 2027 leaves it open for viewing
    // but not for saving or deleting.
    context.obdobirok = 2027;
    run(Command::tcmdedit);
    EXPECT_EQ(user.form().windowTitle(), "Deník jízd - Prohlížení dokladu");
    EXPECT_FALSE(user.isEnabled("Uložit"));
    user.press("Esc");
    run(Command::tcmddelete);
    EXPECT_EQ(user.answer(Button::OK).text, "Datum dokladu nespadá do účetního období.");
    EXPECT_EQ(firm.count(t::jizdy), 1);
}

TEST_F(TripForms, RecalculatesAndDeletesWithTheEntry)
{
    enterPostedTrip();
    // The allowance rises from 5 to 6 in both rows of the list, so the recalculated trip costs 240
    // + 600 = 840, and its journal entry must follow.
    db().exec("UPDATE nahrady SET os_auto = ?", 6_d);
    user.click("Přepočet");
    user.snapshot("jizdy_prepocet");
    user.click("Přepočítat deník jízd");
    EXPECT_EQ(user.answer(Button::Ano).footer, "1AB 2345");
    user.click("Deník");
    EXPECT_THAT(shown({f::celkem}), ElementsAre("840"));
    EXPECT_EQ(db().scalar<Money>("SELECT celkemcz FROM denik_m"), 840);

    run(Command::tcmddelete);
    EXPECT_EQ(user.answer(Button::Ano).footer, "15.06.2026 1AB 2345");
    // A sum of zero proves that the trip, the entry's head and its rows are all gone, as no count
    // can be negative.
    EXPECT_EQ(firm.count(t::jizdy) + firm.count(t::denik_m) + firm.count(t::denik_r), 0);
    user.click("Přepočet");
    // With no trip left there is nothing to recalculate.
    EXPECT_FALSE(user.isEnabled("Přepočítat deník jízd"));
}

TEST_F(TripForms, TemplateKeepsItsOwnFigures)
{
    context.oschook.dalsinovy = 1;
    user.call("jizdy_sablony", {"N"});
    EXPECT_FALSE(user.isEnabled("Zauctovat"));
    // The prices typed here differ from those of the car, and the vehicle is chosen before they
    // are typed.
    const std::pair<const char*, const char*> typed[] = {
        {"menu", "Brno"}, {"combSPZ", "1"}, {"text", "Servis"},     {"prijemce1", "Brno"},
        {"pocet", "250"}, {"cena", "6,5"},  {"cena_paliv", "35,9"}, {"nahrady", "4,7"}};
    for (const auto& [control, text] : typed)
        user.fill(control, text);
    user.click("Zauctovat");
    user.fill("cboDoklad", "ID");
    user.fill("analytika", "VPHM");
    user.snapshot("jizdy_sablony");
    user.click("Uložit");

    user.call("jizdy_edit", {"S", user.result().value()});
    EXPECT_EQ(user.text("cil"), "Brno");
    user.click("Uložit");
    // 250 km at 6.5 litres and 35.9 are 583.375, rounded to 583.4, and 250 x 4.7 adds 1175. The
    // car's own June figures would give 600 + 1250 = 1850.
    EXPECT_EQ(show(db().find(t::denik_m, "1").value(), {f::doklad, f::celkem}), "ID|1758.4");
}

TEST_F(TripForms, VehicleCarriesItsPlateIntoTripsAndStaysWhileItHasAny)
{
    db().insert(make(t::jizdy, "spz=1AB2345|datum=2026-02-01"));
    user.open("vozidla");
    user.snapshot("vozidla");
    run(Command::tcmdedit);
    user.snapshot("vozidla_edit");
    // A plate in small letters still collides with the van's, since plates are compared and stored
    // in capitals.
    user.fill("spz", "2cd6789");
    user.click("Uložit");
    EXPECT_EQ(user.answer(Button::Storno).text, "SPZ již existuje.");
    user.fill("spz", "9zz0000");
    user.click("Uložit");
    // Renaming the vehicle renames it in its trips too, so the trip does not lose its car.
    EXPECT_EQ(firm.count(t::jizdy, "spz = '9ZZ0000'"), 1);

    run(Command::tcmddelete);
    EXPECT_EQ(user.answer(Button::Ano).footer, "9ZZ 00-00\nKombi");
    // The user agrees to the deletion, but the trip still refers to the car, so it fails and three
    // vehicles remain.
    EXPECT_EQ(user.message().text, "Nepodařilo se smazat položku!");
    EXPECT_EQ(firm.count(t::vozidla), 3);
}

TEST_F(TripForms, RatesStandInDateOrderAndEachDateOnce)
{
    const std::tuple<const char*, Field<Money>, const char*> lists[] = {
        {"phm", f::natural, "Datum již existuje ! Zvolte jiné datum."},
        {"nahrady", f::os_auto, "Datum platnosti již existuje."}};
    for (const auto& [form, field, taken] : lists) {
        user.open(form);
        run(Command::tcmdnew);
        // A rate from 1 June is already in the list, so the first save is refused and the form
        // stays open for another date.
        user.fill("datum", "1.6.26");
        user.fill(field.name(), "9,9");
        user.snapshot(QString(form) + "_edit");
        user.click("Uložit");
        EXPECT_EQ(user.answer(Button::Storno).text, taken);
        user.fill("datum", "1.3.26");
        user.click("Uložit");
        // The new rate must stand second, between January and June, and not at the end where it
        // was added.
        EXPECT_EQ(shown({f::datum, field}).value(1), "2026-03-01|9.9");
        user.snapshot(form);
        run(Command::tcmddelete);
        EXPECT_EQ(user.answer(Button::Ano).footer, "01.03.2026");
        EXPECT_THAT(shown({f::datum}), ElementsAre("2026-01-01", "2026-06-01"));
    }
}

struct DoubleEntryTripForms : TripForms {
    DoubleEntryTripForms() : TripForms(TestFirm::DoubleEntry) { user.resize(790, 500); }
};

TEST_F(DoubleEntryTripForms, NothingIsPosted)
{
    const Record posting =
        storeDocument(
            context, kinds::sablony,
            make(kinds::sablony, "druh=J|text2=1AB2345|text=a|pocet=1|nahrady=5|zauctovat=1|doklad=P"))
            .head;
    user.call("jizdy_edit", {"S", posting[f::spojeni]});
    EXPECT_FALSE(user.sees("Zauctovat"));
    user.snapshot("jizdy_edit_pu");
    user.click("Uložit");
    // The template asks for posting, yet the trip is stored with spojeni 0, linked to no entry.
    EXPECT_EQ(firm.count(t::jizdy, "spojeni = 0"), 1);
    user.open("jizdy");
    user.click("Statistika");
    // One kilometre at 5 and no fuel make 5. With a single vehicle just one block is shown.
    EXPECT_EQ(shown({f::sumcelkem}).join(' '), "5 1 0 5");
}

} // namespace
} // namespace zepo
