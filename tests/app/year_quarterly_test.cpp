#include "tests/app/year_of_books.h"

#include <QTreeWidget>

namespace zepo::year {
namespace {

using testing::ElementsAre;

/// A timber trader that keeps double-entry books, pays VAT quarterly and trades with Germany in euros,
/// through its first year to the division of its profit in the next.
class QuarterlyYear : public DoubleEntryBooks {
protected:
    /// A rate of the euro typed on the currency's page of rates.
    void typeRate(const QString& date, const QString& rate)
    {
        user().open("meny");
        user().grid().locate([](const Record& row) { return row[f::mena] == u"EUR"; });
        user().click("Kursy");
        user().press("Ctrl+N");
        user().fill("datum", date);
        user().fill("Jednotky", "1");
        user().fill("kurz", rate);
        user().click("Uložit");
        if (user().hasMessage())
            std::cerr << user().message().text.toStdString() << "|" << user().message().footer.toStdString()
                      << "\n";
        ASSERT_EQ(user().formName(), "meny");
        user().press("Esc");
    }

    /// The books of 2026 as the trial balance and the statements show them.
    void expectTheYear()
    {
        EXPECT_THAT(trialBalance(),
                    ElementsAre(
                        // the rounded cash sale 1 210 and the invoice paid in cash 1 815
                        "21101|0|3025|0|3025",
                        // 100 000 + 1 470 + 24 200 in, 9 680 + 4 515 out
                        "22101|0|125670|14195|111475",
                        // 2 000 EUR at 24,50 in, 1 000 EUR at 24,50 out, the revaluation's 500
                        "22102|0|49000|25000|24000",
                        // 2 000 EUR at 25,00, 24 200, 1 815 and 3 630; paid by 49 000 and the loss 1 000, by
                        // 24 200 and by 1 815; the wardrobe is unpaid
                        "31101|0|79645|76015|3630",
                        // 1 000 EUR at 25,00 and 9 680; paid by 24 500 and the gain 500, and by 9 680
                        "32101|0|34680|34680|0",
                        // the income tax
                        "34101|0|0|8610|-8610",
                        // input 1 680 and 5 250 of the purchase from Germany, the 2nd quarter's 4 515 paid;
                        // output 5 250 of that purchase, 210 of the cash sale, 4 200 + 315, the refund 1 470,
                        // and the 630 of the wardrobe, due with the fourth quarter
                        "34302|0|11445|12075|-630",
                        // the German VAT, reported and deducted
                        "34901|0|5250|5250|0",
                        // the registered capital
                        "41101|0|0|100000|-100000",
                        // 25 000 of oak and 8 000 of spruce
                        "50401|0|33000|0|33000",
                        // the loss on the customer's payment and the revaluation
                        "56301|0|1500|0|1500",
                        // the income tax
                        "59101|0|8610|0|8610",
                        // 50 000 to Germany, 20 000 + 1 500 + 3 000 at home, 1 000 for cash
                        "60401|0|0|75500|-75500",
                        // the gain on the payment to the supplier
                        "66301|0|0|500|-500"));
        const Records balanceSheet = statement("Rozvaha");
        // 3 025 + 111 475 + 24 000 + 3 630, against the capital 100 000, the income tax 8 610, the VAT 630
        // and the result 32 890
        EXPECT_EQ(valueIn(balanceSheet, "AKTIVA CELKEM", sloupec3), Money(142130));
        EXPECT_EQ(valueIn(balanceSheet, "PASIVA CELKEM", sloupec3), Money(142130));
        // 75 500 + 500 - 33 000 - 1 500 - 8 610
        EXPECT_EQ(statement("Výkaz zisku a ztráty").back()[sloupec1], Money(32890));

        // The lines of the euro account and of the cash desk: each payment in euros at its own rate with its
        // difference, and the rounding row as a base line of its own beside the one line of the VAT.
        user().open("ucetni_denik");
        QStringList lines;
        for (const Record& line : user().grid().rows()) {
            if (line[f::doklad] == u"BE" || line[f::doklad] == u"P")
                lines << show(line, {f::madati, f::dal, f::castkacz, f::popis});
        }
        user().press("Esc");
        EXPECT_THAT(
            lines,
            ElementsAre(
                "221020|311010|49000|K-úhrada VF Möbel Sachsen GmbH", "563010|311010|1000|K-kurzový rozdíl",
                "321010|221020|24500|D-úhrada PF Holz Bayern GmbH", "321010|663010|500|D-kurzový rozdíl",
                "211010|604010|1000.3|P-Tržba za zboží", "211010|604010|-0.3|P-zaokrouhlení",
                "211010|343020|210|P-DPH21%Prodej za hotové", "211010|311010|1815|P-úhrada vydané faktury",
                "563010|221020|500|D-Úprava směnného kursu"));

        // The money at the end of the year in each series: the euros at their revalued worth.
        user().open("penize");
        user().fill("Datum", "31.12.2026");
        EXPECT_THAT(show(user().grid().rows(), {f::doklad, f::celkem, f::celkemcz}),
                    ElementsAre("P|3025|3025", "B|111475|111475", "BE|1000|24000"));
        user().press("Esc");
    }

    /// The returns of the first two quarters, from the documents of each.
    void expectTheVatReturns()
    {
        user().open("uzaverka_dph_2009");
        EXPECT_EQ(user().text("OBDOBI1"), "2.čtvrtletí"); // the quarter of today, the 15th of June
        user().fill("OBDOBI1", "1.čtvrtletí");
        // The cash sale: 1 000,30 - 0,30 and 210,06 - 0,06.
        EXPECT_EQ(user().text("Z1"), "1 000,00");
        EXPECT_EQ(user().text("D1"), "210,00");
        // The oak boards from Germany at the rate of their day, 1 000 x 25,00, and 21 % of that: the tax is
        // reported on row 3 and deducted on row 44.
        EXPECT_EQ(user().text("Z3"), "25 000,00");
        EXPECT_EQ(user().text("D3"), "5 250,00");
        EXPECT_EQ(user().text("Z44"), "25 000,00");
        EXPECT_EQ(user().text("D44"), "5 250,00");
        // The tables for Germany, 2 000 x 25,00, free of tax.
        EXPECT_EQ(user().text("Z20"), "50 000,00");
        // The spruce boards at home.
        EXPECT_EQ(user().text("Z40"), "8 000,00");
        EXPECT_EQ(user().text("D40"), "1 680,00");
        // Deducted 1 680 + 5 250 = 6 930 against the output 210 + 5 250 = 5 460: 1 470 to be refunded.
        EXPECT_EQ(user().text("D47"), "6 930,00");
        EXPECT_EQ(user().text("D63"), "5 460,00");
        EXPECT_EQ(user().text("D64"), "6 930,00");
        EXPECT_EQ(user().text("D65"), "");
        EXPECT_EQ(user().text("D66"), "1 470,00");
        user().fill("OBDOBI1", "2.čtvrtletí");
        // The spruce tables and the bench paid in cash, 20 000 + 1 500 and 4 200 + 315, and nothing to
        // deduct.
        EXPECT_EQ(user().text("Z1"), "21 500,00");
        EXPECT_EQ(user().text("D1"), "4 515,00");
        EXPECT_EQ(user().text("Z3"), "");
        EXPECT_EQ(user().text("D63"), "4 515,00");
        EXPECT_EQ(user().text("D64"), "");
        EXPECT_EQ(user().text("D65"), "4 515,00");
        // The wardrobe invoiced on the last day of September is taxed on the first of October.
        user().fill("OBDOBI1", "3.čtvrtletí");
        EXPECT_EQ(user().text("Z1"), "");
        EXPECT_EQ(user().text("D63"), "");
        EXPECT_FALSE(user().sees("kod_dph"));
        user().fill("OBDOBI1", "4.čtvrtletí");
        EXPECT_EQ(user().text("Z1"), "3 000,00");
        EXPECT_EQ(user().text("D1"), "630,00");
        EXPECT_EQ(user().text("D65"), "630,00");
        EXPECT_TRUE(user().sees("kod_dph")); // the last return of the year asks for the next year's period
        user().press("Esc");
    }

    /// Both invoices in euros are paid to the cent and to the crown: the exchange differences close them.
    /// The wardrobe is paid in the next year.
    void expectTheInvoicesPaid(const QString& wardrobe)
    {
        const auto unpaid = [this](const QString& list) {
            user().open(list);
            const QStringList invoices =
                show(user().grid().rows(), {f::mena, f::celkem, f::zustatek, f::zustatekcz});
            user().press("Esc");
            return invoices;
        };
        EXPECT_THAT(unpaid("fa_vydane"),
                    testing::UnorderedElementsAre("EUR|2000|0|0", "|24200|0|0", "|1815|0|0",
                                                  "|3630|" + wardrobe + '|' + wardrobe));
        EXPECT_THAT(unpaid("fa_prijate"), testing::UnorderedElementsAre("EUR|1000|0|0", "|9680|0|0"));
    }

    /// 2027 opens with the balances of the end of 2026; the profit is divided and the tax paid.
    void expectTheNextYear()
    {
        EXPECT_THAT(
            trialBalance(),
            ElementsAre("21101|3025|0|0|3025",
                        "22101|111475|3630|9240|105865", // the wardrobe in; the VAT 630 and the tax out
                        "22102|24000|0|0|24000", "31101|3630|0|3630|0", "34101|-8610|8610|0|0",
                        "34302|-630|630|0|0", "41101|-100000|0|0|-100000",
                        "42101|0|0|3289|-3289",   // a tenth of 32 890
                        "42801|0|0|29601|-29601", // the rest
                        "43101|-32890|32890|0|0"));
        EXPECT_EQ(valueIn(statement("Rozvaha"), "PASIVA CELKEM", sloupec4), Money(142130));
    }
};

TEST_F(QuarterlyYear, FromTheFirstStartToTheDivisionOfTheProfit)
{
    createFirm("Účetnictví (podvojné)", "Dřevo Javor s.r.o.", "Polní 3\n58601Jihlava",
               "Plátce DPH - čtvrtletní");

    // The rounding of a cash document carries its VAT.
    user().open("nastaveni");
    auto& tree = user().control<QTreeWidget>("strom");
    user().click(
        *tree.viewport(),
        tree.visualItemRect(tree.findItems("DPH ze zaokrouhlení", Qt::MatchRecursive).at(0)).center());
    user().click("Ano");
    user().click("Uložit");
    ASSERT_TRUE(context().oschook.zaokrouhlitnadph);

    // The VAT that the firm reports on a purchase from another member state is deducted against 349.
    user().open("firma_edit");
    user().click("Účtování");
    user().fill("proti_dph", "349010");
    user().click("Uložit");
    ASSERT_EQ(user().formName(), "");

    // Euros on their own bank account, and the rates of two days from the national bank's list.
    typeRate("15.01.2026", "25");
    typeRate("16.02.2026", "24,5");
    addEntry("ucetni_osnova", {{"Účet", "221020"}, {"popis", "Eurový účet"}});
    user().open("druhydokladu");
    user().click("Banka");
    user().press("Ctrl+N");
    user().fill("kod", "BE");
    user().fill("popis", "Eurový účet");
    user().fill("ucet", "221020");
    user().fill("mena", "EUR");
    user().fill("cislo_uctu", "7654321");
    user().fill("kod_banky", "0800");
    user().click("Uložit");
    ASSERT_EQ(user().formName(), "druhydokladu");
    user().press("Esc");

    // The partners: a supplier and a customer in Germany, and two at home.
    user().open("adresar");
    for (const auto& [name, key] : {std::pair{"Holz Bayern GmbH", "Dodavatel"},
                                    {"Möbel Sachsen GmbH", "Odběratel"},
                                    {"Pila Vysočina a.s.", "Dodavatel"},
                                    {"Nábytek Praha s.r.o.", "Odběratel"}}) {
        user().press("Ctrl+N");
        user().fill("firma", name);
        user().click(key);
        user().click("Uložit");
    }
    user().press("Esc");

    // 02.01. The owner pays the registered capital into the bank.
    bank("02.01.2026", 1, "Kredit", "Splacení základního kapitálu", "celkem=100000|ucet=411010",
         "100 000,00");

    // 15.01. Oak boards for 1 000 EUR come from Germany: the firm reports the VAT on them itself and deducts
    // it.
    user().open("fa_prijate");
    user().press("Ctrl+N");
    user().fill("doklad", "FP");
    user().fill("dodavatel", "Holz");
    user().fill("variabilni", "260115");
    user().fill("konst_symb", "8");
    user().fill("Přijato", "15.01.2026");
    user().fill("Zdanitelné plnění", "15.01.2026");
    user().fill("Splatnost", "20.02.2026");
    user().fill("mena", "EUR");
    agree();
    typeCells("predkontac=zbozi|text=Dubové fošny|zaklad=1000|dph_proc=21|dph_radek=EU");
    EXPECT_EQ(user().text("txtCelkem"),
              "1 000,00"); // the VAT reported by the buyer is not paid to the seller
    save();

    // 25.03. Spruce boards at home: 8 000 + 21 %.
    user().press("Ctrl+N");
    user().fill("doklad", "FP");
    user().fill("dodavatel", "Pila");
    user().fill("variabilni", "7700325");
    user().fill("konst_symb", "8");
    user().fill("Přijato", "25.03.2026");
    user().fill("Zdanitelné plnění", "25.03.2026");
    user().fill("Splatnost", "31.03.2026");
    typeCells("predkontac=zbozi|text=Smrkové fošny|zaklad=8000|dph_proc=21");
    EXPECT_EQ(user().text("txtCelkem"), "9 680,00");
    save();
    user().press("Esc");

    // 20.01. Oak tables for 2 000 EUR go to Germany, free of Czech VAT; 15.05. tables at home, 20 000 + 21 %.
    user().open("fa_vydane");
    user().press("Ctrl+N");
    user().fill("doklad", "FV");
    user().fill("odberatel", "Möbel");
    user().fill("konst_symb", "8");
    user().focus("forma_uhr");
    user().type("P\n");
    user().fill("Vystaveno", "20.01.2026");
    user().fill("Zdanitelné plnění", "20.01.2026");
    user().fill("Splatnost", "16.02.2026");
    user().fill("mena", "EUR");
    agree();
    typeCells("predkontac=zbozi|text=Dubové stoly|zaklad=2000|dph_proc=0|dph_radek=EU");
    EXPECT_EQ(user().text("txtCelkem"), "2 000,00");
    save();
    user().press("Ctrl+N");
    user().fill("doklad", "FV");
    user().fill("odberatel", "Nábytek");
    user().fill("konst_symb", "8");
    user().focus("forma_uhr");
    user().type("P\n");
    user().fill("Vystaveno", "15.05.2026");
    user().fill("Zdanitelné plnění", "15.05.2026");
    user().fill("Splatnost", "30.05.2026");
    typeCells("predkontac=zbozi|text=Smrkové stoly|zaklad=20000|dph_proc=21");
    EXPECT_EQ(user().text("txtCelkem"), "24 200,00");
    save();
    user().press("Esc");

    // 16.02. The German customer pays 2 000 EUR into the euro account, at 24,50 where the invoice had 25,00:
    // 2 000 x 24,50 = 49 000, and 2 000 x (25,00 - 24,50) = 1 000 is an exchange loss.
    bank("16.02.2026", 1, "Kredit", "Úhrada stolů z Německa", "predkontac=uhrfv", "2 000,00", true, "BE");
    // 20.02. The firm pays the boards, 1 000 EUR at 24,50 for 25,00: 24 500, and a gain of 500.
    bank("20.02.2026", 2, "Debet", "Úhrada fošen z Německa", "predkontac=uhrfp", "1 000,00", true, "BE");
    // 31.03. The home supplier is paid; 30.05. the home customer pays.
    bank("31.03.2026", 2, "Debet", "Úhrada smrkových fošen", "predkontac=uhrfp", "9 680,00", true);
    bank("30.05.2026", 4, "Kredit", "Úhrada smrkových stolů", "predkontac=uhrfv", "24 200,00", true);

    // 10.03. A table top sold for cash at 1 210,36 (VAT 1 210,36 x 21 / 121 = 210,06 of it), the total
    // rounded to whole crowns: the rounding row of -0,36 carries VAT at the document's rate, -0,36 x 21 / 121
    // = -0,06, so the receipt holds the base 1 000,00 and the VAT 210,00.
    user().open("pokladna");
    user().press("Ctrl+N");
    user().fill("doklad", "P");
    user().fill("p_v", "Příjem");
    user().fill("datum", "10.03.2026");
    user().fill("popis", "Prodej za hotové");
    typeCells("predkontac=trzzb|celkem=1210,36|dph_proc=21");
    EXPECT_EQ(user().text("txtCelkem"), "1 210,36");
    // The smallest coin is a crown, so the cash desk asks before it takes hellers.
    user().press("Alt+U");
    EXPECT_EQ(user().answer(Button::Ne).text,
              "Pokladna je účtována na haléře!\nPřesto chcete tuto částku zaúčtovat?");
    user().press("Alt+H Down Down Down Enter");
    EXPECT_EQ(user().text("txtCelkem"), "1 210,00");
    save();
    user().press("Esc");

    // 10.06. A bench invoiced for cash: 1 500,40 + 21 % = 1 500,40 + 315,08 = 1 815,48, which must be rounded
    // for a payment in cash. Rounded to whole crowns, -0,48 carries the VAT -0,48 x 21 / 121 = -0,08, so the
    // invoice holds the base 1 500,00 and the VAT 315,00; the cash desk takes 1 815,00 for it.
    user().open("fa_vydane");
    user().press("Ctrl+N");
    user().fill("doklad", "FV");
    user().fill("odberatel", "Nábytek");
    user().fill("konst_symb", "8");
    user().focus("forma_uhr");
    user().type("H\n");
    user().fill("Vystaveno", "10.06.2026");
    user().fill("Zdanitelné plnění", "10.06.2026");
    user().fill("Splatnost", "10.06.2026");
    typeCells("predkontac=zbozi|text=Lavice|zaklad=1500,40|dph_proc=21");
    EXPECT_EQ(user().text("txtCelkem"), "1 815,48");
    user().press("Alt+U");
    EXPECT_EQ(user().answer(Button::Storno).text,
              "Při platbě v hotovosti musí být faktura zaokrouhlena na padesátihaléře.");
    user().press("Alt+H Down Down Down Enter");
    EXPECT_EQ(user().text("txtCelkem"), "1 815,00");
    save();
    user().press("Esc");
    user().open("pokladna");
    user().press("Ctrl+N");
    user().fill("doklad", "P");
    user().fill("p_v", "Příjem");
    user().fill("datum", "10.06.2026");
    user().focus("Grid1");
    user().press("F6 Enter");
    EXPECT_EQ(user().text("txtCelkem"), "1 815,00");
    save();
    user().press("Esc");

    // 30.09. An oak wardrobe for 3 000 + 21 %, delivered on the first of October.
    user().open("fa_vydane");
    user().press("Ctrl+N");
    user().fill("doklad", "FV");
    user().fill("odberatel", "Nábytek");
    user().fill("konst_symb", "8");
    user().focus("forma_uhr");
    user().type("P\n");
    user().fill("Vystaveno", "30.09.2026");
    user().fill("Zdanitelné plnění", "01.10.2026");
    user().fill("Splatnost", "15.01.2027");
    typeCells("predkontac=zbozi|text=Dubová skříň|zaklad=3000|dph_proc=21");
    EXPECT_EQ(user().text("txtCelkem"), "3 630,00");
    save();
    user().press("Esc");

    // The tax office refunds the excess deduction of the first quarter, and the firm pays the VAT of the
    // second.
    bank("20.04.2026", 3, "Kredit", "Vratka DPH za 1. čtvrtletí", "celkem=1470|ucet=343020", "1 470,00");
    bank("25.07.2026", 5, "Debet", "DPH za 2. čtvrtletí", "celkem=4515|ucet=343020", "4 515,00");
    expectTheVatReturns();
    expectTheInvoicesPaid("3630");
    // The return of the first quarter goes to the tax office on paper.
    user().open("uzaverka_dph_2009");
    user().fill("OBDOBI1", "1.čtvrtletí");
    QStringList filed;
    for (const QString& line : printed().split('\n'))
        filed << line.simplified();
    EXPECT_THAT(filed, testing::IsSupersetOf({
                           "Plátce Dřevo Javor s.r.o. Zdaňovací období 1.čtvrtletí 2026",
                           "66 nadměrný odpočet (ř. 64 - 63) 1 470,00",
                           // The VAT booked in the quarter: 210 + 5 250 - 1 680 - 5 250.
                           "Daň na výstupu snížená o daň na vstupu podle dokladů -1 470,00",
                           "Rozdíl daňové povinnosti a daní zaúčtovaných v účetnictví 0,00",
                       }));
    user().press("Esc");

    // The firm turns monthly payer next year: the last return of the year keeps the code for the firm.
    user().open("uzaverka_dph_2009");
    user().fill("OBDOBI1", "4.čtvrtletí");
    user().fill("kod_dph", "M");
    user().press("Esc");
    user().open("uzaverka_dph_2009");
    user().fill("OBDOBI1", "4.čtvrtletí");
    EXPECT_EQ(user().text("kod_dph"), "M");
    user().press("Esc");

    // 31.12. The euros left, 1 000, are worth 24 000 at the day's rate of 24,00 against the 24 500 that they
    // cost: the revaluation books a loss of 500.
    typeRate("31.12.2026", "24");
    user().open("meny_uprava");
    user().fill("datum", "31.12.2026");
    user().click("Uložit");
    EXPECT_EQ(user().answer(Button::OK).text, "Do pokladen a bank byly zaúčtovány kursové rozdíly.");

    // In the closing period the income tax is booked: the result before tax is 72 500 + 500 - 33 000 - 1 000
    // - 500 + 3 000 = 41 500, the base rounded down to thousands 41 000, and 21 % of it is 8 610.
    chooseYear("2026", true);
    internal("31.12.2026", "Daň z příjmů za rok 2026", "predkontac=danpr|castka=8610");
    expectTheYear();

    // The year is closed with the result after tax, 41 500 - 8 610 = 32 890, and the next one opened.
    user().open("konec_roku");
    EXPECT_EQ(user().text("vysledek"), "32 890,00");
    QStringList closed;
    for (const QString& line : printed("Alt+U Enter").split('\n'))
        closed << line.simplified();
    EXPECT_THAT(closed, testing::IsSupersetOf({
                            "Doklad _ 126 00002 ze dne 31.12.2026",
                            "3 221020 Zavření účtu 702 01 221 02 24 000,00",
                            "4 311010 Zavření účtu 702 01 311 01 3 630,00",
                            "6 343020 Zavření účtu 343 02 702 01 630,00",
                            // twelve accounts closed, the result takes the line after them
                            "13 Hospodářský výsledek - zavření účtu 710 01 702 01 32 890,00",
                            // the closing balance account takes 3 025 + 111 475 + 24 000 + 3 630 on its debit
                            // side and 8 610 + 630 + 100 000 + the result 32 890 on its credit side; the
                            // profit and loss account 33 000 + 1 500 + 8 610 + 32 890 against 75 500 + 500
                            "702 01 Konečný účet rozvažný 142 130,00 142 130,00",
                            "710 01 Účet zisků a ztrát 76 000,00 76 000,00",
                        }));
    while (user().hasMessage())
        ASSERT_NE(user().answer(Button::OK).icon, MessageIcon::Error);
    // The window stays for the other printouts.
    ASSERT_EQ(user().formName(), "konec_roku");
    user().press("Esc");
    expectTheYear();

    // 2027: the customer pays the wardrobe and the firm the VAT of the fourth quarter. The owners divide the
    // profit, a tenth of it, 3 289, to the reserve fund and the rest, 29 601, to the retained profit; the
    // income tax is paid.
    chooseYear("2027", false);
    bank("15.01.2027", 1, "Kredit", "Úhrada skříně", "predkontac=uhrfv", "3 630,00", true);
    bank("25.01.2027", 2, "Debet", "DPH za 4. čtvrtletí", "celkem=630|ucet=343020", "630,00");
    internal("30.06.2027", "Rozdělení zisku 2026",
             "castka=3289|madati=431010|dal=421010|predkontac=zisk|castka=29601");
    bank("01.07.2027", 3, "Debet", "Daň z příjmů za rok 2026", "celkem=8610|ucet=341010", "8 610,00");
    expectTheNextYear();

    // A reorganisation builds the journal and the balances afresh from the documents.
    user().call("reorganizace");
    ASSERT_EQ(user().result(), Value(true));
    expectTheNextYear();
    chooseYear("2026", false);
    expectTheYear();
    expectTheVatReturns();
    expectTheInvoicesPaid("0");

    // A backup; then the division of the profit is deleted by mistake, and the backup brings it back.
    const QTemporaryDir folder;
    backUp(folder.path());
    chooseYear("2027", false);
    user().open("interni");
    user().press("Ctrl+End Ctrl+Del");
    ASSERT_EQ(user().message().footer, "ID 127 00001");
    user().answer(Button::Ano);
    user().press("Esc");
    EXPECT_EQ(balanceOf("43101"), Money(-32890));
    restore();
    expectTheNextYear();
    chooseYear("2026", false);
    expectTheYear();
    expectTheVatReturns();
    expectTheInvoicesPaid("0");
    user().snapshot("year_quarterly");
}

} // namespace
} // namespace zepo::year
