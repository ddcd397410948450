/*
 * Follows stock through the windows as a user would, from purchase and transfer to sale,
 * stock-taking and deletion. After the main steps three views must agree: the totals on the cards,
 * the holdings by location and the sums of the journal. Other tests cover the dates of
 * stock-takings, the way from a movement to its document, typing ahead and copying. The editors
 * are worked by keyboard, so the order in which cells are filled matters.
 */
#include "core/reorganisation.h"
#include "programy/stock/stock_by_location.h"
#include "tests/programy/stock/goods_window.h"

namespace zepo {
namespace {

class StockLife : public GoodsWindow {
protected:
    StockLife()
    {
        add(t::lokace, "kod=HL|popis=Hlavní");
        add(t::lokace, "kod=PRO|popis=Prodejna");
        add(t::zbozi, "cislo=STUL|nazev=Stůl");
        add(t::zbozi, "cislo=ZIDLE|nazev=Židle|prod_zaklad=200");
        add(t::adresar, "cislo=1|firma=Novák|odberatel=1");
        // With 0 an editor closes after saving, which enter and sellChairs check by the empty form
        // name. With 1 a next new document is offered at once.
        context.oschook.dalsinovy = 0;
    }

    /// Types into cells of the current row: "zbozi=zid|mnozstvi=2".
    void typeRow(const QString& cells)
    {
        user.focus("Grid1");
        for (const QString& cell : cells.split('|')) {
            const auto isThere = [&] {
                return user.grid().columns()[user.grid().currentColumn()].field.name()
                       == cell.section('=', 0, 0);
            };
            // The limit ends the search when the grid has no such column, which would otherwise
            // loop forever.
            for (int step = 0; step < 20 && !isThere(); ++step)
                user.press("Enter");
            user.type(cell.section('=', 1) + '\n');
        }
    }

    // Creates one document in the named editor and saves it. Goods and locations may be shortened:
    // "zid" finds ZIDLE.
    void enter(const QString& editor, const QString& date, const QStringList& rows)
    {
        user.call(editor, {"N"});
        user.fill("datum", date);
        for (const QString& row : rows)
            typeRow(row);
        user.snapshot(editor);
        user.press("Alt+U");
        ASSERT_EQ(user.formName(), "");
    }

    // Issues an invoice for chairs from the location PRO, so the stock also changes through a
    // document that is not a stock document.
    void sellChairs(const QString& quantity)
    {
        user.call("fa_vydane_edit", {"N"});
        user.fill("doklad", "FV");
        user.fill("odberatel", "Nov");
        user.fill("konst_symb", "308");
        user.focus("forma_uhr");
        user.type("P\n");
        typeRow("zbozi=zid|lokace=pro|predkontac=zbo|mnozstvi=" + quantity);
        user.press("Alt+U");
        ASSERT_EQ(user.formName(), "");
    }

    // Answers the question about the day that comes before the editor of a new stock-taking.
    void buildStockTaking(const QString& date)
    {
        user.fill("datum", date);
        user.click("OK");
    }

    // Cards hold stock, last price, average price and value; locations hold goods, code and
    // quantity. The journal is added up here by goods and location, and the sorted map yields the
    // same order as the expected list.
    void expectStock(const QStringList& cards, const QStringList& locations)
    {
        EXPECT_EQ(stored(t::zbozi, {f::zasoby, f::posl_porizeni, f::prum_porizeni, f::cca_porizeni}), cards);
        const Records goods = db().select(t::zbozi, "1 ORDER BY cislo");
        EXPECT_EQ(show(holdings(db(), goods, lastDayOfYear(2026)), {f::zbozi, f::kod, f::zasoby}), locations);

        user.open("zbozi_denik");
        std::map<QString, Decimal> journal;
        for (const Record& movement : user.grid().rows())
            journal[show(movement, {f::zbozi, f::lokace})] += movement[f::mnozstvi];
        QStringList sums;
        for (const auto& [place, quantity] : journal)
            sums << place + '|' + quantity.toString();
        EXPECT_EQ(sums, locations);
        user.press("Esc");
    }
};

TEST_F(StockLife, CardsLocationsAndJournalAgreeWithAReorganisation)
{
    enter("zbozi_polozky_edit", "1.2.",
          {"zbozi=zid|lokace=hl|mnozstvi=10|kusova=100", "zbozi=st|lokace=hl|mnozstvi=4|cena=2000"});
    enter("zbozi_polozky_edit", "1.3.",
          {"zbozi=zid|lokace=hl|mnozstvi=10|kusova=120", "zbozi=st|lokace=hl|mnozstvi=-1"});
    enter("zbozi_transfer_edit", "1.4.", {"zbozi=zid|mnozstvi=-6|zlokace=hl|dolokace=pro"});
    // 20 chairs cost 10 × 100 + 10 × 120 = 2200, an average of 110, so 6 of them move at 660. The
    // transfer books an issue and a receipt of equal value.
    EXPECT_THAT(show(db().select(t::zbozi_polozky, "modul = 'W'"), {f::typ, f::lokace, f::mnozstvi, f::cena}),
                ElementsAre("V|HL|-6|-660", "R|PRO|6|660"));
    sellChairs("2");

    user.open("zbozi_inventura");
    user.press("Ctrl+N");
    buildStockTaking("30.6.");
    EXPECT_THAT(shown({f::zbozi, f::lokace, f::evidence}),
                ElementsAre("STUL|HL|3", "ZIDLE|HL|14", "ZIDLE|PRO|4"));
    // Each entry ends with Enter, and the next call goes on to the following row. The first count
    // equals the book quantity and the second lacks 2 chairs; the third row is left alone and
    // keeps its 4.
    typeRow("skutecnost=3");
    typeRow("skutecnost=12");
    user.press("Down Down");
    // Moving down past the last row must not add an empty one.
    EXPECT_EQ(user.grid().rows().size(), 3u);
    // Adds goods the books do not have at this location: one table found at PRO.
    user.press("Ctrl+N");
    user.fill("zbozi", "st");
    user.fill("lokace", "pro");
    user.click("OK");
    user.type("1\n");
    user.snapshot("zbozi_inventura_edit");
    user.click("Statistika");
    user.snapshot("zbozi_inventura_edit_statistika");
    user.press("Alt+U");
    user.snapshot("zbozi_inventura");
    user.press("Esc");

    // The 16 chairs are the 10 bought at 120 and 6 of those bought at 100: the transfer moved some of them
    // and bought none.
    const QStringList cards{"4|500|500|2000", "16|120|112.5|1800"};
    const QStringList locations{"STUL|HL|3", "STUL|PRO|1", "ZIDLE|HL|12", "ZIDLE|PRO|4"};
    expectStock(cards, locations);
    // Wipes the movements and the totals on the cards but keeps the documents, from which the
    // reorganisation has to rebuild the same figures.
    db().exec("DELETE FROM zbozi_polozky");
    db().exec("UPDATE zbozi SET zasoby = 0, posl_porizeni = 0, prum_porizeni = 0, cca_porizeni = 0");
    ASSERT_TRUE(reorganizace(context, Reorganisation::NoZaloha));
    expectStock(cards, locations);

    user.open("zbozi_inventura");
    user.press("Ctrl+Del");
    user.answer(Button::Ano);
    user.press("Esc");
    // Without the stock-taking the 2 missing chairs return and the table found is gone: 10 × 120 +
    // 8 × 100 = 2000 for 18 chairs, 111.1111 on average.
    expectStock({"3|500|500|1500", "18|120|111.1111|2000"}, {"STUL|HL|3", "ZIDLE|HL|14", "ZIDLE|PRO|4"});
}

TEST_F(StockLife, NoStockTakingPrecedesTheLatest)
{
    context.oschook.dalsinovy = 1;
    user.call("zbozi_inventura_edit", {"N"});
    // The editor does not exist until a valid day has been given.
    EXPECT_EQ(workspace.findForm("zbozi_inventura_edit"), nullptr);
    buildStockTaking("31.12.2025");
    EXPECT_EQ(user.answer(Button::Storno).text, "Datum inventury není v aktuálním účetním období.");
    buildStockTaking("30.6.");
    EXPECT_EQ(user.form().windowTitle(), "Skladová inventura");
    user.press("Alt+U");

    // The next stock-taking is offered right after the save. A day earlier than the last one is
    // refused, the same day is allowed.
    buildStockTaking("29.6.");
    EXPECT_EQ(user.answer(Button::Storno).text, "Datum inventury je nižší než poslední inventura.");
    buildStockTaking("30.6.");
    user.press("Alt+U");
    user.click("Storno");
    EXPECT_THAT(stored(t::zbinv_m, {f::doklad, f::cislo}), ElementsAre("INV|12600001", "INV|12600002"));
    // Declining the third one still returns the key of the last one saved.
    EXPECT_EQ(user.result().value().as<qint64>(), db().scalar<qint64>("SELECT max(spojeni) FROM zbinv_m"));
}

TEST_F(StockLife, AMovementLeadsToItsDocument)
{
    move("2026-01-05", "zbozi=STUL|lokace=HL|mnozstvi=2");
    save(kinds::zbinv, "doklad=INV|datum=2026-01-06", {"zbozi=STUL|lokace=HL|mnozstvi=1"});
    save(kinds::zbtrans, "doklad=PR|datum=2026-01-07", {"zbozi=STUL|zlokace=HL|dolokace=PRO|mnozstvi=1"});
    user.open("zbozi_denik");
    int row = 0;
    for (const QString title :
         {"Deník příjmů a výdajů zboží", "Skladová inventura", "Deník převodů zboží mezi sklady"}) {
        // The journal is ordered by date, so its first three rows come from the receipt, the
        // stock-taking and the transfer.
        user.grid().setCurrentRow(row++);
        user.press("Ctrl+E");
        EXPECT_EQ(user.form().windowTitle(), title + " - Změna dokladu");
        user.press("Esc");
    }
}

TEST_F(StockLife, AReceiptWhoseGoodsHaveLeftStaysUnlessTheUserTakesThemBack)
{
    move("2026-01-05", "zbozi=STUL|lokace=HL|mnozstvi=8|kusova=100");
    move("2026-01-06", "zbozi=STUL|lokace=HL|mnozstvi=-8");
    user.open("zbozi_polozky");
    user.grid().setCurrentRow(0);
    user.press("Ctrl+Del");
    EXPECT_EQ(user.answer(Button::Ano).text, "Opravdu chcete vymazat doklad ?");
    const Message question = user.answer(Button::Ne);
    // The second question appears only because the 8 pieces have already been issued. With Ne both
    // documents stay.
    EXPECT_EQ(question.instruction, "Zboží není skladem");
    EXPECT_EQ(question.footer, "STUL\nStůl");
    EXPECT_EQ(stored(t::zbpol_m, {f::cislo}).size(), 2);

    user.press("Ctrl+Del");
    user.answer(Button::Ano);
    user.answer(Button::Ano);
    EXPECT_EQ(stored(t::zbpol_m, {f::cislo}).size(), 1);
    // Only the issue of 8 is left, so the table goes to -8; the chair was never moved.
    EXPECT_EQ(stored(t::zbozi, {f::zasoby}), QStringList({"-8", "0"}));
}

TEST_F(StockLife, ATransferTypedAheadIsSavedByAltU)
{
    move("2026-01-05", "zbozi=STUL|lokace=HL|mnozstvi=4");
    user.call("zbozi_transfer_edit", {"N"});
    // Typed without a pause, Alt+U reaches the editor: its save refuses the row at the target.
    user.typeAhead("Tab Tab Tab S T U L Tab Tab 1 Tab H L Tab H L Tab Alt+U");
    EXPECT_EQ(user.answer(Button::Storno).text, "Zboží nelze převést do lokace, ze které vychází.");
    // After the refusal the cursor stands in the cell at fault, so the keys typed next correct it.
    EXPECT_EQ(user.focused() + " " + user.grid().columns()[user.grid().currentColumn()].field.name(),
              "Grid1 dolokace");
    ASSERT_EQ(user.formName(), "zbozi_transfer_edit");

    user.typeAhead("P R O Tab Alt+U");
    ASSERT_EQ(user.formName(), "");
    EXPECT_THAT(show(db().select(t::zbozi_polozky, "modul = 'W'"), {f::typ, f::lokace, f::mnozstvi}),
                ElementsAre("V|HL|-1", "R|PRO|1"));
}

TEST_F(StockLife, OnlyAStockTakingCannotBeCopied)
{
    for (const DocumentKind* kind : {&kinds::zbpol, &kinds::zbinv, &kinds::zbtrans}) {
        // The series is looked up by the letter of the module, so the loop needs no code for each
        // kind.
        const QString series =
            db().scalar<QString>("SELECT kod FROM druhdokladu WHERE modul = ?", kind->letter);
        save(*kind, "datum=2026-01-05|text=Leden|doklad=" + series, {"zbozi=STUL|text=Stůl|mnozstvi=1"});
        user.open(kind->list);
        user.snapshot(QString(kind->list) + "_list");
        EXPECT_TRUE(isEnabled(Command::tcmdedit));
        // Editing is offered in all three lists, copying in those of receipts and transfers.
        EXPECT_EQ(isEnabled(Command::tcmdkopie), kind != &kinds::zbinv);
        user.press("Esc");
    }
}

} // namespace
} // namespace zepo
