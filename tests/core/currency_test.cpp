/*
 * Checks how amounts are converted between currencies, how the exchange difference is reckoned and
 * how the rate in a document's head is refreshed from the table of rates. The conversion tests
 * work on plain Rate values; the RateUpdate tests store dated rates in books, pass a head through
 * the refresh and read back its currency, rate and unit along with what the dialogue said.
 */
#include "core/currency.h"
#include "tests/support/books.h"

namespace zepo {
namespace {

const Rate crowns;
const Rate euro{"EUR", 24.315_d, 1};
// The last value is the number of units the rate is for: 6.455 crowns buy 100 forints, so one
// forint is 0.06455.
const Rate forint{"HUF", 6.455_d, 100};

TEST(Currency, ConvertsByRateAndUnitsAndRoundsToHellers)
{
    // Within one currency the amount comes back as it is, neither converted by the differing rates
    // nor rounded to hellers.
    EXPECT_EQ(prepoctiMenu(1.2345_d, euro, {"EUR", 30, 1}), 1.2345_d);
    // 24.315 lies exactly between two hellers and goes away from zero, so a credit mirrors its
    // invoice: 24.32 and -24.32.
    EXPECT_EQ(prepoctiMenu(1, euro, crowns), 24.32_d);
    EXPECT_EQ(prepoctiMenu(-1, euro, crowns), -24.32_d);
    EXPECT_EQ(prepoctiMenu(100'000, forint, crowns), 6455);
    EXPECT_EQ(prepoctiMenu(1000, crowns, forint), 15'491.87_d);
    // Between two foreign currencies the way leads over crowns: 100 x 24.315 = 2 431.50, divided
    // by 0.06455 is 37 668.47.
    EXPECT_EQ(prepoctiMenu(100, euro, forint), 37'668.47_d);
}

TEST(Currency, EmptyRateCountsAsOneAndTheFirmsOwnCodeHasNone)
{
    const Workstation station;
    EXPECT_EQ(prepoctiMenu(7, rateOf(station.context, make(t::banka_m, "mena=EUR")), crowns), 7);
    EXPECT_EQ(prepoctiMenu(7, rateOf(station.context, make(t::banka_m, "mena=CZK|kurz=2")), crowns), 7);
}

TEST(Currency, ExchangeDifferenceIsTheDifferenceOfTheTwoWorthsInHellers)
{
    EXPECT_EQ(kurzovyRozdil(100'000, forint, {"HUF", 6.412_d, 100}), 43);
    // The units may differ between the two rates: 100 000 forints are 6 455 crowns at 6.455 for
    // 100 but 7 000 at 0.07 for 1, hence -545.
    EXPECT_EQ(kurzovyRozdil(100'000, forint, {"HUF", 0.07_d, 1}), -545);
    // 3 051,06675 and 3 031,31475 are 3 051,07 and 3 031,31 as documents hold them, not 123,45 x 0,16 =
    // 19,752.
    EXPECT_EQ(kurzovyRozdil(123.45_d, {"EUR", 24.715_d, 1}, {"EUR", 24.555_d, 1}), 19.76_d);
    EXPECT_EQ(kurzovyRozdil(-123.45_d, {"EUR", 24.555_d, 1}, {"EUR", 24.715_d, 1}), 19.76_d);
    // Rates of two different currencies have no exchange difference, so the result is 0 and not a
    // conversion.
    EXPECT_EQ(kurzovyRozdil(100, euro, forint), 0);
    EXPECT_EQ(kurzovyRozdil(100, crowns, crowns), 0);
}

class RateUpdate : public testing::Test {
protected:
    RateUpdate()
    {
        books.add(t::kurzy, "mena=HUF|datum=2026-03-01|jednotka=100|kurz=6.455");
        books.add(t::kurzy, "mena=HUF|datum=2026-06-01|jednotka=1000|kurz=1064.1");
        books.add(t::kurzy, "mena=USD|jednotka=10|kurz=21");
    }

    // Takes the head by value, so one typed record can be refreshed again and again from the same
    // start.
    QString updated(Record head, QDate date, Quiet quiet = Quiet::No)
    {
        aktualizujKurz(books.context, head, date, quiet);
        return show(head, {f::mena, f::kurz, f::kurzcz});
    }

    Books books;
    const QDate may{2026, 5, 31};
};

TEST_F(RateUpdate, AsksBeforeReplacingATypedRateUnlessQuiet)
{
    const Record typed = make(t::banka_m, "mena=HUF|kurz=7|kurzcz=100");
    books.dialogue.answer(Button::Ne);
    EXPECT_EQ(updated(typed, may), "HUF|7|100");
    books.dialogue.answer(Button::Ano);
    // Without a date the latest rate is taken, that of 1 June for 1000 units; 31 May below still
    // gets the March one for 100.
    EXPECT_EQ(updated(typed, {}), "HUF|1064.1|1000");
    EXPECT_EQ(books.dialogue.last().text, "Aktualizovat kurs měny 'HUF' ?");
    EXPECT_EQ(books.dialogue.last().footer, "kurs ze dne 01.06.2026\n1 064,1000");

    EXPECT_EQ(updated(typed, may, Quiet::Yes), "HUF|6.455|100");
    // The rate already agrees, so nothing is asked and the unit stays at 1. The firm's own
    // currency is cleared together with its rate, also in silence, which leaves the two messages
    // counted below.
    EXPECT_EQ(updated(make(t::banka_m, "mena=HUF|kurz=6.455|kurzcz=1"), may), "HUF|6.455|1");
    EXPECT_EQ(updated(make(t::banka_m, "mena=CZK|kurz=7|kurzcz=100"), may), "|0|0");
    EXPECT_EQ(books.dialogue.messages.size(), 2);
}

TEST_F(RateUpdate, ANewCurrencyOfAStoredHeadTakesItsRateAndSaysSo)
{
    Record head = books.save(kinds::banka, "doklad=B|datum=2026-05-31|mena=EUR|kurz=25").head;
    EXPECT_EQ(updated(change(head, "mena=HUF"), may), "HUF|6.455|100");
    EXPECT_EQ(books.dialogue.last().text, "Kurs měny 'HUF' byl aktualizován.");
}

TEST_F(RateUpdate, ReportsAMissingRate)
{
    // HUF has rates, but none this early: the typed 7 is cleared so that it cannot pass for a
    // found rate. GBP below has no rate at all and keeps its 7.
    EXPECT_EQ(updated(make(t::banka_m, "mena=HUF|kurz=7"), QDate(2026, 2, 28)), "HUF|0|1000");
    EXPECT_EQ(books.dialogue.last().text,
              "V agendě Měny nebyl nalezen kurs měny 'HUF' s datem menším než '28.02.2026'.");
    EXPECT_EQ(updated(make(t::banka_m, "mena=USD|kurz=7"), may), "USD|0|1");
    EXPECT_EQ(updated(make(t::banka_m, "mena=GBP|kurz=7|kurzcz=1"), may), "GBP|7|1");
    EXPECT_EQ(books.dialogue.last().text, "V agendě Měny nebyl nalezen kurs měny.");
}

} // namespace
} // namespace zepo
