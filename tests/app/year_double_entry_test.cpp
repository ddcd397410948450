#include "programy/assets/asset_sums.h"
#include "programy/stock/stock_by_location.h"
#include "tests/app/year_of_books.h"

namespace zepo::year {
namespace {

using testing::ElementsAre;

/// A joinery that keeps double-entry books and pays VAT monthly, through its first year.
class DoubleEntryYear : public DoubleEntryBooks {
protected:
    /// The books of 2026 as the trial balance, the statements, the store and the asset register show them.
    void expectTheYear()
    {
        EXPECT_THAT(trialBalance(),
                    ElementsAre("02201|0|90000|0|90000", // the saw, put into use
                                "04201|0|90000|90000|0", // acquired and put into use
                                "08201|0|0|9900|-9900",  // 11 % of 90 000 in the 1st year of the 2nd group
                                "13201|0|2000|0|2000",   // 1 table at 2 000 counted in the store
                                // 200 000 + 38 720 + the refunds 17 220 in, 29 040 + 108 900 out
                                "22101|0|255940|137940|118000",
                                "31101|0|48400|38720|9680", // 8 and 2 tables at 4 000 + 21 %; the 2 unpaid
                                "32101|0|137940|137940|0",  // 29 040 + 108 900, paid
                                // input 5 040 + 18 900; output 6 720 + 1 680 and the refunds 5 040 + 12 180
                                "34302|0|23940|25620|-1680",
                                "41101|0|0|200000|-200000", // the registered capital
                                "50401|0|24000|2000|22000", // 11 tables gone at 2 000: 10 sold, 1 missing
                                "55101|0|9900|0|9900",      // the depreciation
                                "60401|0|0|40000|-40000")); // 10 tables at 4 000
        // The result: 40 000 - 22 000 - 9 900 = 8 100.
        const Records balanceSheet = statement("Rozvaha");
        // Net assets 90 000 - 9 900 + 2 000 + 118 000 + 9 680, against the capital 200 000, the result 8 100
        // and December's VAT 1 680
        EXPECT_EQ(valueIn(balanceSheet, "AKTIVA CELKEM", sloupec3), Money(209780));
        EXPECT_EQ(valueIn(balanceSheet, "PASIVA CELKEM", sloupec3), Money(209780));
        EXPECT_EQ(statement("Výkaz zisku a ztráty").back()[sloupec1], Money(8100));

        user().open("zbozi");
        user().click("Zásoby");
        user().fill("txtKdatu", "31.12.2026");
        EXPECT_THAT(show(user().grid().rows(), {f::kod, f::zasoby, f::vcene}),
                    testing::Contains("|1|2000")); // 12 bought - 10 sold - 1 missing, at 2 000
        user().press("Esc");

        user().open("majetek");
        EXPECT_THAT(show(user().grid().rows(), {f::nazev, f::vstupni, f::odpis, f::zustatek}),
                    ElementsAre("Formátovací pila|90000|-9900|80100")); // 90 000 - 11 %
        user().press("Esc");
    }

    /// The returns of January and February, from the documents of each month.
    void expectTheVatReturns()
    {
        user().open("uzaverka_dph_2009");
        user().fill("OBDOBI1", "Leden");
        // The timber: 24 000 and 21 %, an excess deduction.
        EXPECT_EQ(user().text("Z40"), "24 000,00");
        EXPECT_EQ(user().text("D40"), "5 040,00");
        EXPECT_EQ(user().text("D63"), "");
        EXPECT_EQ(user().text("D66"), "5 040,00");
        user().fill("OBDOBI1", "Únor");
        // The tables sold; the saw deducted in full: 18 900 - 6 720 = 12 180 to be refunded.
        EXPECT_EQ(user().text("Z1"), "32 000,00");
        EXPECT_EQ(user().text("D1"), "6 720,00");
        EXPECT_EQ(user().text("Z40"), "90 000,00");
        EXPECT_EQ(user().text("D40"), "18 900,00");
        EXPECT_EQ(user().text("D47"), "18 900,00");
        EXPECT_EQ(user().text("D66"), "12 180,00");
        user().fill("OBDOBI1", "Prosinec");
        // The two tables of December and nothing to deduct: 1 680 to pay.
        EXPECT_EQ(user().text("Z1"), "8 000,00");
        EXPECT_EQ(user().text("D1"), "1 680,00");
        EXPECT_EQ(user().text("D63"), "1 680,00");
        EXPECT_EQ(user().text("D65"), "1 680,00");
        user().press("Esc");
    }

    /// 2027 opens with the balances of the end of 2026 and the result awaiting its division; in January the
    /// December invoice is paid and so is December's VAT.
    void expectTheOpening()
    {
        EXPECT_THAT(trialBalance(), ElementsAre("02201|90000|0|0|90000", "08201|-9900|0|0|-9900",
                                                "13201|2000|0|0|2000", "22101|118000|9680|1680|126000",
                                                "31101|9680|0|9680|0", "34302|-1680|1680|0|0",
                                                "41101|-200000|0|0|-200000", "43101|-8100|0|0|-8100"));
        // The balance sheet compares the new year with the one closed.
        EXPECT_EQ(valueIn(statement("Rozvaha"), "PASIVA CELKEM", sloupec4), Money(209780));
        user().open("majetek");
        EXPECT_THAT(show(user().grid().rows(), {f::nazev, f::vstupni, f::odpis, f::zustatek}),
                    ElementsAre("Formátovací pila|90000|-20025|60075")); // 22.25 % of 90 000 in the 2nd year
        user().press("Esc");
    }
};

TEST_F(DoubleEntryYear, FromTheFirstStartToTheOpeningOfTheNextYear)
{
    createFirm("Účetnictví (podvojné)", "Truhlářství Dub s.r.o.", "Lesní 12\n58601Jihlava",
               "Plátce DPH - měsíční");

    // The code lists: a store, a supplier of timber, one of machines, a customer and the tables that the
    // joinery sells.
    addEntry("lokace", {{"kod", "HL"}, {"popis", "Hlavní sklad"}});
    user().open("adresar");
    for (const auto& [name, key] : {std::pair{"Pila Vysočina a.s.", "Dodavatel"},
                                    {"Stroje Brno s.r.o.", "Dodavatel"},
                                    {"Nábytek Praha s.r.o.", "Odběratel"}}) {
        user().press("Ctrl+N");
        user().fill("firma", name);
        user().click(key);
        user().click("Uložit");
    }
    user().press("Esc");
    addEntry("zbozi",
             {{"cislo", "stul"}, {"nazev", "Stůl dubový"}, {"prod_zaklad", "4000"}, {"dph_proc", "21"}});

    // 01.01. The owner pays the registered capital into the bank.
    bank("01.01.2026", 1, "Kredit", "Splacení základního kapitálu", "celkem=200000|ucet=411010",
         "200 000,00");

    // 10.01. Twelve tables are bought at 2 000 and go into the store.
    user().open("fa_prijate");
    user().press("Ctrl+N");
    user().fill("doklad", "FP");
    user().fill("dodavatel", "Pila");
    user().fill("variabilni", "2026001");
    user().fill("konst_symb", "8");
    user().fill("Přijato", "10.01.2026");
    user().fill("Zdanitelné plnění", "10.01.2026");
    user().fill("Splatnost", "24.01.2026");
    typeCells("zbozi=stul|lokace=hl|predkontac=zbozi|mnozstvi=12|kusova=2000");
    EXPECT_EQ(user().text("txtCelkem"), "29 040,00"); // 24 000 + 21 % VAT
    save();

    // 20.02. A panel saw for 90 000 is bought; it is a long-term asset, acquired on 042.
    user().press("Ctrl+N");
    user().fill("doklad", "FP");
    user().fill("dodavatel", "Stroje");
    user().fill("variabilni", "7700123");
    user().fill("konst_symb", "108");
    user().fill("Přijato", "20.02.2026");
    user().fill("Zdanitelné plnění", "20.02.2026");
    user().fill("Splatnost", "20.03.2026");
    typeCells("text=Formátovací pila|zaklad=90000|ucet=042010|dph_proc=21|ucet_dph=343020");
    EXPECT_EQ(user().text("txtCelkem"), "108 900,00"); // 90 000 + 21 % VAT
    save();
    user().press("Esc");

    // 05.02. Eight tables are sold at the card's price of 4 000.
    user().open("fa_vydane");
    user().press("Ctrl+N");
    user().fill("doklad", "FV");
    user().fill("odberatel", "Nábytek");
    user().fill("konst_symb", "8");
    user().focus("forma_uhr");
    user().type("P\n");
    user().fill("Vystaveno", "05.02.2026");
    user().fill("Zdanitelné plnění", "05.02.2026");
    user().fill("Splatnost", "19.02.2026");
    typeCells("zbozi=stul|predkontac=zbozi|mnozstvi=8");
    EXPECT_EQ(user().text("txtCelkem"), "38 720,00"); // 32 000 + 21 % VAT
    save();
    user().press("Esc");

    // The bank pays the timber, receives the customer's payment and pays the saw.
    bank("24.01.2026", 2, "Debet", "Úhrada řeziva", "predkontac=uhrfp", "29 040,00", true);
    bank("19.02.2026", 3, "Kredit", "Úhrada stolů", "predkontac=uhrfv", "38 720,00", true);
    bank("20.03.2026", 4, "Debet", "Úhrada pily", "predkontac=uhrfp", "108 900,00", true);
    // The tax office refunds the excess deductions of January and of February.
    bank("25.02.2026", 5, "Kredit", "Vratka DPH za leden", "celkem=5040|ucet=343020", "5 040,00");
    bank("25.03.2026", 6, "Kredit", "Vratka DPH za únor", "celkem=12180|ucet=343020", "12 180,00");

    // 01.03. The saw is put into use: a card in the 2nd group, depreciated evenly, and its booking.
    internal("01.03.2026", "Zařazení formátovací pily", "predkontac=zaraz|castka=90000");
    user().open("majetek");
    user().press("Ctrl+N");
    user().fill("nazev", "Formátovací pila");
    user().fill("porizeno", "20.02.2026");
    user().fill("zarazeno", "01.03.2026");
    user().fill("odp_skup", "r2");
    user().focus("Grid1");
    user().type("01.03.2026\t\t90000\t");
    user().press("Alt+V");
    save();
    user().press("Esc");

    // 10.12. Two more tables are sold; the customer pays them only in the new year.
    user().open("fa_vydane");
    user().press("Ctrl+N");
    user().fill("doklad", "FV");
    user().fill("odberatel", "Nábytek");
    user().fill("konst_symb", "8");
    user().focus("forma_uhr");
    user().type("P\n");
    user().fill("Vystaveno", "10.12.2026");
    user().fill("Zdanitelné plnění", "10.12.2026");
    user().fill("Splatnost", "15.01.2027");
    typeCells("zbozi=stul|predkontac=zbozi|mnozstvi=2");
    EXPECT_EQ(user().text("txtCelkem"), "9 680,00"); // 8 000 + 21 % VAT
    save();
    user().press("Esc");

    // 31.12. The stock taking finds one table of the two in the books.
    user().open("zbozi_inventura");
    user().press("Ctrl+N");
    user().fill("datum", "31.12.2026");
    user().click("OK");
    typeCells("skutecnost=1");
    save();
    user().press("Esc");

    // The year's depreciation from the card, and the stock that the count found: purchases went straight to
    // 504, so the tables still in the store go back from there onto 132.
    internal("31.12.2026", "Odpisy 2026", "predkontac=odpis|castka=9900");
    internal("31.12.2026", "Zásoba zboží podle inventury", "castka=2000|madati=132010|dal=504010");

    expectTheYear();
    expectTheVatReturns();
    // The return of February goes to the tax office on paper.
    user().open("uzaverka_dph_2009");
    user().fill("OBDOBI1", "Únor");
    QStringList filed;
    for (const QString& line : printed().split('\n'))
        filed << line.simplified();
    EXPECT_THAT(filed, testing::IsSupersetOf({
                           "základní 1 32 000,00 6 720,00",
                           "Z přijatých zdanitelných plnění od plátců základní 40 90 000,00 18 900,00",
                           "66 nadměrný odpočet (ř. 64 - 63) 12 180,00",
                           // The VAT booked in February on 343 is the same: 6 720 - 18 900.
                           "Daň na výstupu snížená o daň na vstupu podle dokladů -12 180,00",
                           "Rozdíl daňové povinnosti a daní zaúčtovaných v účetnictví 0,00",
                       }));
    user().press("Esc");

    // The year is closed in its closing period and the next one opened.
    chooseYear("2026", true);
    user().open("konec_roku");
    EXPECT_EQ(user().text("vysledek"), "8 100,00");
    user().click("Uzavřít rok");
    ASSERT_EQ(user().formName(), "tisk");
    user().press("Esc");
    while (user().hasMessage())
        ASSERT_NE(user().answer(Button::OK).icon, MessageIcon::Error);
    expectTheYear();

    // 2027: the customer pays the December invoice and the firm pays December's VAT.
    chooseYear("2027", false);
    bank("15.01.2027", 1, "Kredit", "Úhrada stolů z prosince", "predkontac=uhrfv", "9 680,00", true);
    bank("25.01.2027", 2, "Debet", "DPH za prosinec", "celkem=1680|ucet=343020", "1 680,00");
    expectTheOpening();

    // A reorganisation builds the journal and the balances afresh from the documents.
    user().call("reorganizace");
    ASSERT_EQ(user().result(), Value(true));
    expectTheOpening();
    chooseYear("2026", false);
    expectTheYear();
    expectTheVatReturns();

    // A backup; then the stock of the count is deleted by mistake, and the backup brings it back.
    const QTemporaryDir folder;
    backUp(folder.path());
    user().open("interni");
    user().press("Ctrl+End Up Ctrl+Del");
    ASSERT_EQ(user().message().footer, "ID 126 00003");
    user().answer(Button::Ano);
    user().press("Esc");
    EXPECT_EQ(balanceOf("13201"), Money(0));
    restore();
    expectTheYear();
    expectTheVatReturns();
    chooseYear("2027", false);
    expectTheOpening();
    user().snapshot("year_double_entry");
}
} // namespace
} // namespace zepo::year
