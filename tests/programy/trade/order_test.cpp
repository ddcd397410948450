/*
 * Checks received and sent orders, mostly by running the same steps on both: how a row's price,
 * base, VAT and total follow from one another, what a copy keeps and what stops a save. The later
 * tests compute reorder proposals from stock, minimum and package size, and hand them to a sent
 * order with takeProposal. Orders leave the stock and the journal alone, so the ten chairs from
 * addStock stay the fixed starting point of the proposals' numbers.
 */
#include "programy/documents/amounts.h"
#include "programy/documents/document_template.h"
#include "programy/trade/order.h"
#include "programy/trade/reorder.h"
#include "tests/programy/trade/trading.h"

namespace zepo {
namespace {

using namespace trading;

class OrderTest : public testing::Test, public TestFirm {
protected:
    OrderTest() { addStock(context); }

    // The rows as price, base, VAT rate, VAT and total, in the document's own currency.
    static QStringList amounts(const Document& order)
    {
        return show(order.rows, {f::kusova, f::zaklad, f::dph_proc, f::dph, f::celkem});
    }

    OrderReceived received{context};
    OrderSent sent{context};
    // Must stay declared after the two orders: members are initialised in this order, and a
    // pointer may be converted to its base class only once construction of the object has begun.
    const std::array<Order*, 2> both{&received, &sent};
};

TEST_F(OrderTest, PostsNothingAndMovesNoStock)
{
    for (Order* order : both) {
        // Fifty chairs exceed the ten in stock, and still no question is asked. A received order
        // takes the selling price of 1000, a sent one the purchase price of 600.
        beginWithChairs(*order, 50);
        ASSERT_EQ(outcomeOf(order->save()), "saved");
    }
    EXPECT_THAT(amounts(received), ElementsAre("1000|50000|21|10500|60500"));
    EXPECT_THAT(amounts(sent), ElementsAre("600|30000|21|6300|36300"));
    EXPECT_EQ(chairs(db()), 10);
    EXPECT_EQ(count(t::denik), 0);
}

TEST_F(OrderTest, ConvertsPricesToFourPlacesOrSaysThatItCannot)
{
    received.nacti(OpenMode::New);
    dialogue.answer(Button::Ano);
    // 1000 / 25.125 = 39.8010 at four places. Less 10 % that is 35.82, with VAT of 7.52 a total of
    // 43.34.
    received.enter(f::odberatel, weber).enter(0, f::sleva, 10).enter(0, f::zbozi, "ZIDLE");
    EXPECT_THAT(amounts(received), ElementsAre("39.801|35.82|21|7.52|43.34"));

    // Without a rate the card's price in crowns cannot be converted, so the row gets 0 and a
    // message instead of a wrong price.
    received.enter(f::kurz, 0).enter(0, f::zbozi, "KNIHA");
    EXPECT_EQ(dialogue.last().instruction, "Aktualizace kursu měny");
    EXPECT_EQ(received.rows[0][f::kusova], 0) << "crowns are no euros";
}

TEST_F(OrderTest, OnlyAnOrderSentTakesTheRateOfANewDate)
{
    for (Order* order : both) {
        order->nacti(OpenMode::New);
        dialogue.answer(Button::Ano);
        order->enter(order->partnerField(), weber);
    }
    // No answer is prepared for the received order, which keeps 25.125; the sent one asks and
    // moves to 24.
    received.enter(f::vystaveno, QDate(2026, 12, 31));
    dialogue.answer(Button::Ano);
    sent.enter(f::vystaveno, QDate(2026, 12, 31));
    EXPECT_EQ(received.head[f::kurz], 25.125_d);
    EXPECT_EQ(sent.head[f::kurz], 24);
}

TEST_F(OrderTest, LastReceiptPricesAnOrderButNotItsTemplate)
{
    DocumentTemplate pattern(context, kinds::objednavky, addOrderRules);
    for (Document* document : std::initializer_list<Document*>{&sent, &pattern}) {
        document->nacti(OpenMode::New);
        document->enter(0, f::zbozi, "KNIHA");
    }
    EXPECT_EQ(sent.rows[0][f::kusova], 150);
    EXPECT_EQ(pattern.rows[0][f::kusova], 0);
}

TEST_F(OrderTest, EuRowLeavesItsVatOutOfTheTotal)
{
    beginWithChairs(sent, 1);
    sent.enter(0, f::dph_radek, "EU");
    EXPECT_THAT(amounts(sent), ElementsAre("600|600|21|126|600"));
    // The total is worked back without taking VAT out: the base becomes 1000, not 1000 / 1.21, and
    // 210 of VAT is shown beside it.
    sent.enter(0, f::celkem, 1000);
    EXPECT_THAT(amounts(sent), ElementsAre("1000|1000|21|210|1000"));
}

TEST_F(OrderTest, CopyKeepsTheVatKindButNotTheStatus)
{
    for (Order* order : both) {
        const auto source = make(order->kind, "vystaveno=2025-03-01|statut=4|poznamka=x|hlava=Dobrý den",
                                 {"id=1|kusova=100|zaklad=100|dph_proc=21|dph=21|dph_radek=EU|eu_dph=1"});
        order->nacti(OpenMode::Copy, storeDocument(context, order->kind, source).head[f::spojeni]);
        EXPECT_EQ(show(order->head, {f::vystaveno, f::statut, f::poznamka, f::hlava}),
                  "2026-06-15|||Dobrý den");
        EXPECT_EQ(order->rows[0][f::dph_radek], "EU");
        // The 21 of VAT stays out, which shows that the copied row still counts as an EU row.
        EXPECT_EQ(totalOf(*order), 100);
    }
}

TEST_F(OrderTest, NonPayerHasNoVatInNewOrStoredRows)
{
    for (Order* order : both) {
        // Set anew in each turn, because the turn before ended with 1.
        context.oschook.platcedph = 2;
        beginWithChairs(*order, 1);
        // One price for both kinds of order, so that the same amounts can be expected of them.
        order->enter(0, f::kusova, 100);
        ASSERT_EQ(outcomeOf(order->save()), "saved");

        context.oschook.platcedph = 1;
        const qint64 key = order->key();
        // This copy is not saved. It shows that loading drops the source's VAT; the edit after it
        // shows that saving drops it from the stored row too.
        order->nacti(OpenMode::Copy, key);
        EXPECT_THAT(amounts(*order), ElementsAre("100|100|0|0|100"));
        order->nacti(OpenMode::Edit, key);
        ASSERT_EQ(outcomeOf(order->save()), "saved");
        EXPECT_THAT(show(db().select(*order->kind.rows, "1"), {f::dph, f::celkem, f::celkemcz}),
                    ElementsAre("0|100|100"));
    }
}

TEST_F(OrderTest, RefusesWhatARowLacks)
{
    for (Order* order : both) {
        beginWithChairs(*order, 1);
        // Two things are wrong at once, and the VAT is reported first. Then 120 is accepted
        // although 21 % would be 210 or 126, so the check does not demand the exact amount.
        order->enter(0, f::dph, 0).enter(0, f::lokace, "");
        EXPECT_EQ(outcomeOf(order->save()), "dph of row 1");
        order->enter(0, f::dph, 120);
        EXPECT_EQ(outcomeOf(order->save()), "lokace of row 1");
        order->enter(0, f::zbozi, "NENI");
        EXPECT_EQ(outcomeOf(order->save()), "zbozi of row 1");
    }
    beginWithChairs(sent, 1);
    sent.enter(0, f::dph_radek, "EU").enter(0, f::dph_proc, 0);
    EXPECT_EQ(outcomeOf(sent.save()), "dph_radek of row 1");
}

TEST_F(OrderTest, OrderSentSavesTheBaseThatItsPriceGives)
{
    beginWithChairs(sent, 1000);
    // 100.02 / 1000 = 0.10002, which is 0.1 at four places. Saving recomputes the base from that
    // price: 1000 * 0.1 = 100.
    sent.enter(0, f::zaklad, 100.02_d);
    ASSERT_EQ(outcomeOf(sent.save()), "saved");
    EXPECT_THAT(amounts(sent), ElementsAre("0.1|100|21|21|121"));
}

TEST_F(OrderTest, ProposalCountsWholePackagesAtOneLocation)
{
    db().insert(make(t::lokace, "kod=PRO"));
    // Minimum, package, location, and the expected stock and quantity to order. With ten chairs at
    // HL, a minimum of 23 lacks 13, which takes two packages of 12. A package of 0 counts as
    // single pieces, so 2.5 becomes 3. Stock equal to the minimum gives a line with 0, but a
    // minimum of 0 gives none.
    const std::tuple<Decimal, Decimal, const char*, QStringList> cases[] = {
        {23, 12, "HL", {"10|24"}},   {22, 12, "HL", {"10|12"}}, {11.2_d, 0.5_d, "HL", {"10|1.5"}},
        {12.5_d, 0, "HL", {"10|3"}}, {10, 6, "HL", {"10|0"}},   {9, 1, "HL", {}},
        {9, 1, "PRO", {"0|9"}},      {0, 1, "PRO", {}},
    };
    for (const auto& [minimum, package, location, expected] : cases) {
        db().exec("UPDATE zbozi SET minimum = ?, vbaleni = ? WHERE cislo = 'ZIDLE'", minimum, package);
        EXPECT_EQ(show(proposeReorder(db(), {novak, location}), {f::zasoby, f::priobjednat}), expected)
            << minimum;
    }
}

TEST_F(OrderTest, ProposalTakesOpenCardsOfTheSupplierAndGroup)
{
    db().insert(make(t::zbozi_sk, "kod=NAB"));
    // Both cards fall below 20, so what is left out below is left out by the scope: a supplier of
    // 0 takes any, and addStock gave the chairs to Novák.
    db().exec("UPDATE zbozi SET minimum = ?, skupina = iif(cislo = 'ZIDLE', 'NAB', '')", Decimal(20));
    const auto proposed = [this](const ReorderScope& scope) {
        return show(proposeReorder(db(), scope), {f::zbozi, f::nakupni_cena});
    };
    EXPECT_THAT(proposed({0}), ElementsAre("KNIHA|150", "ZIDLE|600"));
    EXPECT_THAT(proposed({novak}), ElementsAre("ZIDLE|600"));
    EXPECT_THAT(proposed({0, "HL", "NAB"}), ElementsAre("ZIDLE|600"));

    db().exec("UPDATE zbozi SET uzavreno = 1");
    EXPECT_THAT(proposed({0}), IsEmpty());
    EXPECT_EQ(reorderObstacle(db(), novak).value().text, "V číselníku není žádná karta zboží.");
}

TEST_F(OrderTest, ProposalLineWithNothingToOrderMakesNoRow)
{
    db().exec("UPDATE zbozi SET minimum = ?", Decimal(10));
    sent.nacti(OpenMode::New);
    // The chairs are exactly at their minimum, so their line orders 0 and the order keeps its one
    // blank row.
    sent.takeProposal(proposeReorder(db(), {novak, "HL"}));
    EXPECT_THAT(show(sent.rows, {f::zbozi}), ElementsAre(""));

    // Without a supplier the book joins in: 10 * 150 = 1500, with 12 % VAT 1680. The chairs' line
    // is again skipped, and the blank row is gone.
    sent.takeProposal(proposeReorder(db(), {0, "HL"}));
    EXPECT_THAT(show(sent.rows, {f::zbozi, f::lokace, f::mnozstvi, f::celkem}),
                ElementsAre("KNIHA|HL|10|1680"));
}

} // namespace
} // namespace zepo
