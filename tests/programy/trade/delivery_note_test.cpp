/*
 * Runs delivery notes through loading, entry, saving, copying and deletion against a test firm's
 * database, then compares stored rows and the stock of chairs. The fixture holds one note, which
 * the tests load anew with nacti for a new, edited or derived document. Answers to the program's
 * questions are given to dialogue before the call that asks them. A save is read as "saved" or as
 * the field, with its row counted from 1, that stopped it.
 */
#include "programy/documents/deletion.h"
#include "programy/documents/document_template.h"
#include "programy/trade/delivery_note.h"
#include "tests/programy/trade/trading.h"

namespace zepo {
namespace {

using namespace trading;

class DeliveryNoteTest : public testing::Test, public TestFirm {
protected:
    DeliveryNoteTest() { addStock(context); }

    QString save() { return outcomeOf(note.save()); }

    // Ends with the note reopened for editing, so the caller can change and save it at once, its
    // chairs already out of stock. A failed ASSERT leaves just this helper; the test itself goes
    // on.
    void issueChairs(int quantity)
    {
        beginWithChairs(note, quantity);
        note.enter(f::nezbozi, false);
        ASSERT_EQ(save(), "saved");
        note.nacti(OpenMode::Edit, note.key());
    }

    // Returns the key that storing gave the invoice, which is what nacti needs to derive a note
    // from it.
    qint64 storeInvoice(const QString& head, const QStringList& rows = {"id=1|text=x"})
    {
        const auto invoice =
            make(kinds::fa_vydane, "doklad=FV|druh=Z|vystaveno=2026-06-01|odberatel=1|" + head, rows);
        return storeDocument(context, kinds::fa_vydane, invoice).head[f::spojeni];
    }

    DeliveryNote note{context};
};

TEST_F(DeliveryNoteTest, MovesNoStockUntilNeZboziIsCleared)
{
    beginWithChairs(note, 3);
    ASSERT_EQ(save(), "saved");
    EXPECT_EQ(show(note.head, {f::doklad, f::cislo, f::mesto}), "DL|12600001|Brno");
    EXPECT_EQ(chairs(db()), 10);

    // With nezbozi set, the first save took nothing. Once it is cleared, the same row issues its
    // chairs: 10 - 3 = 7.
    note.nacti(OpenMode::Edit, note.key());
    note.enter(f::nezbozi, false);
    ASSERT_EQ(save(), "saved");
    EXPECT_EQ(chairs(db()), 7);
    EXPECT_EQ(count(t::denik), 0);
}

TEST_F(DeliveryNoteTest, WithoutGoodsIsStoredWithOneRowAndTheFlagCleared)
{
    note.nacti(OpenMode::New);
    EXPECT_EQ(save(), "odberatel");
    // A new document already has a row, so this makes a second one. Both are blank, and a single
    // row is stored.
    note.enter(f::odberatel, novak).appendRow();
    ASSERT_EQ(save(), "saved");
    EXPECT_FALSE(note.head[f::nezbozi]);
    EXPECT_THAT(show(db().select(t::dodaci_r, "1"), {f::id}), ElementsAre("1"));
}

TEST_F(DeliveryNoteTest, PricesGoodsWithTheDiscountAndToTwoPlaces)
{
    beginWithChairs(note, 3);
    note.enter(note.appendRow(), f::zbozi, "KNIHA");
    dialogue.answer(Button::Ano);
    // The row is appended after the customer has changed, because the object of a call is
    // evaluated before its arguments. It gets no discount, unlike the first row, and 39.80 *
    // 25.125 = 999.975 rounds to 999.98 Kč.
    note.enter(f::odberatel, weber).enter(note.appendRow(), f::zbozi, "ZIDLE");

    // 1000 / 25.125 = 39.801 and 250 / 25.125 = 9.950: the earlier rows took their cards' prices, which the
    // euros convert as they do the new row's. The first keeps the discount it was given: three chairs at
    // 39.80 less 10 % are 107.46 EUR, 2 699.93 Kč; the book is 249.99 Kč.
    EXPECT_THAT(show(note.rows, {f::lokace, f::kusova, f::sleva, f::zaklad, f::zakladcz}),
                ElementsAre("HL|39.8|10|107.46|2699.93", "HL|9.95|0|9.95|249.99", "HL|39.8|0|39.8|999.98"));
}

TEST_F(DeliveryNoteTest, StockTestGivesBackOnlyWhatTheRowTookFromThere)
{
    db().insert(make(t::lokace, "kod=PRO"));
    // PRO is closed while the chairs are issued, as issueChairs enters no location and the goods
    // must leave HL.
    db().exec("UPDATE lokace SET uzavreno = 1 WHERE kod = 'PRO'");
    issueChairs(10);
    db().exec("UPDATE lokace SET uzavreno = 0");
    // The stock is 0 now, yet the unchanged note passes without a question: the ten chairs it took
    // count as available to it.
    EXPECT_EQ(save(), "saved");

    // Each change asks for more than the row can give back: 11 chairs against 0 + 10, another
    // card, or a location the chairs did not leave.
    const std::function<void()> changes[] = {
        [&] { note.enter(0, f::mnozstvi, 11); },
        [&] { note.enter(0, f::zbozi, "KNIHA"); },
        [&] { note.enter(0, f::lokace, "PRO"); },
    };
    for (const auto& change : changes) {
        // The refused change is still in the note, so the stored state is loaded again before the
        // next one.
        note.nacti(OpenMode::Edit, note.key());
        change();
        dialogue.answer(Button::Ne);
        EXPECT_EQ(save(), "zbozi of row 1");
    }

    // A stored note that moved nothing has nothing to give back.
    beginWithChairs(note, 1);
    note.enter(0, f::lokace, "HL");
    ASSERT_EQ(save(), "saved");
    note.nacti(OpenMode::Edit, note.key());
    note.enter(f::nezbozi, false);
    dialogue.answer(Button::Ne);
    EXPECT_EQ(save(), "zbozi of row 1");
    EXPECT_EQ(chairs(db()), 0);
}

TEST_F(DeliveryNoteTest, CostCentreStaysOnlyBesideAnAmount)
{
    db().insert(make(t::strediska, "kod=S1"));
    beginWithChairs(note, 1);
    note.enter(0, f::stredisko, "S1");
    // A row without an amount loses its cost centre on saving, while an unknown centre beside an
    // amount stops the save.
    note.enter(note.appendRow(), f::text, "Zdarma").enter(1, f::stredisko, "S1");
    note.enter(note.appendRow(), f::zaklad, 50).enter(2, f::stredisko, "XX");
    EXPECT_EQ(save(), "stredisko of row 3");

    note.enter(2, f::stredisko, "");
    ASSERT_EQ(save(), "saved");
    EXPECT_THAT(show(note.rows, {f::stredisko}), ElementsAre("S1", "", ""));
}

TEST_F(DeliveryNoteTest, InvoicesFollowItsRenumberingAndDeletion)
{
    // D2 stays closed until the note has been issued, so that the note is numbered in DL.
    db().insert(make(t::druhdokladu, "kod=D2|modul=L|cislovat_p=1|uzavreno=1"));
    issueChairs(4);
    db().exec("UPDATE druhdokladu SET uzavreno = 0");
    for (const char* link : {"dodaci=DL 12600001", "dodaci=DL 12600001", "dodaci=DL 12600002"})
        storeInvoice(link);
    const auto links = [this] { return show(db().select(t::fa_vydane_m, "1 ORDER BY cislo"), {f::dodaci}); };

    // Changing the series renumbers the note. The two invoices that name its old number follow;
    // the one naming 12600002 must stay as it is.
    note.enter(f::doklad, "D2");
    dialogue.answer(Button::Ano);
    ASSERT_EQ(save(), "saved");
    EXPECT_THAT(links(), ElementsAre("D2 12600001", "D2 12600001", "DL 12600002"));

    // Deletion empties the links and puts the four chairs back, 6 + 4 = 10.
    dialogue.answer(Button::Ano);
    ASSERT_TRUE(deleteDocument(context, kinds::dodaci, note.key()));
    EXPECT_THAT(links(), ElementsAre("", "", "DL 12600002"));
    EXPECT_EQ(chairs(db()), 10);
}

TEST_F(DeliveryNoteTest, FromAnInvoiceThatLeftTheGoodsToIt)
{
    const qint64 invoice =
        storeInvoice("nezbozi=1|stat=CZ|objednavka=7|mesto=Brno|sleva=5|pata=Děkujeme",
                     {"id=1|text=Montáž", "id=2|zbozi=ZIDLE|lokace=HL|mnozstvi=2|zaklad=1900"});
    // Despite its name, this mode takes the key of an invoice here.
    note.nacti(OpenMode::FromDelivery, invoice);
    EXPECT_EQ(show(note.head, {f::doklad, f::stat, f::objednavka, f::mesto, f::sleva, f::pata}),
              "|||Brno|5|Děkujeme");

    note.enter(f::doklad, "DL");
    dialogue.answer(Button::Ne);
    // Ten chairs cover the two wanted, so the question is not about a shortage. Row 2 shows that
    // the invoice's text row came along as row 1.
    EXPECT_EQ(save(), "zbozi of row 2");
    dialogue.answer(Button::Ano);
    ASSERT_EQ(save(), "saved");
    EXPECT_EQ(chairs(db()), 8);
}

TEST_F(DeliveryNoteTest, FromATemplateAndAsACopy)
{
    DocumentTemplate pattern(context, kinds::dodaci, addDeliveryNoteRules);
    beginWithChairs(pattern, 2);
    pattern.enter(f::menu, "Židle")
        .enter(f::doklad, "DL")
        .enter(f::doprava1, "Vlakem")
        .enter(f::poznamka, "x");
    ASSERT_EQ(outcomeOf(pattern.save()), "saved");
    EXPECT_EQ(chairs(db()), 10);

    qint64 key = pattern.key();
    // The second turn copies the note that the first one saved, hence the new key at the end.
    // Neither the template's remark nor the note's own order number and remark may be carried
    // over.
    for (const OpenMode mode : {OpenMode::FromTemplate, OpenMode::Copy}) {
        note.nacti(mode, key);
        EXPECT_EQ(show(note.head, {f::odberatel, f::doprava1, f::objednavka, f::poznamka}), "1|Vlakem||");
        EXPECT_THAT(show(note.rows, {f::zbozi, f::sleva, f::zakladcz}), ElementsAre("ZIDLE|10|1800"));
        note.enter(f::objednavka, "O-1").enter(f::poznamka, "y");
        ASSERT_EQ(save(), "saved");
        key = note.key();
    }
    EXPECT_EQ(note.head[f::cislo], 12600002);
    // The template moved nothing; the two notes took two chairs each, 10 - 2 - 2.
    EXPECT_EQ(chairs(db()), 6);
}

} // namespace
} // namespace zepo
