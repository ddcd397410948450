#include "programy/assets/asset_sums.h"
#include "programy/closings/result_overview.h"
#include "programy/framework/list_form.h"
#include "programy/stock/stock_by_location.h"
#include "tests/app/year_of_books.h"
#include "tests/support/books.h"

namespace zepo::year {
namespace {

using testing::ElementsAre;

/// A joiner who keeps tax records and does not pay VAT, through his first year.
class TaxRecordsYear : public YearOfBooks {
protected:
    /// An entry of the cash journal in the bank. `pay` pairs it with the first document that the pairing
    /// picker offers, which takes the amount from it.
    void entry(const QString& date, const QString& direction, const QString& text, const QString& cells,
               const QString& total, bool pay = false)
    {
        user().open("denik");
        user().press("Ctrl+N");
        user().fill("modul", "Banka");
        user().fill("p_v", direction);
        user().fill("datum", date);
        user().fill("text", text);
        if (pay) {
            user().click("Úhrada");
            user().press("Enter");
        }
        typeCells(cells);
        EXPECT_EQ(user().text("txtCelkem"), total) << text.toStdString();
        save();
        user().press("Esc");
    }

    /// An issued invoice for shelves at the card's price, paid by transfer.
    void sell(const QString& date, const QString& due, const QString& quantity, const QString& total)
    {
        user().open("fa_vydane");
        user().press("Ctrl+N");
        user().fill("doklad", "FV");
        user().fill("odberatel", "Bytové");
        user().fill("konst_symb", "8");
        user().focus("forma_uhr");
        user().type("P\n");
        user().fill("Vystaveno", date);
        user().fill("Splatnost", due);
        typeCells("zbozi=police|mnozstvi=" + quantity);
        EXPECT_EQ(user().text("txtCelkem"), total);
        save();
        user().press("Esc");
    }

    void chooseYear(const QString& year)
    {
        user().open("obdobi");
        user().fill("obdobirok", year);
        user().press("Esc");
    }

    /// The lines of the result closing that have an amount: "title start > end", or "title amount".
    QStringList resultClosing()
    {
        user().open("uzaverka_hospodareni");
        QStringList lines;
        for (const Record& line : user().form<ListForm>().grid().rows()) {
            const Money start = line[uzaverka::pocatek], end = line[uzaverka::konec],
                        within = line[uzaverka::zaobdobi];
            const QString title = line[uzaverka::polozka].trimmed() + ' ';
            if (!start.isZero() || !end.isZero())
                lines << title + start.toString() + " > " + end.toString();
            else if (!within.isZero())
                lines << title + within.toString();
        }
        lines << "vydaje " + user().text("vydaje") << "kezdaneni " + user().text("kezdaneni");
        user().press("Esc");
        return lines;
    }

    /// The tax categories of the year's cash journal, from its statistics.
    QStringList categories()
    {
        user().open("denik");
        user().click("Statistika");
        const QStringList sums =
            show(user().control<Grid>("TempAnalytika").rows(), {f::analytika, Field<Money>("SumCelkem")});
        user().press("Esc");
        return sums;
    }

    void expectTheYear()
    {
        EXPECT_THAT(categories(), ElementsAre("PZBOZI|32000",     // 8 shelves at 4 000
                                              "VZBOZI|-12000",    // 12 shelves at 1 000
                                              "VNAJEM|-3000",     // the workshop's rent
                                              "VKLAD|100000",     // the owner's deposit
                                              "MAJETEK|-90000")); // the planer, not an expense
        EXPECT_THAT(resultClosing(),
                    ElementsAre("FINANČNÍ JMĚNÍ 0 > 27000", // 100 000 - 12 000 + 32 000 - 90 000 - 3 000
                                "Běžný účet 0 > 27000", "PŘÍJMY Z PODNIKÁNÍ 32000", "Prodej zboží 32000",
                                "VÝDAJE NA PODNIKÁNÍ -15000", "Nákup zboží -12000", "Nájemné -3000",
                                "PŘÍJMY NEZVYŠUJÍCÍ ZÁKLAD DANĚ 100000", "Vklad podnikatele 100000",
                                "VÝDAJE NESNIŽUJÍCÍ ZÁKLAD DANĚ -90000", "Nákup investičního majetku -90000",
                                "FAKTURY VYDANÉ 36000",
                                "neuhrazené (vč.DPH) 0 > 4000", // 32 000 + 4 000 unpaid
                                "FAKTURY PŘIJATÉ 12000",
                                "ZBOŽÍ 0 > 2000", // 2 shelves left at their cost of 1 000
                                "Příjem 12000",   // 12 bought at 1 000
                                "Výdej -10000",   // 9 sold and 1 missing, at cost
                                "HMOTNÝ A NEHMOTNÝ MAJETEK 0 > 80100", // 90 000 - 11 %
                                "V pořizovacích cenách 0 > 90000", "Zařazeno (zhodnoceno) za období 90000",
                                "Odpisy za období 9900", "vydaje -15 000,00",
                                "kezdaneni 7 100,00")); // 32 000 - 15 000 - 9 900 of depreciation

        user().open("zbozi");
        user().click("Zásoby");
        user().fill("txtKdatu", "31.12.2026");
        EXPECT_THAT(show(user().grid().rows(), {f::kod, f::zasoby, f::vcene}),
                    testing::Contains("|2|2000")); // 12 bought - 9 sold - 1 missing, at 1 000
        user().press("Esc");
    }

    /// 2027 starts with the money, the unpaid invoice, the stock and the planer where 2026 left them; the
    /// invoice paid in January is that year's income.
    void expectTheNextYear()
    {
        EXPECT_THAT(
            resultClosing(),
            ElementsAre("FINANČNÍ JMĚNÍ 27000 > 31000", "Běžný účet 27000 > 31000", "PŘÍJMY Z PODNIKÁNÍ 4000",
                        "Prodej zboží 4000", "neuhrazené (vč.DPH) 4000 > 0", "ZBOŽÍ 2000 > 2000",
                        "HMOTNÝ A NEHMOTNÝ MAJETEK 80100 > 60075", "V pořizovacích cenách 90000 > 90000",
                        "Odpisy za období 20025",                // 22.25 % of 90 000 in the 2nd year
                        "vydaje 0,00", "kezdaneni -16 025,00")); // 4 000 - 20 025
        user().open("zbozi");
        user().click("Zásoby");
        user().fill("txtKdatu", "01.01.2027");
        EXPECT_THAT(show(user().grid().rows(), {f::kod, f::zasoby, f::vcene}), testing::Contains("|2|2000"));
        user().press("Esc");
    }
};

TEST_F(TaxRecordsYear, FromTheFirstStartToTheNextYear)
{
    createFirm("Daňová evidence (jednoduché účetnictví)", "Jan Dub", "Polní 3\n58601Jihlava", "Neplátce DPH");

    addEntry("lokace", {{"kod", "HL"}, {"popis", "Dílna"}});
    user().open("adresar");
    for (const auto& [name, key] :
         {std::pair{"Pila Vysočina a.s.", "Dodavatel"}, {"Bytové doplňky Jana", "Odběratel"}}) {
        user().press("Ctrl+N");
        user().fill("firma", name);
        user().click(key);
        user().click("Uložit");
    }
    user().press("Esc");
    addEntry("zbozi", {{"cislo", "police"}, {"nazev", "Police borová"}, {"prod_zaklad", "4000"}});

    // 02.01. The joiner puts his savings into the business account.
    entry("02.01.2026", "Příjem", "Vklad do podnikání", "celkem=100000|analytika=VKLAD", "100 000,00");

    // 15.01. Twelve shelves are bought at 1 000; 31.01. they are paid.
    user().open("fa_prijate");
    user().press("Ctrl+N");
    user().fill("doklad", "FP");
    user().fill("dodavatel", "Pila");
    user().fill("variabilni", "2026015");
    user().fill("konst_symb", "8");
    user().fill("Přijato", "15.01.2026");
    user().fill("Splatnost", "31.01.2026");
    typeCells("zbozi=police|lokace=hl|mnozstvi=12|kusova=1000");
    EXPECT_EQ(user().text("txtCelkem"), "12 000,00"); // no VAT
    save();
    user().press("Esc");
    entry("31.01.2026", "Výdej", "Úhrada polic", "analytika=VZBOZI", "12 000,00", true);

    // 10.03. Eight shelves are sold at the card's price; 25.03. they are paid.
    sell("10.03.2026", "24.03.2026", "8", "32 000,00");
    entry("25.03.2026", "Příjem", "Úhrada polic", "analytika=PZBOZI", "32 000,00", true);

    // 01.04. A thicknessing planer for 90 000, paid at once and put into use: the 2nd group, evenly.
    entry("01.04.2026", "Výdej", "Tloušťkovací frézka", "celkem=90000|analytika=MAJETEK", "90 000,00");
    user().open("majetek");
    user().press("Ctrl+N");
    user().fill("nazev", "Tloušťkovací frézka");
    user().fill("porizeno", "01.04.2026");
    user().fill("zarazeno", "01.04.2026");
    user().fill("odp_skup", "r2");
    user().focus("Grid1");
    user().type("01.04.2026\t\t90000\t");
    user().press("Alt+V");
    save();
    user().press("Esc");

    entry("30.06.2026", "Výdej", "Nájem dílny 2026", "celkem=3000|analytika=VNAJEM", "3 000,00");

    // 10.12. One more shelf is sold; it is paid only in the new year, so it is income of that year.
    sell("10.12.2026", "20.01.2027", "1", "4 000,00");

    // 31.12. The stock taking finds two shelves of the three in the books.
    user().open("zbozi_inventura");
    user().press("Ctrl+N");
    user().fill("datum", "31.12.2026");
    user().click("OK");
    typeCells("skutecnost=2");
    save();
    user().press("Esc");

    expectTheYear();
    chooseYear("2027");
    entry("20.01.2027", "Příjem", "Úhrada police z prosince", "analytika=PZBOZI", "4 000,00", true);
    expectTheNextYear();

    // A reorganisation builds the balances and the stock afresh from the documents.
    user().call("reorganizace");
    ASSERT_EQ(user().result(), Value(true));
    expectTheNextYear();
    chooseYear("2026");
    expectTheYear();

    // A backup; then the rent is deleted by mistake, and the backup brings it back.
    const QTemporaryDir folder;
    backUp(folder.path());
    user().open("denik");
    user().press("Ctrl+End Ctrl+Del");
    ASSERT_EQ(user().message().footer, "B 126 00005");
    user().answer(Button::Ano);
    user().press("Esc");
    EXPECT_THAT(categories(), testing::Not(testing::Contains("VNAJEM|-3000")));
    restore();
    expectTheYear();
    chooseYear("2027");
    expectTheNextYear();
}

} // namespace
} // namespace zepo::year
