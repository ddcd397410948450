/*
 * Tests stock documents below the windows: receipts and issues, transfers, stock-takings, and the
 * deletion of documents that moved goods. Documents are opened with nacti, changed by enter or
 * directly in their rows, and saved; answers to questions are queued in the dialogue beforehand.
 * The fixture's receipt is the starting stock from which the expected quantities follow, and its
 * price of 10.125 gives amounts that need rounding. Checks look at the refusal, at the stored
 * movements and at the stock left at a location.
 */
#include "core/stock.h"
#include "programy/documents/deletion.h"
#include "programy/stock/receipt_or_issue.h"
#include "programy/stock/stock_taking.h"
#include "programy/stock/stock_transfer.h"
#include "tests/support/books.h"

namespace zepo {
namespace {

// This is a question and not a plain refusal: the save stops only when it is answered with Ne.
const QString outOfStock = "Chcete použít zboží které není skladem ?";

// One case for expectOutcome. An empty "stored" means a new document, and an empty "refusal" means
// that the save succeeds.
struct RowCase {
    QString stored;
    QString edited;
    QString refusal;
};

/// HL holds 8 of A, bought at 10.125.
class StockDocuments : public testing::Test, public Books {
protected:
    StockDocuments()
    {
        add(t::lokace, "kod=HL");
        add(t::lokace, "kod=PRO");
        move("2026-02-01", "zbozi=A|lokace=HL|mnozstvi=8|kusova=10.125");
    }

    void move(const QString& date, const QString& row)
    {
        save(kinds::zbpol, "doklad=SK|text=x|datum=" + date, {row});
    }

    /// "field: message" of what stops the save; empty when it is saved.
    QString refusalOf(Document& document)
    {
        // The refusal itself names the field, while its message is taken from the dialogue.
        const std::optional<Refusal> refusal = document.save();
        return refusal ? refusal->field->name() + ": " + dialogue.last().text : QString();
    }

    /// Opens a document stored with one row, or a new one, and changes that row.
    void expectOutcome(Document&& document, const RowCase& row)
    {
        if (row.stored.isEmpty()) {
            document.nacti(OpenMode::New);
        } else {
            const QString series = document.kind == kinds::zbpol ? "SK" : "PR";
            document.nacti(OpenMode::Edit,
                           save(document.kind, "text=x|datum=2026-03-01|doklad=" + series, {row.stored})
                               .head[f::spojeni]);
        }
        change(document.rows[0], row.edited);
        // Only the question about stock needs an answer queued. In the other cases an unused
        // answer would stay behind for a later question.
        if (row.refusal.endsWith(outOfStock))
            dialogue.answer(Button::Ne);
        EXPECT_EQ(refusalOf(document), row.refusal) << qPrintable(row.edited);
        // Takes the document away again, so each case starts from the same 8 pieces at HL.
        removeDocument(context, document.kind, document.key());
    }

    // Builds a new stock-taking for the scope without saving it, and shows goods, location and
    // book quantity of its rows.
    QStringList built(const StockTakingScope& scope)
    {
        StockTaking taking(context, scope);
        taking.nacti(OpenMode::New);
        return show(taking.rows, {f::zbozi, f::lokace, f::evidence});
    }
};

TEST_F(StockDocuments, AmountsOfAReceiptFollowEachOther)
{
    ReceiptOrIssue document(context);
    document.nacti(OpenMode::New);
    const auto amounts = [&] { return show(document.rows[0], {f::mnozstvi, f::kusova, f::cena}); };
    // Choosing the goods brings in their purchase price: 3 × 10.125 = 30.375.
    document.enter(0, f::mnozstvi, 3).enter(0, f::zbozi, "A");
    EXPECT_EQ(amounts(), "3|10.125|30.375");
    // A changed quantity keeps the price and recomputes the amount, rounded here to two places:
    // -10.125 becomes -10.13.
    document.enter(0, f::mnozstvi, -1);
    EXPECT_EQ(amounts(), "-1|10.125|-10.13");
    // An amount typed in keeps the quantity and changes the price instead: 100 / 3 = 33.3333.
    document.enter(0, f::mnozstvi, 3).enter(0, f::cena, 100);
    EXPECT_EQ(amounts(), "3|33.3333|100");
    // With a quantity of 0 the amount equals the price of one piece, and nothing is divided by 0.
    document.enter(0, f::mnozstvi, 0).enter(0, f::kusova, 7);
    EXPECT_EQ(amounts(), "0|7|7");
}

TEST_F(StockDocuments, AnIssueIsTestedAgainstItsLocation)
{
    // A stored document is tested as if its own row had not been booked. With 5 issued HL holds 3,
    // yet 7 may be issued because the 5 come back first, and 9 exceeds the 8. With 5 received HL
    // holds 13, but without them again 8, so an issue of 9 is refused.
    const RowCase cases[] = {
        {"", "zbozi=A|lokace=HL|mnozstvi=-8", ""},
        {"", "zbozi=A|lokace=HL|mnozstvi=-9", "zbozi: " + outOfStock},
        {"", "zbozi=A|lokace=HL", "mnozstvi: Není zadáno množství."},
        {"", "zbozi=A|mnozstvi=1", "lokace: Není zadán kód skladové lokace."},
        {"zbozi=A|lokace=HL|mnozstvi=-5", "mnozstvi=-7", ""},
        {"zbozi=A|lokace=HL|mnozstvi=-5", "mnozstvi=-9", "zbozi: " + outOfStock},
        {"zbozi=A|lokace=HL|mnozstvi=-5", "lokace=PRO", "zbozi: " + outOfStock},
        {"zbozi=A|lokace=HL|mnozstvi=-5", "zbozi=B", "zbozi: " + outOfStock},
        {"zbozi=A|lokace=HL|mnozstvi=5", "mnozstvi=-9", "zbozi: " + outOfStock},
    };
    for (const RowCase& row : cases)
        expectOutcome(ReceiptOrIssue(context), row);
}

TEST_F(StockDocuments, ATransferIsTestedAgainstItsSource)
{
    const QString five = "zbozi=A|zlokace=HL|dolokace=PRO|mnozstvi=5";
    // Here too the stored row is taken back first: after moving 5, a change to 8 passes and one to
    // 9 does not. The last case names PRO as source and as target, and the question about stock
    // comes before the refusal of equal locations. The first case therefore moves exactly the 8
    // pieces there are, so that only the locations can stop it.
    const RowCase cases[] = {
        {"", "zbozi=A|zlokace=HL|dolokace=HL|mnozstvi=8",
         "dolokace: Zboží nelze převést do lokace, ze které vychází."},
        {"", "zbozi=A|zlokace=HL|dolokace=PRO|mnozstvi=8", ""},
        {"", "zbozi=A|zlokace=HL|dolokace=PRO|mnozstvi=9", "zbozi: " + outOfStock},
        {"", "zbozi=A|zlokace=HL|mnozstvi=1", "dolokace: Není zadán kód skladové lokace."},
        {"", "zbozi=A|zlokace=HL|dolokace=PRO", "mnozstvi: Není zadáno množství."},
        {five, "mnozstvi=8", ""},
        {five, "mnozstvi=9", "zbozi: " + outOfStock},
        {five, "zbozi=B", "zbozi: " + outOfStock},
        {five, "zlokace=PRO|mnozstvi=6", "zbozi: " + outOfStock},
    };
    for (const RowCase& row : cases)
        expectOutcome(StockTransfer(context), row);
}

TEST_F(StockDocuments, ATransferOntoItsOwnLocationIsRefusedAtItsRow)
{
    StockTransfer transfer(context);
    transfer.nacti(OpenMode::New);
    transfer.rows = {make(t::zbtrans_r, "zbozi=A|text=Šroub|zlokace=HL|dolokace=PRO|mnozstvi=2"),
                     make(t::zbtrans_r, "zbozi=A|text=Šroub|zlokace=HL|dolokace=HL|mnozstvi=3")};
    const std::optional<Refusal> refusal = transfer.enter(f::doklad, "PR").enter(f::text, "x").save();
    ASSERT_TRUE(refusal);
    // Rows count from 0 here and from 1 in the message shown to the user.
    EXPECT_EQ(refusal->row, 1);
    EXPECT_EQ(dialogue.last().footer, "Řádek 2: A\nŠroub");
    // The valid first row is not booked either: a refused document leaves no movements.
    EXPECT_THAT(list(t::zbozi_polozky, {f::modul}, "modul = 'W'"), IsEmpty());
}

TEST_F(StockDocuments, DeletingGoodsThatHaveSinceLeftAsksFirst)
{
    // The receipt of 8 pieces of A that the fixture has stored.
    const qint64 receipt = firstStoredKey(db(), kinds::zbpol);
    const qint64 bought =
        save(kinds::fa_prijate, "doklad=FP|prijato=2026-02-02", {"zbozi=B|lokace=PRO|mnozstvi=5|zaklad=15"})
            .head[f::spojeni];
    // A negative quantity on a delivery note is a return, so it adds 2 pieces of B to HL.
    const qint64 returned = save(kinds::dodaci, "doklad=DL|vystaveno=2026-02-03|odberatel=1",
                                 {"zbozi=B|lokace=HL|mnozstvi=-2|zaklad=-8"})
                                .head[f::spojeni];
    const qint64 delivered =
        save(kinds::dodaci, "doklad=DL|vystaveno=2026-02-04|odberatel=1", {"zbozi=A|lokace=PRO|mnozstvi=1"})
            .head[f::spojeni];
    const qint64 issued = save(kinds::zbpol, "doklad=SK|text=x|datum=2026-03-01",
                               {"zbozi=A|lokace=HL|mnozstvi=-8", "zbozi=B|lokace=PRO|mnozstvi=-3",
                                "zbozi=B|lokace=HL|mnozstvi=-1"})
                              .head[f::spojeni];
    // A: 0 at HL, -1 at PRO; B: 2 at PRO, 1 at HL. Each case deletes one document more and leaves its
    // goods as told; the last gives back what the others have taken.
    const struct {
        const DocumentKind& kind;
        qint64 key;
        QString goods;
        Decimal left;
    } cases[] = {
        {kinds::zbpol, receipt, "A|HL", -8},   {kinds::fa_prijate, bought, "B|PRO", -3},
        {kinds::dodaci, returned, "B|HL", -1}, {kinds::dodaci, delivered, "A|PRO", 0},
        {kinds::zbpol, issued, "A|HL", 0},
    };
    for (const auto& [kind, key, goods, left] : cases) {
        SCOPED_TRACE(kind.head->name().toStdString());
        const QString zbozi = goods.section('|', 0, 0);
        const QString lokace = goods.section('|', 1);
        // The question comes only when the deletion would leave less than nothing. Deleting an
        // issue gives goods back and needs no question.
        const bool asks = left < 0;
        dialogue.answer(Button::Ano);
        if (asks) {
            // The first answer confirms the deletion, the second declines to go below zero, and
            // the document has to survive.
            dialogue.answer(Button::Ne);
            EXPECT_FALSE(deleteDocument(context, kind, key));
            EXPECT_EQ(dialogue.last().text, outOfStock);
            EXPECT_EQ(dialogue.last().footer, zbozi + (zbozi == "A" ? "\nŠroub" : "\nMatice"));
            EXPECT_EQ(count(*kind.head, "spojeni = " + QString::number(key)), 1);
            dialogue.answer(Button::Ano);
            dialogue.answer(Button::Ano);
        }
        // Counted before the deletion, so that an extra or a missing question shows up.
        const qsizetype told = dialogue.messages.size();
        EXPECT_TRUE(deleteDocument(context, kind, key));
        EXPECT_EQ(dialogue.messages.size(), told + (asks ? 2 : 1));
        EXPECT_EQ(stockAt(db(), zbozi, lokace), left);
    }
}

/// A transfer deleted takes its goods back from the location it brought them to, and asks when they have left
/// it.
TEST_F(StockDocuments, DeletingATransferWhoseGoodsHaveLeftItsTargetAsksFirst)
{
    const qint64 transfer = save(kinds::zbtrans, "doklad=PR|text=x|datum=2026-02-02",
                                 {"zbozi=A|zlokace=HL|dolokace=PRO|mnozstvi=5"})
                                .head[f::spojeni];
    move("2026-02-03", "zbozi=A|lokace=PRO|mnozstvi=-4");
    dialogue.answer(Button::Ano);
    dialogue.answer(Button::Ne);
    EXPECT_FALSE(deleteDocument(context, kinds::zbtrans, transfer));
    EXPECT_EQ(dialogue.last().text, outOfStock);
    EXPECT_EQ(count(t::zbtrans_m, "spojeni = " + QString::number(transfer)), 1);
    // The declined deletion changed nothing: 5 pieces came to PRO and 4 have left.
    EXPECT_EQ(stockAt(db(), "A", "PRO"), 1);

    dialogue.answer(Button::Ano);
    dialogue.answer(Button::Ano);
    EXPECT_TRUE(deleteDocument(context, kinds::zbtrans, transfer));
    // Deletion takes all 5 pieces back from PRO, 1 - 5 = -4, and HL gets its full 8 again.
    EXPECT_EQ(stockAt(db(), "A", "PRO"), -4);
    EXPECT_EQ(stockAt(db(), "A", "HL"), 8);
}

TEST_F(StockDocuments, RowsWithoutGoodsKeepOnlyTheirText)
{
    ReceiptOrIssue document(context);
    document.nacti(OpenMode::New);
    // The first row has neither goods nor text and is dropped. The second keeps its text, loses
    // location, quantity and amount, and moves up to number 1.
    document.rows = {make(t::zbpol_r, "mnozstvi=2"),
                     make(t::zbpol_r, "text=Pozor|lokace=HL|mnozstvi=2|cena=5")};
    EXPECT_EQ(refusalOf(document.enter(f::text, "")), "text: Není zadán popis.");
    // Choosing the series fills in the empty description, so the document that was just refused
    // can be saved.
    EXPECT_EQ(refusalOf(document.enter(f::doklad, "SK")), "");
    EXPECT_EQ(document.head[f::text], "Skladové pohyby");
    EXPECT_THAT(show(document.rows, {f::id, f::text, f::lokace, f::mnozstvi, f::cena}),
                ElementsAre("1|Pozor||0|0"));

    StockTransfer transfer(context);
    transfer.nacti(OpenMode::New);
    EXPECT_EQ(refusalOf(transfer.enter(0, f::mnozstvi, 2)), "");
    // Even a document with nothing in it keeps one row, with the quantity reset to 0.
    EXPECT_THAT(list(t::zbtrans_r, {f::id, f::mnozstvi}), ElementsAre("1|0"));
}

TEST_F(StockDocuments, ACopyKeepsItsPricesAndTakesTheClosingPeriod)
{
    const DocumentData source = save(kinds::zbpol, "doklad=SK|datum=2026-03-01|text=Dar|poznamka=x",
                                     {"zbozi=A|lokace=HL|mnozstvi=2|kusova=3|cena=6"});
    // From here on the closing period is set. The source lies outside it, so opening it gives a
    // view only.
    context.ultimodatum = true;
    ReceiptOrIssue document(context);
    document.nacti(OpenMode::Edit, source.head[f::spojeni]);
    EXPECT_TRUE(document.isViewOnly());

    document.nacti(OpenMode::Copy, source.head[f::spojeni]);
    EXPECT_EQ(refusalOf(document), "");
    // Third in the series, after the fixture's receipt and the source. The description is copied,
    // the note is not.
    EXPECT_EQ(show(document.head, {f::cislo, f::text, f::poznamka}), "12600003|Dar|");
    EXPECT_EQ(document.date(), QDate(2026, 12, 31));
    // The copy keeps the price of 3 from its source instead of taking the current purchase price.
    EXPECT_THAT(list(t::zbozi_polozky, {f::mnozstvi, f::kusova}, "ultimo"), ElementsAre("2|3"));
    // 8 from the fixture, 2 from the source and 2 from the copy.
    EXPECT_EQ(stockAt(db(), "A", "HL"), 12);
}

TEST_F(StockDocuments, AStockTakingCoversItsScope)
{
    add(t::zbozi_sk, "kod=X");
    // B becomes a closed card in a group, so that the filters for group and for closed cards can
    // tell it from A.
    db().exec("UPDATE zbozi SET skupina = 'X', uzavreno = 1 WHERE cislo = 'B'");
    move("2026-02-02", "zbozi=B|lokace=PRO|mnozstvi=-3");
    move("2026-03-01", "zbozi=A|lokace=HL|mnozstvi=-8");
    const QDate february(2026, 2, 2);
    const QDate march(2026, 3, 1);

    // Before the first movement there is nothing to count, and the document gets a single empty
    // row.
    EXPECT_THAT(built({{2026, 1, 31}}), ElementsAre("||0"));
    EXPECT_THAT(built({february}), ElementsAre("A|HL|8", "B|PRO|-3"));
    EXPECT_THAT(built({.datum = february, .lokace = "HL"}), ElementsAre("A|HL|8"));
    EXPECT_THAT(built({.datum = february, .skupina = "X"}), ElementsAre("B|PRO|-3"));
    // Closed cards belong to the scope unless they are left out, as the B row above shows.
    EXPECT_THAT(built({.datum = february, .uzavreno = false}), ElementsAre("A|HL|8"));
    // A came to 0 with the issue of this day, so it is listed only when zero stock is asked for.
    // Negative stock is listed either way.
    EXPECT_THAT(built({march}), ElementsAre("B|PRO|-3"));
    EXPECT_THAT(built({.datum = march, .nulove = true}), ElementsAre("A|HL|0", "B|PRO|-3"));
}

TEST_F(StockDocuments, TheBookQuantityIsFrozen)
{
    StockTaking taking(context, {{2026, 3, 1}});
    taking.nacti(OpenMode::New);
    EXPECT_EQ(refusalOf(taking.enter(0, f::skutecnost, 7)), "");
    // A receipt dated before the stock-taking but stored after it: recomputed, the book quantity
    // would now be 13.
    move("2026-02-15", "zbozi=A|lokace=HL|mnozstvi=5|kusova=1");

    taking.nacti(OpenMode::Edit, taking.key());
    // addGoods returns the index of the new row, here 1, which the second call uses as a plain
    // number.
    taking.enter(taking.addGoods("B", "PRO"), f::skutecnost, 1).enter(1, f::kusova, 0.125_d);
    // Goods added without a count match their book quantity of 0 and cause no movement.
    taking.addGoods("A", "PRO");
    EXPECT_EQ(refusalOf(taking), "");
    // The first row still holds 8, although the stock on that day has changed since.
    EXPECT_THAT(list(t::zbinv_r, {f::evidence}), ElementsAre("8", "0", "0"));
    // Each movement is the count less the book quantity: 7 - 8 = -1 for A, 1 - 0 = 1 for B. The
    // amounts are rounded to two places, 10.125 to 10.13 and 0.125 to 0.13.
    EXPECT_THAT(list(t::zbozi_polozky, {f::typ, f::zbozi, f::mnozstvi, f::cena}, "modul = 'V'"),
                ElementsAre("I|A|-1|-10.13", "I|B|1|0.13"));
}

TEST_F(StockDocuments, AStockTakingHoldsMoreThanOneRowCanReceive)
{
    move("2026-02-02", "zbozi=A|lokace=HL|mnozstvi=99999");
    StockTaking taking(context, {{2026, 3, 1}});
    taking.nacti(OpenMode::New);
    // Counting 0 writes off everything at once: 8 + 99999 = 100007 pieces in one movement.
    EXPECT_EQ(refusalOf(taking.enter(0, f::skutecnost, 0)), "");
    EXPECT_THAT(list(t::zbozi_polozky, {f::mnozstvi}, "modul = 'V'"), ElementsAre("-100007"));
}

} // namespace
} // namespace zepo
