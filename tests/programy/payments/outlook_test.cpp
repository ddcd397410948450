/*
 * Checks what the firm is about to pay and receive: the proposal of payment orders, the payment
 * calendar and the list of items whose symbol does not balance. The Unpaid tests share one set of
 * open documents, read either into proposal rows, where marks and amounts are changed in memory
 * before they are saved, or into calendar lines with a running balance. The remaining tests set up
 * books of their own, with other currencies, tax records or plain postings.
 */
#include "programy/payments/open_items.h"
#include "programy/payments/order_file.h"
#include "programy/payments/order_proposal.h"
#include "programy/payments/payment_calendar.h"
#include "programy/payments/row_mark.h"
#include "tests/support/books.h"

namespace zepo {
namespace {

/// Open documents of every kind; today is 15.06.2026.
class Unpaid : public testing::Test, public Books {
protected:
    Unpaid()
    {
        db().exec("UPDATE adresar SET cis_uctu = '123', kod_banky = 800, specificky = '9' WHERE cislo = 1");
        add(t::fa_prijate_m,
            "doklad=FP|cislo=1|dodavatel=1|firma1=A|splatnost=2027-06-01|zustatek=100|zustatekcz=100|iban=CZ1");
        // Owes 4 in euros, worth 100 in crowns, and is already marked 2, which puts it among the
        // printed orders of the calendar.
        add(t::fa_prijate_m,
            "doklad=FP|cislo=2|dodavatel=1|firma1=B|splatnost=2026-08-01|zustatek=4|zustatekcz=100|mena=EUR|prikaz=2");
        // A negative balance is money to come back: the proposal leaves it out and the calendar
        // counts it as income of 30.
        add(t::fa_prijate_m,
            "doklad=FP|cislo=3|dodavatel=1|firma1=C|splatnost=2026-06-02|zustatek=-30|zustatekcz=-30");
        add(t::fa_vydane_m,
            "doklad=FV|cislo=1|odberatel=2|firma1=D|splatnost=2026-06-03|zustatek=500|zustatekcz=500");
        add(t::ost_zavazky, "doklad=OZ|cislo=1|dodavatel=1|splatnost=2026-09-15|zustatek=7|zustatekcz=7");
        add(t::ost_zavazky, "doklad=OZ|cislo=2|dodavatel=1|splatnost=2026-09-16|zustatek=8|zustatekcz=8");
        // The contract's own account 456 stands without a bank code, and the partner's specific
        // symbol is not mixed in; its symbol 555 takes precedence over those of the instalments.
        add(t::leasing_m, "spojeni=1|doklad=SPL|cislo=1|dodavatel=1|firma1=E|variabilni=555|cis_uctu=456");
        add(t::leasing_r, "spojeni=1|id=1|splatnost=2026-07-01|variabilni=1|zustatekcz=10");
        // Same day and symbol as the one before; the proposal joins the two in one row of 30.
        add(t::leasing_r, "spojeni=1|id=2|splatnost=2026-07-01|variabilni=1|zustatekcz=20");
        add(t::leasing_r, "spojeni=1|id=3|splatnost=2026-09-01|variabilni=2|zustatekcz=40");
        // Three months from 15.06. end on 15.09.: the liability due that day is in, the one due on
        // 16.09. is out. The invoice due in 2027 is proposed all the same.
        context.oschook.nabzavazky = 3;
    }
};

TEST_F(Unpaid, AreProposedWithTheRightAccounts)
{
    EXPECT_THAT(show(OrderProposal(context).rows,
                     {f::doklad, f::prikaz, f::uhradit, f::variabilni, f::bank_ucet, f::specificky, f::iban}),
                ElementsAre("SPL       1|0|30|555|456||", "FP        2|2|4||123/0800|9|",
                            "SPL       1|0|40|555|456||", "OZ        1|0|7||123/0800|9|",
                            "FP        1|0|100||||CZ1"));
}

TEST_F(Unpaid, GetOnlyTheMarksThatWereChanged)
{
    OrderProposal proposal(context);
    // Changed behind the proposal after it was read. As its own row for the liability is not
    // touched, saving must leave this 2 alone.
    db().exec("UPDATE ost_zavazky SET prikaz = 2");
    // Cycling turns 0 into 1 and 2 into 0. The joined row writes its mark to both instalments
    // behind it.
    cycleMark(proposal.rows[0]);
    cycleMark(proposal.rows[1]);
    EXPECT_EQ(proposal.total(), 30);
    ASSERT_TRUE(proposal.uloz());
    EXPECT_THAT(list(t::leasing_r, {f::prikaz}), ElementsAre("1", "1", "0"));
    EXPECT_THAT(list(t::fa_prijate_m, {f::prikaz}), ElementsAre("0", "0", "0"));
    EXPECT_THAT(list(t::ost_zavazky, {f::prikaz}), ElementsAre("2", "2"));
}

TEST_F(Unpaid, TotalInCrownsOnlyWhatADomesticOrderCanPay)
{
    OrderProposal proposal(context);
    ASSERT_EQ(show(proposal.rows[1], {f::doklad, f::mena, f::uhradit}), "FP        2|EUR|4");
    for (Record& row : proposal.rows)
        row.set(f::prikaz, mark::none);
    proposal.rows[1].set(f::prikaz, mark::chosen);
    // 4 euros are not 4 crowns; the order still may be printed, to be told why it cannot carry them.
    EXPECT_EQ(proposal.total(), 0);
    EXPECT_TRUE(proposal.anyChosen());
    proposal.rows[0].set(f::prikaz, mark::chosen);
    EXPECT_EQ(proposal.total(), 30);
    proposal.rows[1].set(f::prikaz, mark::none);
    proposal.rows[0].set(f::uhradit, 0);
    EXPECT_FALSE(proposal.anyChosen());
}

TEST_F(Unpaid, AreReadAgainForOneDocumentOnly)
{
    OrderProposal proposal(context);
    proposal.rows[3].set(f::uhradit, 1);
    db().exec("UPDATE leasing_r SET zustatekcz = 2 * zustatekcz");
    // X and 1 name the contract: its rows go from 30 and 40 to 60 and 80, while the 1 put into
    // another row survives.
    proposal.reread("X", 1);
    EXPECT_THAT(show(proposal.rows, {f::uhradit}), ElementsAre("60", "4", "80", "1", "100"));
}

TEST_F(Unpaid, FollowTheMoneyInTheCalendar)
{
    save(kinds::banka, "doklad=B|datum=2025-01-05|k_d=K|ucet=221010",
         {"zaklad=1000|celkem=1000|celkemcz=1000|ucet=602010"});
    save(kinds::pokladna, "doklad=P|datum=2026-01-05|p_v=V|ucet=211010",
         {"zaklad=50|celkem=50|celkemcz=50|ucet=501010"});
    const Records lines = paymentCalendar(context);
    // The first balance counts expected income and the second does not, so 30 and 500 raise only
    // the first. Headings carry zeros; the printed order of 100 is taken off before the dated
    // lines and is not repeated among them.
    EXPECT_THAT(show(lines, {f::popis, f::aktivacz, f::pasivacz, f::zustatekcz, f::bezcz}),
                ElementsAre("FINANČNÍ JMĚNÍ|0|0|0|0", "  Pokladny|0|0|0|0", "P-Pokladna|0|50|-50|-50",
                            "  Banky|0|0|0|0", "B-Běžný účet|1000|0|950|950", QString(20, u'=') + "|0|0|0|0",
                            "VYTIŠTĚNÉ PŘÍKAZY|0|0|0|0", "B|0|100|850|850", QString(40, u'-') + "|0|0|0|0",
                            "C|30|0|880|850", "D|500|0|1380|850", "E|0|30|1350|820", "E|0|40|1310|780",
                            "Alfa|0|7|1303|773", "A|0|100|1203|673"));
    // The invoice in euros makes the calendar one of two currencies: they run only in crowns.
    EXPECT_EQ(show(lines.back(), {f::zustatek, f::bez}), "0|0");
}

TEST(PaymentCalendar, RunsInTheCurrencyOnlyWhileEveryLineIsOfIt)
{
    struct Case {
        const char* mena1;
        const char* mena2;
        const char* last;
    };
    // 300 crowns are 12 euros; 100 crowns 4 euros.
    for (const Case& c : {Case{"", "", "300|-100|300|-100"}, Case{"EUR", "EUR", "12|-4|300|-100"},
                          Case{"EUR", "", "0|0|300|-100"}, Case{"", "USD", "0|0|300|-100"}}) {
        SCOPED_TRACE(QString("%1 %2").arg(c.mena1, c.mena2).toStdString());
        Books books;
        const auto worth = [](const char* mena, int crowns) {
            return *mena ? QString::number(crowns / 25) : QString::number(crowns);
        };
        books.add(
            t::fa_vydane_m,
            QString("doklad=FV|cislo=1|firma1=D|splatnost=2026-07-01|mena=%1|zustatek=%2|zustatekcz=400")
                .arg(c.mena1, worth(c.mena1, 400)));
        books.add(
            t::fa_prijate_m,
            QString("doklad=FP|cislo=1|firma1=A|splatnost=2026-08-01|mena=%1|zustatek=%2|zustatekcz=100")
                .arg(c.mena2, worth(c.mena2, 100)));
        Records lines = paymentCalendar(books.context);
        // string_view makes this a comparison of the texts; two const char* would compare
        // addresses.
        EXPECT_EQ(mixesCurrencies(lines), std::string_view(c.mena1) != c.mena2);
        EXPECT_EQ(show(lines.back(), {f::zustatek, f::bez, f::zustatekcz, f::bezcz}), c.last);
        // Without the line of the other currency what is left runs in its own again.
        lines.pop_back();
        // Balances are stored in the lines, so they must be run again after one is dropped; the
        // invoice of 400 crowns, or 16 euros, is left.
        runBalances(lines);
        EXPECT_EQ(show(lines.back(), {f::zustatek, f::bez}), QString(*c.mena1 ? "16|0" : "400|0"));
    }
}

TEST(PaymentCalendar, TakesTheMoneyOfTaxRecordsFromTheCashJournal)
{
    Books books(Books::TaxRecords);
    books.add(t::denik_m, "modul=B|doklad=B|cislo=1|datum=2026-02-01|p_v=P|celkem=90|celkemcz=90");
    books.add(t::denik_m, "modul=B|doklad=B|cislo=2|datum=2026-03-01|p_v=V|celkem=20|celkemcz=20");
    const Records lines = paymentCalendar(books.context);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(show(lines[3], {f::datum, f::aktiva}), "2026-03-01|70");
}

TEST(OpenItems, AreThoseSinceTheirSymbolLastBalanced)
{
    Books books;
    const auto post = [&](const QString& symbol, const QString& day, const QString& madati,
                          const QString& dal, int amount, const QString& modul = "I") {
        books.add(t::denik,
                  QString("variabilni=%1|datum=2026-%2|madati=%3|dal=%4|castkacz=%5|modul=%6")
                      .arg(symbol, day, madati + "010", dal + "010", QString::number(amount), modul));
    };
    post("1", "01-01", "311", "602", 1000);
    post("1", "01-02", "221", "311", 1000);
    // Postings of the module _ are left out, or this 9 would show as open.
    post("1", "01-03", "311", "602", 9, "_");
    post("2", "01-01", "311", "602", 1000);
    post("2", "03-31", "221", "311", 1000);
    // Symbol 2 balanced on 31.03., so what counts starts after that day and comes to 70; its
    // payment of 01.07. is past the date asked for.
    post("2", "04-05", "311", "602", 70);
    post("2", "07-01", "221", "311", 70);
    // Without a symbol nothing balances here, so both accounts stay listed.
    post("", "02-01", "321", "311", 5);
    EXPECT_THAT(show(unbalancedItems(books.db(), {2026, 6, 30}),
                     {f::variabilni, f::ucet, f::strana_md, f::strana_dal}),
                ElementsAre("|311010|0|5", "|321010|5|0", "2|311010|70|0"));
}

} // namespace
} // namespace zepo
