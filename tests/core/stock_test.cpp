/*
 * Checks how saved documents become stock movements and what those movements make the goods on
 * hand worth. The first test turns documents in memory into movements without saving them. The
 * others save through a Books fixture and read the totals back from the goods card, so they cover
 * the whole path from document to revalued card. Each test has its own Books, but within a test
 * the steps build on each other: every expected card is the result of all the saves before it.
 */
#include "core/rebuild.h"
#include "core/stock.h"
#include "tests/support/books.h"

namespace zepo {
namespace {

// Reads four fields of one goods card as a single string: pieces on hand, their total cost, the
// average cost of a piece and the latest purchase price. "20|110|5.5|6" is 20 pieces worth 110,
// 110 / 20 = 5.5 each, last bought at 6.
QString card(const Books& books, const QString& zbozi)
{
    return books
        .list(t::zbozi, {f::zasoby, f::cca_porizeni, f::prum_porizeni, f::posl_porizeni},
              "cislo = '" + zbozi + "'")
        .value(0);
}

// Saves a one-row document for goods A, with a negative number of pieces for an outflow. The saved
// document is returned so that a test can change it and save it again.
DocumentData receive(Books& books, const QString& date, int pieces, int price)
{
    return books.save(kinds::zbpol, "doklad=SK|datum=" + date,
                      {QString("zbozi=A|mnozstvi=%1|kusova=%2").arg(pieces).arg(price)});
}

TEST(Stock, EachKindOfDocumentMovesGoodsItsOwnWay)
{
    // The row has a place, a text slot and a base of 200, so a case shows which of them its kind
    // carries over. The sign of the quantity and the two leading letters depend on the kind and,
    // for some kinds, on the head or the sign of the row.
    const QString two = "zbozi=A|lokace=L1|mnozstvi=2|kusova=100|zaklad=200|";
    const struct {
        const DocumentKind& kind;
        QString head, row;
        QStringList movements;
    } cases[] = {
        {kinds::fa_vydane, "", two + "text=t", {"Y|P|L1|-2|100|-200|t"}},
        {kinds::fa_vydane, "", "zbozi=A|kusova=15|zaklad=15", {"Y|P||-1|15|-15|"}},
        {kinds::fa_vydane, "", "zbozi=A|mnozstvi=99999.99", {"Y|P||-99999.99|0|0|"}},
        {kinds::fa_vydane, "nezbozi=1", two, {}},
        {kinds::fa_vydane, "", "mnozstvi=2|text=služba", {}},
        {kinds::fa_prijate, "", two, {"F|N|L1|2|100|200|"}},
        {kinds::fa_prijate,
         "mena=HUF|kurz=6.455|kurzcz=100",
         "zbozi=A|mnozstvi=3|kusova=11.11|zaklad=33.33",
         {"F|N||3|0.7172|2.15|"}},
        {kinds::dodaci, "", two, {"L|P|L1|-2|100|-200|"}},
        {kinds::pokladna, "p_v=P", two + "popis=p", {"P|P|L1|-2|100|-200|p"}},
        {kinds::denik, "p_v=V", two, {"D|N|L1|2|100|200|"}},
        {kinds::zbpol, "", "zbozi=A|mnozstvi=-3|kusova=6|cena=-18", {"S|V||-3|6|-18|"}},
        {kinds::zbpol, "", "zbozi=A|kusova=6|cena=6", {"S|R||1|6|6|"}},
        {kinds::zbinv, "", "zbozi=A|mnozstvi=-1|kusova=6|cena=-6", {"V|I||-1|6|-6|"}},
        {kinds::zbinv, "", "zbozi=A|kusova=6", {}},
        {kinds::zbtrans,
         "",
         "zbozi=A|zlokace=L1|dolokace=L2|mnozstvi=3|kusova=6|cena=18",
         {"W|V|L1|-3|6|-18|", "W|R|L2|3|6|18|"}},
        {kinds::objednavky, "", two, {}},
    };
    // A row without a quantity counts as one piece, except in zbinv, where it gives no movement.
    // Foreign prices are converted: 11.11 * 6.455 / 100 = 0.7172 to four places and 33.33 * 6.455
    // / 100 = 2.15 to two. A transfer gives two movements, out of one place and into the other.
    const Books books;
    for (const auto& [kind, head, row, movements] : cases) {
        EXPECT_EQ(show(stockMovements(books.context, kind, make(kind, head, {row})),
                       {f::modul, f::typ, f::lokace, f::mnozstvi, f::kusova, f::cena, f::text}),
                  movements);
    }
}

TEST(Stock, GoodsOnHandAreValuedAsTheLatestThatCameIn)
{
    // The April inflow is entered before the March one, so the order has to come from the dates.
    // After 12 pieces leave, the 8 left are all from the 10 at 6, which makes 48; the 9 on the
    // outflow is not used. Then 5 * 7 + 8 * 6 = 83, and 83 / 13 = 6.3846. Below zero the value and
    // average are 0, while the last price stays 7.
    Books books;
    receive(books, "2026-04-01", 10, 6);
    receive(books, "2026-03-01", 10, 5);
    EXPECT_EQ(card(books, "A"), "20|110|5.5|6");
    receive(books, "2026-05-01", -12, 9);
    EXPECT_EQ(card(books, "A"), "8|48|6|6");
    receive(books, "2026-06-01", 5, 7);
    EXPECT_EQ(card(books, "A"), "13|83|6.3846|7");
    receive(books, "2026-06-02", -14, 9);
    EXPECT_EQ(card(books, "A"), "-1|0|0|7");
}

TEST(Stock, OfOneDateTheInflowEnteredLaterIsTheLatestWhateverIsSavedAgain)
{
    Books books;
    DocumentData first = receive(books, "2026-03-01", 10, 5);
    receive(books, "2026-03-01", 10, 6);
    receive(books, "2026-03-02", -5, 0);
    // 10 at 6 and 5 of the 10 at 5.
    EXPECT_EQ(card(books, "A"), "15|85|5.6667|6");
    // Saving the first document again must not make it the later of the two. If it did, the last
    // price would turn to 5 and the value to 10 * 5 + 5 * 6 = 80.
    change(first.rows[0], "text=Dodávka");
    books.save(kinds::zbpol, first);
    EXPECT_EQ(card(books, "A"), "15|85|5.6667|6");

    // Of one day a received invoice counts before the receipts, as a rebuild writes them, whenever it
    // was entered: 10 at 6, 10 at 5, and 5 of the 10 at 7.
    books.save(kinds::fa_prijate, "doklad=FP|prijato=2026-03-01", {"zbozi=A|mnozstvi=10|kusova=7|zaklad=70"});
    EXPECT_EQ(card(books, "A"), "25|145|5.8|6");
    // The rebuild has to reach the same card as the step-by-step saves, or the value of the stock
    // would depend on whether anyone had rebuilt it.
    rebuildStock(books.context);
    EXPECT_EQ(card(books, "A"), "25|145|5.8|6");
}

TEST(Stock, NeitherATransferNorAReturnChangesWhatTheGoodsOnHandCost)
{
    Books books;
    receive(books, "2026-03-01", 10, 100);
    receive(books, "2026-03-02", 10, 200);
    EXPECT_EQ(card(books, "A"), "20|3000|150|200");
    // A transfer writes an inflow of 5 at 150. Counted as a purchase, it would change the last
    // price from 200 to 150 and mix a new layer into the value.
    books.save(kinds::zbtrans, "doklad=PR|datum=2026-03-03",
               {"zbozi=A|zlokace=HL|dolokace=PRO|mnozstvi=5|kusova=150|cena=750"});
    EXPECT_EQ(card(books, "A"), "20|3000|150|200");

    // The piece sold is one of the oldest; the one that comes back on a credit note is the same again.
    books.save(kinds::fa_vydane, "doklad=FV|vystaveno=2026-03-04",
               {"zbozi=A|mnozstvi=1|kusova=250|zaklad=250"});
    EXPECT_EQ(card(books, "A"), "19|2900|152.6316|200");
    books.save(kinds::fa_vydane, "doklad=FV|vystaveno=2026-03-05",
               {"zbozi=A|mnozstvi=-1|kusova=250|zaklad=-250"});
    EXPECT_EQ(card(books, "A"), "20|3000|150|200");
    // The value worked out for 20 pieces at a given date has to agree with the total on the card.
    EXPECT_EQ(stockValue(books.db(), "A", 20, {2026, 3, 31}), 3000);
}

TEST(Stock, OldAndNewCardsAreRevaluedAndOtherKindsKeepTheirMovements)
{
    Books books;
    DocumentData bought =
        books.save(kinds::fa_prijate, "doklad=FP|prijato=2026-03-01", {"zbozi=A|mnozstvi=10|kusova=5"});
    const DocumentData sold =
        books.save(kinds::fa_vydane, "doklad=FV|vystaveno=2026-03-02", {"zbozi=B|mnozstvi=4"});
    // The two documents must share their number, or the test would not show that movements are
    // told apart by kind as well. With the number alone, saving or removing one document could
    // wipe the movements of the other.
    ASSERT_EQ(bought.head[f::spojeni], sold.head[f::spojeni]);

    // Moving the row from A to B touches two cards: A must fall to zero and B becomes 10 - 4 = 6
    // pieces at 5. Revaluing just the goods now named in the row would leave the old 10 pieces on
    // A.
    change(bought.rows[0], "zbozi=B");
    books.save(kinds::fa_prijate, bought);
    EXPECT_EQ(card(books, "A"), "0|0|0|0");
    EXPECT_EQ(card(books, "B"), "6|30|5|5");

    removeDocument(books.context, kinds::fa_vydane, sold.head[f::spojeni]);
    EXPECT_EQ(card(books, "B"), "10|50|5|5");
    EXPECT_THAT(books.list(t::zbozi_polozky, {f::modul, f::doklad, f::cislo, f::datum}),
                ElementsAre("F|FP|12600001|2026-03-01"));
}

} // namespace
} // namespace zepo
