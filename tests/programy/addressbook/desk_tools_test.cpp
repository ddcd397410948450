/*
 * Drives the desk tools through the user interface: an overview of funds per document series, and
 * a calculator form with pages for VAT, exchange rates, penalties and denominations. The funds
 * tests first save documents and then compare the grid's rows; the calculator tests fill one field
 * and read those derived from it. Expected values build on earlier steps in the same test, so the
 * order of fills matters. Several results also depend on the program's day being 15.6.2026.
 */
#include "programy/addressbook/calculators.h"
#include "tests/programy/addressbook/office.h"

#include <QClipboard>

namespace zepo {
namespace {

class DeskTools : public testing::Test, public Office {};

// Gives the same two fields either as a document's row or, in the tax records, as the tail of its
// header.
QString amount(int foreign, int home)
{
    return QString("celkem=%1|celkemcz=%2").arg(foreign).arg(home);
}

TEST_F(DeskTools, FundsSumEachSeriesUpToTheDate)
{
    add(t::druhdokladu, "modul=P|kod=PE|popis=Eurová pokladna|mena=EUR");
    save(kinds::banka, "doklad=B|k_d=K|datum=2025-03-01", {amount(500, 500)});
    save(kinds::banka, "doklad=B|k_d=D|datum=2026-06-15", {amount(200, 200)});
    save(kinds::banka, "doklad=B|k_d=D|datum=2026-06-16", {amount(300, 300)});
    save(kinds::pokladna, "doklad=PE|mena=EUR|kurz=25|kurzcz=1|p_v=P|datum=2026-03-01", {amount(100, 2500)});
    // The receipt and the payment cancel out in euros, but the rates 25 and 24 leave 2500 - 2400 =
    // 100 in the home currency.
    save(kinds::pokladna, "doklad=PE|mena=EUR|kurz=24|kurzcz=1|p_v=V|datum=2026-03-02", {amount(100, 2400)});

    user.open("penize");
    user.snapshot("penize");
    EXPECT_FALSE(user.form().isModalForm());
    // B counts 500 - 200; the 300 dated a day later stays out.
    EXPECT_THAT(shown({f::doklad, f::celkem, f::celkemcz}), ElementsAre("PE|0|100", "B|300|300"));
    EXPECT_FALSE(user.grid().isColumnHidden(user.grid().sloupec(f::mena)));
    user.fill("Datum", "16.6.2026");
    // With that day included, B is 500 - 200 - 300 = 0 and its row goes. PE stays, as its home
    // amount is still 100.
    EXPECT_THAT(shown({f::doklad}), ElementsAre("PE"));
}

TEST(DeskToolsInTaxRecords, FundsLeaveInternalEntriesOutAndOpenOverAnEditor)
{
    Office office(TestFirm::TaxRecords);
    office.save(kinds::denik, "doklad=P|modul=P|p_v=V|datum=2026-03-01|" + amount(40, 40));
    office.save(kinds::denik, "doklad=ID|modul=I|p_v=P|datum=2026-03-01|" + amount(7, 7));
    office.user.call("adresar_edit", {"N", 0});
    office.user.open("penize");
    EXPECT_THAT(office.shown({f::doklad, f::celkem}), ElementsAre("P|-40"));
    office.user.open("kalkulacka");
    EXPECT_TRUE(office.user.form().isModalForm());
    // One Esc for the calculator and one for the funds, which uncovers the editor opened first.
    office.user.press("Esc Esc");
    EXPECT_EQ(office.user.formName(), "adresar_edit");
}

TEST_F(DeskTools, TheVatCalculatorCopiesItsResult)
{
    // Leaves 21 % as the one open rate, so the grid has just its three ways of counting.
    db().exec("UPDATE sazby_dph SET uzavreno = sazba <> 21");
    user.open("kalkulacka");
    user.type("1000\t");
    EXPECT_THAT(shown({f::sazba_text, f::celkem, f::zaklad, f::dph}),
                ElementsAre("21% ze základu|1210|1000|210", "21% z celkové částky|1000|826.45|173.55",
                            "21% z celkové částky koeficientem|1000|826.4|173.6"));
    user.press("Right");
    user.snapshot("kalkulacka_dph");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "       1210,00");
    Grid& grid = user.grid();
    user.doubleClick(*grid.viewport(), grid.visualRect(grid.model()->index(1, 3)).center());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "        173,55");
    EXPECT_EQ(user.formName(), "");
}

TEST_F(DeskTools, TheCurrencyCalculatorConvertsBothWays)
{
    user.open("kalkulacka");
    user.click("Kursová kalkulačka");
    user.fill("Částka v měně", "100");
    user.fill("kurs", "0");
    EXPECT_EQ(user.answer(Button::Storno).text, "Kurs nemůže být nulový.");
    user.fill("kurs", "0,04");
    user.fill("puvodnikurs", "0,05");
    user.snapshot("kalkulacka_kurs");
    // The rate is foreign units per home unit: 100 / 0.04 = 2500. At the former 0.05 this was
    // 2000, hence -500, and 2500 home units made 125, hence 25.
    EXPECT_EQ(user.text("castkacz"), "2 500,00");
    EXPECT_EQ(user.text("Kurzový rozdíl v měně"), "25,00");
    EXPECT_EQ(user.text("Kurzový rozdíl ve vztažné měně"), "-500,00");
    user.fill("castkacz", "500");
    EXPECT_EQ(user.text("Částka v měně"), "20,00");
    EXPECT_EQ(user.text("Původní částka ve vztažné měně"), "400,00");
}

TEST_F(DeskTools, ThePenaltyFollowsDatesAndDays)
{
    user.open("kalkulacka");
    user.click("Výpočet penále");
    user.fill("Dlužná částka", "10000");
    user.fill("Sazba penále", "0,05");
    user.fill("Doba prodlení", "30");
    user.snapshot("kalkulacka_penale");
    EXPECT_EQ(user.text("Datum splatnosti"), "16.05.2026");
    EXPECT_EQ(user.text("Částka penále"), "150,00");
    user.fill("Datum splatnosti", "17.6.2026");
    // Days count from the due date to 15.6.2026, so a later due date makes both them and the
    // penalty negative: 10000 * 0.05 % * -2 = -10.
    EXPECT_EQ(user.text("Doba prodlení"), "-2");
    EXPECT_EQ(user.text("Částka penále"), "-10,00");
}

TEST_F(DeskTools, DenominationsGoBothWays)
{
    user.open("kalkulacka");
    user.click("Výčetka z částky");
    user.fill("celkem", "8888,88");
    user.snapshot("kalkulacka_vycetka");
    // One of each value from 5000 down to 0.10 makes 8888.80; the lowest, 0.01, takes the other
    // 0.08 in eight pieces.
    EXPECT_EQ(shown({f::pocet_bankovek}).join(' '), "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 8");
    user.fill("celkem", "-5");
    user.press("Down Down Down");
    user.type("3\n");
    // The fourth row is 500, and 3 * 500 is the whole total, so no count of the earlier amount
    // survives the negative one.
    EXPECT_EQ(user.text("celkem"), "1 500,00");
}

} // namespace
} // namespace zepo
