/*
 * Tests the registers of long-term and small assets, their templates, yearly sums, related
 * documents, depreciation groups and placements. The fixture stores documents directly or types
 * them as a user would, then reads the tables or the grid. Commands go through a helper that first
 * checks that the form allows them. The sums depend on the accounting year in the shared context,
 * which must be set before a register opens.
 */
#include "programy/assets/asset_sums.h"
#include "programy/framework/filter_grid.h"
#include "programy/framework/list_form.h"
#include "tests/support/books.h"
#include "tests/support/program.h"

namespace zepo {
namespace {

class AssetForms : public testing::Test, public Program {
protected:
    explicit AssetForms(TestFirm::Mode mode = TestFirm::DoubleEntry) : Program(mode)
    {
        // With 0 a saved new card closes; with 1 a fresh card follows it, as the test of related
        // documents needs. Events are switched on because one test reads the log.
        context.oschook.dalsinovy = 0;
        context.oschook.logevent = true;
    }

    qint64 store(const DocumentKind& kind, const QString& head, const QStringList& rows = {})
    {
        return storeDocument(context, kind, make(kind, head, rows)).head[f::spojeni];
    }
    // The default condition 1 holds for every row.
    QStringList stored(const Table& table, const std::vector<AnyField>& fields, const QString& where = "1")
    {
        return show(db().select(table, where), fields);
    }
    void run(Command command)
    {
        // A failed ASSERT leaves this helper only: the command is skipped, but the calling test
        // goes on.
        ASSERT_TRUE(user.form().ecmd(command));
        user.run([this, command] { user.form().tcmd(command); });
    }
    QString refusal() { return user.answer(Button::Storno).text; }

    /// Opens the register in that year and reads its page "Statistika".
    QStringList sums(const QString& list, int year)
    {
        // Closes what is open, so that the register is opened anew after the year has changed.
        user.run([this] { workspace.closeAll(); });
        context.obdobirok = year;
        user.open(list);
        user.press("Alt+T");
        return sums();
    }
    QStringList sums() { return show(user.control<Grid>("TempSalda").rows(), {f::sumcelkem}); }
};

TEST_F(AssetForms, ACardIsTypedDepreciatedAndDeleted)
{
    user.resize(790, 500);
    user.open("majetek");
    user.press("Ctrl+N");
    EXPECT_EQ(user.text("doklad"), "IM");
    user.press("Alt+U");
    EXPECT_EQ(refusal(), "Není zadán název majetku.");
    user.fill("nazev", "Soustruh");
    user.fill("porizeno", "1.2.2024");
    user.fill("zarazeno", "1.3.2024");
    user.fill("odp_skup", "z1");
    user.focus("Grid1");
    // The second tab passes over the code, which the first row already has as A.
    user.type("1.2.2024\t\t90000\t");
    user.press("Ctrl+N");
    // The empty date is filled in with the current day, and the first letters are enough to choose
    // the code V.
    user.type("\tVyř\t");
    // A row that is typed last takes its place by date, and the cursor goes with it.
    user.press("Down");
    user.type("1.7.2025\tZho\t30000\t");
    // Balances before depreciation: 90000, then 30000 more makes 120000. The disposal changes
    // nothing until the save works out what is left.
    EXPECT_THAT(show(user.grid().rows(), {f::kod, f::zustatek}),
                ElementsAre("A|90000", "H|120000", "V|120000"));

    user.press("Alt+V");
    user.snapshot("majetek_edit");
    // Saving adds the O rows at the end of each year and, in the year of disposal, on the day
    // itself ahead of V. The disposal then takes what remains: 90000 - 30000 + 30000 - 60000 -
    // 15000 = 15000.
    user.press("Alt+U");
    ASSERT_EQ(user.formName(), "majetek");
    // 90 000 / 3; 2 × 90 000 / 3; half of 2 × 30 000 / 2.
    EXPECT_THAT(stored(t::im_r, {f::datum, f::kod, f::pohyb, f::zustatek}),
                ElementsAre("2024-02-01|A|90000|90000", "2024-12-31|O|-30000|60000",
                            "2025-07-01|H|30000|90000", "2025-12-31|O|-60000|30000",
                            "2026-06-15|O|-15000|15000", "2026-06-15|V|-15000|0"));
    // The input price is 90000 + 30000, while the depreciation is that of the open year alone.
    EXPECT_EQ(show(user.grid().current(), {f::cislo, f::vstupni, f::odpis, f::vyrazeno}),
              "1|120000|-15000|2026-06-15");
    user.snapshot("majetek");

    // Deleting the card takes its rows along, and the log keeps both the creation and the
    // deletion.
    run(Command::tcmddelete);
    EXPECT_EQ(user.answer(Button::Ano).footer, "IM 00001");
    EXPECT_EQ(firm.count(t::im_r), 0);
    EXPECT_THAT(stored(t::event, {f::typ, f::popis}, "modul = 'M'"), ElementsAre("N|IM 00001", "D|IM 00001"));
}

TEST_F(AssetForms, LongTermSumsCarryOverFromYearToYear)
{
    store(kinds::im, "doklad=IM|porizeno=2024-02-01|odp_skup=Z1|vyrazeno=2025-06-30",
          {"datum=2024-02-01|kod=A|pohyb=1000", "datum=2024-12-31|kod=O|pohyb=-334",
           "datum=2025-06-30|kod=O|pohyb=-222", "datum=2025-06-30|kod=V|pohyb=-444"});
    store(kinds::im, "doklad=IM|porizeno=2025-01-01|odp_skup=M0",
          {"datum=2025-01-01|kod=A|pohyb=5000", "datum=2025-12-31|kod=N|pohyb=-7",
           "datum=2025-12-31|kod=O|pohyb=-500", "datum=2026-01-01|kod=H|pohyb=200",
           "datum=2026-12-31|kod=O|pohyb=-1000"});

    // The six sums are the opening balance, acquisitions, increases, depreciation, disposals and
    // the closing balance. In 2024 that is 1000 - 334 = 666, which opens 2025.
    EXPECT_THAT(sums("majetek", 2024), ElementsAre("0", "1000", "0", "-334", "0", "666"));
    EXPECT_THAT(sums("majetek", 2026), ElementsAre("4493", "0", "200", "-1000", "0", "3693"));
    // The lines add up to 666 + 5000 - 722 - 444 = 4500, but the balance is 4493: the N row of -7
    // changes it without a line of its own.
    EXPECT_THAT(sums("majetek", 2025), ElementsAre("666", "5000", "0", "-722", "-444", "4493"));
    EXPECT_EQ(user.text("lblSoucty"), "Součty dle výběru za období 01.01.2025 - 31.12.2025");
    // The year's -722 split by depreciation group.
    EXPECT_THAT(show(user.control<Grid>("TempSazby").rows(), {f::odp_skup, f::odpis}),
                ElementsAre("M0|-500", "Z1|-222"));
    EXPECT_FALSE(user.form().ecmd(Command::tcmdprint));
    user.snapshot("majetek_statistika");

    user.press("Alt+F");
    // With a filter the sums are no longer tied to a year: 1000 + 5000 acquired, 200 added and
    // -444 disposed of. The balances, the period in the caption and the table of rates disappear.
    user.form<ListForm>().filter().setValue("Datum pořízení", ">1.1.2000");
    user.press("Alt+T");
    EXPECT_THAT(sums(), ElementsAre("6000", "200", "-444"));
    EXPECT_EQ(user.text("lblSoucty"), "Součty dle výběru");
    EXPECT_FALSE(user.sees("TempSazby"));
}

TEST_F(AssetForms, SmallAssetSumsCarryOverFromYearToYear)
{
    // Three pieces at 1250.5 make 3751.5. The disposal falls on the first day of 2025 and the
    // other purchase on its last, so both edges of the year are tested.
    store(kinds::dkp, "doklad=DM|porizeno=2024-05-01|pocet_kusu=3|cena_kus=1250.5|vyrazeno=2025-01-01");
    store(kinds::dkp, "doklad=DM|porizeno=2025-12-31|pocet_kusu=2|cena_kus=100");
    EXPECT_THAT(sums("dkp", 2024), ElementsAre("0", "3751.5", "0", "3751.5"));
    EXPECT_THAT(sums("dkp", 2025), ElementsAre("3751.5", "200", "3751.5", "200"));
    EXPECT_THAT(sums("dkp", 2026), ElementsAre("200", "0", "0", "200"));
}

TEST_F(AssetForms, ASmallAssetIsBoughtInTheOpenYearButChangedInAny)
{
    // Numbering in this series starts at 500, which the moved card takes below.
    db().insert(make(t::druhdokladu, "kod=D2|modul=K|cislovat_p=500"));
    const qint64 old = store(kinds::dkp, "doklad=DM|nazev=Židle|porizeno=2020-05-01|pocet_kusu=2|cena_kus=10"
                                         "|vyrazeno=2021-01-01|zpusob=Prodej|poznamka=x");
    // K opens a new card copied from the old one. The way of disposal is copied; the disposal date
    // and the note are not.
    user.call("dkp_edit", {"K", old});
    user.fill("porizeno", "31.12.2025");
    user.press("Alt+U");
    EXPECT_EQ(refusal(), "Datum pořízení drobného majetku nespadá do účetního období.");
    user.fill("porizeno", "1.1.2026");
    user.snapshot("dkp_edit");
    user.press("Alt+U");

    // Editing keeps the purchase date of 2020, which a new card could not have. Changing the
    // series has to be confirmed, and the card then gets a new number.
    user.call("dkp_edit", {"E", old});
    user.fill("doklad", "D2");
    user.press("Alt+U");
    EXPECT_EQ(user.answer(Button::Ano).footer, "DM00001");
    EXPECT_THAT(stored(t::dkp, {f::doklad, f::cislo, f::pocet_kusu, f::vyrazeno, f::zpusob, f::poznamka}),
                ElementsAre("D2|500|2|2021-01-01|Prodej|x", "DM|2|2||Prodej|"));
}

TEST_F(AssetForms, PiecesOrAPriceWhoseTotalDoesNotFitAreRefusedAsTheyAreTyped)
{
    const qint64 chairs =
        store(kinds::dkp, "doklad=DM|nazev=Židle|porizeno=2026-05-01|pocet_kusu=2|cena_kus=10");
    user.call("dkp_edit", {"E", chairs});
    // The largest amount is 922 337 203 685 477,5807. A full box is left by itself.
    user.fill("pocet_kusu", "999999");
    // Either factor fits alone, but 999999 × 999999999.99 is over the limit. The box takes back
    // its former value and keeps the focus.
    user.focus("cena_kus");
    user.type("999999999,99");
    EXPECT_EQ(user.notice(), "Číslo je příliš velké.");
    EXPECT_EQ(user.focused(), "cena_kus");
    EXPECT_EQ(user.text("cena_kus"), "10,00");

    // The same product, reached from the other box: the price is in place and the pieces are
    // refused.
    user.fill("pocet_kusu", "2");
    user.fill("cena_kus", "999999999,99");
    user.focus("pocet_kusu");
    user.type("999999");
    EXPECT_EQ(user.notice(), "Číslo je příliš velké.");
    EXPECT_EQ(user.focused(), "pocet_kusu");
    EXPECT_EQ(user.text("pocet_kusu"), "2");
    // 922 × 999999999.99 is 921999999990.78, which fits.
    user.fill("pocet_kusu", "922");
    user.press("Alt+U");
    EXPECT_THAT(stored(t::dkp, {f::pocet_kusu, f::cena_kus}), ElementsAre("922|999999999.99"));
}

TEST_F(AssetForms, TemplatesFillNewCards)
{
    user.call("dkp_sablony", {"N"});
    user.fill("menu", "Židle");
    user.fill("doklad", "DM");
    user.fill("Název", "Kancelářská židle");
    user.fill("Počet kusů", "3");
    user.fill("Cena za kus", "1250,50");
    user.snapshot("dkp_sablony");
    user.press("Alt+U");
    EXPECT_THAT(stored(t::sablony_m, {f::text, f::celkem}, "druh = 'K'"),
                ElementsAre("Kancelářská židle|3751.5"));
    // The key of the new template, kept now because later calls give other results.
    const Value chairs = *user.result();
    EXPECT_EQ(firm.count(t::sablony_r, "spojeni = " + QString::number(chairs.as<qint64>())), 0);
    // S starts a new card from the template. The purchase date is not part of it and comes from
    // the current day.
    user.call("dkp_edit", {"S", chairs});
    user.press("Alt+U");
    EXPECT_THAT(stored(t::dkp, {f::nazev, f::pocet_kusu, f::cena_kus, f::porizeno}),
                ElementsAre("Kancelářská židle|3|1250.5|2026-06-15"));

    user.call("majetek_sablony", {"N"});
    user.fill("menu", "Stroj");
    user.fill("doklad", "IM");
    user.fill("Název", "Pila");
    user.fill("odp_skup", "R2");
    user.fill("Důvod vyřazení", "Prodej");
    user.snapshot("majetek_sablony");
    user.press("Alt+U");
    // The new long-term card also gets its first row, code A, on the current day.
    user.call("majetek_edit", {"S", *user.result()});
    user.press("Alt+U");
    EXPECT_THAT(stored(t::im_m, {f::nazev, f::odp_skup, f::zpusob}), ElementsAre("Pila|R2|Prodej"));
    EXPECT_THAT(stored(t::im_r, {f::datum, f::kod}), ElementsAre("2026-06-15|A"));
}

TEST_F(AssetForms, RelatedDocumentsAreSavedWithTheCard)
{
    const qint64 invoice = store(kinds::fa_prijate, "doklad=FP|prijato=2026-02-01", {"id=1|text=Vrtačka"});
    const auto page = [this] {
        return show(user.control<Grid>("GridDoklady").rows(), {f::doklad, f::cislo});
    };
    context.oschook.dalsinovy = 1;
    user.call("dkp_edit", {"N"});
    user.fill("nazev", "Vrtačka");
    user.press("Alt+D");
    // The row is still empty, so there is no document to open.
    run(Command::tcmdedit);
    EXPECT_EQ(user.answer(Button::Storno).instruction, "Doklad nebyl nalezen");
    user.press("F6 Esc");
    // Clicks just inside the corner of the current cell, which opens the form for choosing a
    // document by series and number.
    user.click(*user.grid().viewport(),
               user.grid().visualRect(user.grid().currentIndex()).topLeft() + QPoint(4, 4));
    user.fill("Doklad", "FP");
    user.fill("Číslo", "12600001");
    user.press("Alt+U");
    // Adds a second, empty row; the save leaves it out, and one link is stored.
    user.press("Ctrl+N");
    user.snapshot("dkp_doklady");
    user.press("Alt+U");
    EXPECT_THAT(page(), ElementsAre("|0")) << "the next card starts without documents";
    user.press("Esc");
    const Value card = *user.result();
    const QStringList link{QString("K|%1|F|%2").arg(card.as<qint64>()).arg(invoice)};
    EXPECT_EQ(stored(t::odkazy, {f::modul, f::spojeni, f::dmodul, f::dspojeni}), link);

    // The same deletion is first abandoned and then saved. The order matters, since the saved one
    // removes the link that both passes need.
    for (const bool save : {false, true}) {
        user.call("dkp_edit", {"E", card});
        user.click("Doklady");
        EXPECT_TRUE(user.form().ecmd(Command::tcmddelete));
        EXPECT_THAT(page(), ElementsAre("FP|12600001"));
        user.doubleClick(*user.grid().viewport(), {10, 5});
        EXPECT_EQ(user.formName(), "fa_prijate_edit");
        user.press("Esc");
        run(Command::tcmddelete);
        user.press(save ? "Alt+U" : "Esc");
        EXPECT_EQ(firm.count(t::odkazy), save ? 0 : 1);
    }
}

class AssetFormsInTaxRecords : public AssetForms {
protected:
    AssetFormsInTaxRecords() : AssetForms(TestFirm::TaxRecords) {}
};

TEST_F(AssetFormsInTaxRecords, TheEntryOfATripOpensAsTheTrip)
{
    const qint64 card = store(kinds::im, "doklad=IM");
    const auto relate = [&](const QString& letter, qint64 key) {
        db().insert(
            make(t::odkazy, "modul=M").set(f::spojeni, card).set(f::dmodul, letter).set(f::dspojeni, key));
    };
    const QString entry = "modul=P|doklad=P|p_v=V|datum=2026-02-01";
    const qint64 purchase = store(kinds::denik, entry);
    const qint64 journey = store(kinds::denik, entry);
    // Ties a trip to the second of two otherwise equal entries, so this is all that can decide
    // which editor opens.
    db().insert(make(t::jizdy, "datum=2026-02-01|citac=77|text=Pro stroj").set(f::spojeni, journey));
    relate("D", purchase);
    relate("D", journey);
    // The key belongs to a real journal entry, but under the letter P no document is found.
    relate("P", purchase);

    user.call("majetek_edit", {"E", card});
    user.press("Alt+D");
    run(Command::tcmdedit);
    EXPECT_EQ(user.formName(), "denik_edit");
    user.press("Esc Down");
    run(Command::tcmdedit);
    EXPECT_EQ(user.formName(), "jizdy_edit");
    EXPECT_EQ(user.text("text"), "Pro stroj");
    user.press("Esc Down");
    run(Command::tcmdedit);
    EXPECT_EQ(user.message().instruction, "Doklad nebyl nalezen");
}

TEST_F(AssetForms, DepreciationGroupsAreGuarded)
{
    user.open("odpisove_sazby");
    // The group under the cursor can be neither changed nor deleted, and both are refused without
    // a question.
    run(Command::tcmdedit);
    EXPECT_EQ(refusal(), "Odpisovou sazbu nelze měnit.");
    run(Command::tcmddelete);
    EXPECT_EQ(refusal(), "Odpisovou sazbu nelze vymazat, je používána v jiné evidenci.");

    user.press("Ctrl+N");
    user.fill("popis", "Vlastní");
    // Small letters are accepted: m1 fails on its first letter, r1 on an existing code, and r7
    // below is stored as R7.
    for (const auto& [code, text] : {std::pair("m1", "Kód sazby musí začínat písmenem R, nebo Z."),
                                     std::pair("r1", "Kód v číselníku již existuje !")}) {
        user.fill("kod", code);
        user.press("Alt+U");
        EXPECT_EQ(refusal(), text);
    }
    user.fill("kod", "r7");
    user.press("Alt+U");
    EXPECT_EQ(user.grid().current()[f::kod], "R7");
    user.snapshot("odpisove_sazby");

    store(kinds::im, "doklad=IM|odp_skup=R7");
    // R7 may be deleted in principle, so the question comes first; the card that uses it then
    // makes the deletion fail.
    run(Command::tcmddelete);
    user.answer(Button::Ano);
    EXPECT_EQ(user.message().text, "Nepodařilo se smazat položku!");
}

TEST_F(AssetForms, ARenamedPlacementReachesTheCards)
{
    db().insert(make(t::umisteni, "kod=A|popis=Dílna"));
    db().insert(make(t::umisteni, "kod=B|popis=Sklad"));
    store(kinds::dkp, "doklad=DM|umisteni=A");
    user.open("umisteni");
    run(Command::tcmdedit);
    user.fill("kod", "b");
    user.press("Alt+U");
    // B is taken, so the form stays open with the refused code and the next one can be typed over
    // it.
    EXPECT_EQ(user.answer(Button::Storno).footer, "B");
    user.fill("kod", "c");
    user.press("Alt+U");
    // The card was stored with A and follows its placement to the new code.
    EXPECT_THAT(stored(t::dkp, {f::umisteni}), ElementsAre("C"));
}

} // namespace
} // namespace zepo
