#include "programy/assets/asset_sums.h"
#include "programy/stock/stock_by_location.h"
#include "tests/app/year_of_books.h"

namespace zepo::year {
namespace {

using testing::ElementsAre;

/// A community garden club: double-entry books of a non-profit organisation, no VAT, through its first year.
class NonProfitYear : public DoubleEntryBooks {
protected:
    void expectTheYear()
    {
        EXPECT_THAT(trialBalance(),
                    ElementsAre("02201|0|96000|0|96000",  // the mower, put into use
                                "04201|0|96000|96000|0",  // acquired and put into use
                                "08201|0|0|10560|-10560", // 11 % of 96 000 in the 1st year of the 2nd group
                                "13201|0|1200|0|1200",    // 4 boxes at 300 counted in the store
                                "22101|0|111500|102000|9500", // 24 000 + 20 000 + 60 000 + 7 500 in,
                                                              // 6 000 + 96 000 out
                                "31101|0|7500|7500|0",        // 15 boxes at 500, paid
                                "32101|0|102000|102000|0",    // 6 000 + 96 000, paid
                                "34601|0|60000|60000|0",      // the town's grant, granted and received
                                "50401|0|6000|1200|4800",     // 16 boxes gone at 300: 15 sold, 1 missing
                                "55101|0|10560|0|10560",      // the depreciation
                                "60401|0|0|7500|-7500",       // 15 boxes at 500
                                "68201|0|0|20000|-20000",     // the donation
                                "68401|0|0|24000|-24000",     // the members' fees
                                "69101|0|0|60000|-60000"));   // the grant
        // The result: 7 500 + 20 000 + 24 000 + 60 000 - 4 800 - 10 560 = 96 140.
        const Records balanceSheet = statement("Rozvaha neziskové organizace");
        // 96 000 - 10 560 + 1 200 + 9 500 on the last day, and the result alone against it
        EXPECT_EQ(valueIn(balanceSheet, "AKTIVA CELKEM", sloupec2), Money(96140));
        EXPECT_EQ(valueIn(balanceSheet, "PASIVA CELKEM", sloupec2), Money(96140));
        EXPECT_EQ(statement("Výkaz zisku a ztráty neziskové organizace").back()[sloupec4], Money(96140));

        user().open("zbozi");
        user().click("Zásoby");
        user().fill("txtKdatu", "31.12.2026");
        EXPECT_THAT(show(user().grid().rows(), {f::kod, f::zasoby, f::vcene}),
                    testing::Contains("|4|1200")); // 20 bought - 15 sold - 1 missing, at 300
        user().press("Esc");
    }

    /// 2027 opens with the balances of the end of 2026 and the result awaiting its approval.
    void expectTheOpening()
    {
        EXPECT_THAT(trialBalance(),
                    ElementsAre("02201|96000|0|0|96000", "08201|-10560|0|0|-10560", "13201|1200|0|0|1200",
                                "22101|9500|0|0|9500", "93101|-96140|0|0|-96140"));
        user().open("majetek");
        EXPECT_THAT(show(user().grid().rows(), {f::nazev, f::vstupni, f::odpis, f::zustatek}),
                    ElementsAre("Zahradní traktor|96000|-21360|64080")); // 22.25 % of 96 000 in the 2nd year
        user().press("Esc");
    }
};

TEST_F(NonProfitYear, FromTheFirstStartToTheOpeningOfTheNextYear)
{
    createFirm("Účetnictví pro neziskové organizace (podvojné)", "Zahrada Jihlava, z. s.",
               "Sadová 8\n58601Jihlava", "Neplátce DPH");

    addEntry("lokace", {{"kod", "HL"}, {"popis", "Kůlna"}});
    user().open("adresar");
    for (const auto& [name, key] : {std::pair{"Zahradnictví Kos s.r.o.", "Dodavatel"},
                                    {"Stroje Brno s.r.o.", "Dodavatel"},
                                    {"Základní škola Jihlava", "Odběratel"}}) {
        user().press("Ctrl+N");
        user().fill("firma", name);
        user().click(key);
        user().click("Uložit");
    }
    user().press("Esc");
    addEntry("zbozi", {{"cislo", "sadba"}, {"nazev", "Sadba zeleniny, bedýnka"}, {"prod_zaklad", "500"}});

    // The members pay their fees, a neighbour gives a donation and the town grants 60 000.
    bank("05.01.2026", 1, "Kredit", "Členské příspěvky 2026", "predkontac=clen|celkem=24000", "24 000,00");
    bank("15.01.2026", 2, "Kredit", "Dar na sezónu", "predkontac=dar|celkem=20000", "20 000,00");
    internal("01.03.2026", "Provozní dotace města", "predkontac=dotace|castka=60000");
    bank("20.03.2026", 3, "Kredit", "Dotace města", "predkontac=dotace|celkem=60000", "60 000,00");

    // 10.02. Twenty boxes of seedlings are bought at 300 to be sold at the school's garden day.
    user().open("fa_prijate");
    user().press("Ctrl+N");
    user().fill("doklad", "FP");
    user().fill("dodavatel", "Zahradnictví");
    user().fill("variabilni", "260210");
    user().fill("konst_symb", "8");
    user().fill("Přijato", "10.02.2026");
    user().fill("Splatnost", "24.02.2026");
    typeCells("zbozi=sadba|lokace=hl|predkontac=zbozi|mnozstvi=20|kusova=300");
    EXPECT_EQ(user().text("txtCelkem"), "6 000,00");
    save();

    // 01.04. A garden tractor for 96 000.
    user().press("Ctrl+N");
    user().fill("doklad", "FP");
    user().fill("dodavatel", "Stroje");
    user().fill("variabilni", "7700456");
    user().fill("konst_symb", "108");
    user().fill("Přijato", "01.04.2026");
    user().fill("Splatnost", "15.04.2026");
    typeCells("predkontac=hmaj|text=Zahradní traktor|zaklad=96000");
    EXPECT_EQ(user().text("txtCelkem"), "96 000,00");
    save();
    user().press("Esc");

    // 15.05. The school takes fifteen boxes at the card's price.
    user().open("fa_vydane");
    user().press("Ctrl+N");
    user().fill("doklad", "FV");
    user().fill("odberatel", "Základní");
    user().fill("konst_symb", "8");
    user().focus("forma_uhr");
    user().type("P\n");
    user().fill("Vystaveno", "15.05.2026");
    user().fill("Splatnost", "29.05.2026");
    typeCells("zbozi=sadba|predkontac=zbozi|mnozstvi=15");
    EXPECT_EQ(user().text("txtCelkem"), "7 500,00");
    save();
    user().press("Esc");

    bank("24.02.2026", 4, "Debet", "Úhrada sadby", "predkontac=uhrfp", "6 000,00", true);
    bank("15.04.2026", 5, "Debet", "Úhrada traktoru", "predkontac=uhrfp", "96 000,00", true);
    bank("29.05.2026", 6, "Kredit", "Úhrada sadby školou", "predkontac=uhrfv", "7 500,00", true);

    // 01.05. The tractor is put into use, in the 2nd group, depreciated evenly.
    internal("01.05.2026", "Zařazení zahradního traktoru", "predkontac=zaraz|castka=96000");
    user().open("majetek");
    user().press("Ctrl+N");
    user().fill("nazev", "Zahradní traktor");
    user().fill("porizeno", "01.04.2026");
    user().fill("zarazeno", "01.05.2026");
    user().fill("odp_skup", "r2");
    user().focus("Grid1");
    user().type("01.05.2026\t\t96000\t");
    user().press("Alt+V");
    save();
    user().press("Esc");

    // 31.12. The count finds four boxes of the five in the books; they go back from 504 onto 132.
    user().open("zbozi_inventura");
    user().press("Ctrl+N");
    user().fill("datum", "31.12.2026");
    user().click("OK");
    typeCells("skutecnost=4");
    save();
    user().press("Esc");
    internal("31.12.2026", "Odpisy 2026", "predkontac=odpis|castka=10560");
    internal("31.12.2026", "Zásoba sadby podle inventury", "castka=1200|madati=132010|dal=504010");

    expectTheYear();

    chooseYear("2026", true);
    user().open("konec_roku");
    EXPECT_EQ(user().text("vysledek"), "96 140,00");
    user().click("Uzavřít rok");
    ASSERT_EQ(user().formName(), "tisk");
    user().press("Esc");
    while (user().hasMessage())
        ASSERT_NE(user().answer(Button::OK).icon, MessageIcon::Error);
    expectTheYear();
    chooseYear("2027", false);
    expectTheOpening();

    user().call("reorganizace");
    ASSERT_EQ(user().result(), Value(true));
    expectTheOpening();
    chooseYear("2026", false);
    expectTheYear();

    // A backup; then the donation is deleted by mistake, and the backup brings it back.
    const QTemporaryDir folder;
    backUp(folder.path());
    user().open("banka");
    user().press("Ctrl+Home Down Ctrl+Del");
    ASSERT_EQ(user().message().footer, "B 126 00002");
    user().answer(Button::Ano);
    user().press("Esc");
    EXPECT_EQ(balanceOf("68201"), Money(0));
    restore();
    expectTheYear();
    chooseYear("2027", false);
    expectTheOpening();
}

} // namespace
} // namespace zepo::year
