/*
 * Prints single invoices and looks for pieces of text on their pages: deductions, rounding,
 * foreign currency, legends for supplies abroad, sellers who pay no tax, and page breaks. The
 * tests change head, rows, kurz or the firm's settings and then call print(), which stores the
 * document and runs the printout. Amounts in crowns are fixed when a row is added, so kurz must be
 * set before addRow.
 */
#include "platform/database.h"
#include "schema/tables.h"
#include "tests/report/printing.h"
#include "tests/support/printers.h"

#include <gmock/gmock.h>

namespace zepo {
namespace {

class PrintedInvoice : public Printing {
protected:
    // Works out tax and total from base and rate: 1000 at 21 gives 210 and 1210. The row gets no
    // id here; print() numbers it.
    void addRow(const QString& typ, const QString& text, Money base, int rate)
    {
        const Money vat = base * rate / 100;
        rows.push_back(Record(t::fa_vydane_r)
                           .set(f::typ, typ)
                           .set(f::text, text)
                           .set(f::dph_proc, rate)
                           .set(f::zaklad, base)
                           .set(f::dph, vat)
                           .set(f::celkem, base + vat)
                           .set(f::zakladcz, base * kurz)
                           .set(f::dphcz, vat * kurz)
                           .set(f::celkemcz, (base + vat) * kurz));
    }

    report::Pages print()
    {
        // The head's total is the sum of the rows, so it includes deducted advances and rounding.
        head.set(f::celkem, sum(rows, f::celkem)).set(f::kurz, kurz).set(f::kurzcz, 1);
        // The head is stored before the rows, which take their spojeni from it.
        firm.db().insert(head);
        // Rows without an id are numbered from 1 in the order they were added; the rounding row
        // keeps its own high id.
        for (int id = 0; Record & row : rows)
            firm.db().insert(
                row.set(f::spojeni, head[f::spojeni]).set(f::id, row[f::id] == 0 ? ++id : row[f::id]));
        const std::vector<Printout> offered = Catalogue().offeredFor("FakturyVydane", firm.context);
        // Should the name not be offered, at() below throws for the index past the end.
        const auto invoice = std::ranges::find(offered, "Faktura", &Printout::text);
        return run(
            {.printout = offered.at(invoice - offered.begin()), .data = {.list = {head}, .current = 0}});
    }

    Record head = Record(t::fa_vydane_m)
                      .set(f::doklad, "FV")
                      .set(f::cislo, 12600007)
                      .set(f::druh, "F")
                      .set(f::firma1, "Pekárna Nováková")
                      .set(f::vystaveno, QDate(2026, 6, 1))
                      .set(f::povinost, QDate(2026, 5, 31))
                      .set(f::splatnost, QDate(2026, 6, 15));
    /// The row that the rounding command adds, here without VAT or at the rate it joined.
    void addRounding(Money base, Money vat, int rate)
    {
        // The crown amounts equal the base, with no exchange rate applied, so this helper fits
        // invoices in crowns.
        rows.push_back(Record(t::fa_vydane_r)
                           .set(f::id, 99'999'999)
                           .set(f::text, "zaokrouhlení")
                           .set(f::dph_proc, rate)
                           .set(f::zaklad, base)
                           .set(f::dph, vat)
                           .set(f::celkem, base + vat)
                           .set(f::zakladcz, base)
                           .set(f::dphcz, vat)
                           .set(f::celkemcz, base + vat));
    }

    Records rows;
    Decimal kurz = 1;
};

// Looks for pieces in the page's lines joined by line breaks, so one piece can span several lines;
// bars separate the cells of a line. A leading ! means that the rest must not occur. The first
// piece that does not hold is reported with the whole page.
testing::AssertionResult shows(const report::Page& page, const QStringList& expected)
{
    const QString text = linesOf(page).join('\n');
    for (const QString& part : expected) {
        if (part.startsWith('!') ? text.contains(part.mid(1)) : !text.contains(part))
            return testing::AssertionFailure() << part.toStdString() << " in\n" << text.toStdString();
    }
    return testing::AssertionSuccess();
}

// The row of type N is not shown, yet its 500 counts in the base of 1 500 at 21 %. The advance is
// added first but prints after the goods under its own heading. Before the deduction the invoice
// comes to 1 210 + 605 + 224 = 2 039, and less 484 this leaves 1 555.
TEST_F(PrintedInvoice, DeductsAdvancesAndCountsRowsThatItDoesNotShow)
{
    addRow("Z", "Záloha 1", -400, 21);
    addRow("", "Oprava pece", 1000, 21);
    addRow("N", "Skrytá režie", 500, 21);
    addRow("", "Kniha", 200, 12);
    EXPECT_TRUE(shows(
        print().at(0),
        {"Faktura – daňový doklad", "č. FV 126 00007", "Variabilní symbol|12600007", "31.05.2026",
         "Oprava pece|1 000,00|21 %|210,00|1 210,00\nKniha|200,00|12 %|24,00|224,00\nOdpočet zaplacených záloh\nZáloha 1",
         "!Skrytá", "21 %|1 500,00|315,00|1 815,00", "21 % – odpočet zálohy|-400,00|-84,00|-484,00",
         "Celkem|1 300,00|255,00|1 555,00", "2 039,00 Kč", "-484,00 Kč", "1 555,00 Kč"}));
}

// A rounding at rate 0 stays out of the rows and the tax summary: 814,80 is the total there, and
// 0,20 beside it brings the payment to 815,00.
TEST_F(PrintedInvoice, RoundsBesideTheTotalSinceTheRoundingIsNoSupply)
{
    addRow("", "Seřízení dvířek", 727.50_d, 12);
    addRounding(0.20_d, 0, 0);
    EXPECT_TRUE(shows(print().at(0), {"Seřízení dvířek|727,50|12 %|87,30|814,80", "!zaokrouhlení", "!0 %",
                                      "12 %|727,50|87,30|814,80", "Celkem|727,50|87,30|814,80",
                                      "Celkem|814,80 Kč", "Zaokrouhlení|0,20 Kč", "815,00 Kč"}));
}

// Here the rounding carries the rate 12, so it prints as a row and enters the summary: 727,50 +
// 0,18 = 727,68 and 87,30 + 0,02 = 87,32.
TEST_F(PrintedInvoice, KeepsARoundingThatJoinedARateAmongItsRows)
{
    addRow("", "Seřízení dvířek", 727.50_d, 12);
    addRounding(0.18_d, 0.02_d, 12);
    EXPECT_TRUE(shows(print().at(0), {"Zaokrouhlení|0,18|12 %|0,02|0,20", "12 %|727,68|87,32|815,00",
                                      "!Zaokrouhlení|0,20 Kč", "815,00 Kč"}));
}

TEST_F(PrintedInvoice, InAForeignCurrencyGivesTheVatInCrowns)
{
    head.set(f::mena, "EUR");
    // Set before addRow, which multiplies by it: the 100 of the base becomes 2 550,00 in crowns
    // and the tax of 21 becomes 535,50.
    kurz = 25.5_d;
    addRow("", "Licence", 100, 21);
    EXPECT_TRUE(shows(print().at(0), {"21 %|100,00|21,00|121,00", "Rekapitulace DPH v Kč",
                                      "21 %|2 550,00|535,50|3 085,50", "Kurs 25,500 Kč za 1 EUR"}));
}

TEST_F(PrintedInvoice, AbroadNamesTheCountryAndWhoPaysTheTax)
{
    head.set(f::stat, "DE").set(f::psc, "10115").set(f::mesto, "Berlin");
    addRow("", "Montáž", 100, 0);
    // dph_radek decides which legend is printed. addRow has no parameter for it, so the tests set
    // it on the row just added.
    rows.back().set(f::dph_radek, "ES");
    EXPECT_TRUE(shows(print().at(0), {"10115  Berlin", "Německo", "Daň odvede zákazník."}));
}

// Differs from the case above in the code EU on the row, which must swap one legend for the other
// and not add to it.
TEST_F(PrintedInvoice, AbroadGoodsAreExemptRatherThanTaxedByTheCustomer)
{
    head.set(f::stat, "DE").set(f::psc, "10115").set(f::mesto, "Berlin");
    addRow("", "Police", 300, 0);
    rows.back().set(f::dph_radek, "EU");
    EXPECT_TRUE(shows(print().at(0), {"Dodání zboží do jiného členského státu je osvobozeno od daně.",
                                      "!Daň odvede zákazník."}));
}

TEST_F(PrintedInvoice, AnExportIsExempt)
{
    head.set(f::stat, "US").set(f::mesto, "Boston");
    addRow("", "Stůl", 900, 0);
    rows.back().set(f::dph_radek, "VY");
    EXPECT_TRUE(shows(print().at(0), {"Vývoz zboží je osvobozen od daně.", "!Daň odvede zákazník."}));
}

// The legends are gathered from the rows, so a document with both codes prints both.
TEST_F(PrintedInvoice, AbroadGoodsWithServicesGiveBothLegends)
{
    head.set(f::stat, "DE").set(f::psc, "10115").set(f::mesto, "Berlin");
    addRow("", "Police", 300, 0);
    rows.back().set(f::dph_radek, "EU");
    addRow("", "Montáž", 100, 0);
    rows.back().set(f::dph_radek, "ES");
    EXPECT_TRUE(shows(print().at(0), {"Dodání zboží do jiného členského státu je osvobozeno od daně.",
                                      "Daň odvede zákazník."}));
}

// With platcedph at 1 and no taxed row, the tax columns, the summary and the date of supply
// disappear. The line break after 1 000,00 proves that the row ends there.
TEST_F(PrintedInvoice, OfANonPayerHasNoVat)
{
    firm.context.oschook.platcedph = 1;
    addRow("", "Překlad", 1000, 0);
    EXPECT_TRUE(shows(print().at(0), {"Nejsme plátci DPH.", "Překlad|1 000,00\n", "!daňový", "!Rekapitulace",
                                      "!31.05.2026"}));
}

// The same setting as above, but the row bears 21 %, and that is enough to keep the document a tax
// document. Old invoices thus print unchanged after the seller stops paying tax.
TEST_F(PrintedInvoice, FromTheTimeAsAPayerStaysATaxDocument)
{
    firm.context.oschook.platcedph = 1;
    addRow("", "Překlad", 1000, 21);
    EXPECT_TRUE(shows(print().at(0), {"daňový doklad", "Rekapitulace", "!Nejsme plátci DPH."}));
}

// The row is taxed at 21 %, and still druh Z alone suppresses the summary.
TEST_F(PrintedInvoice, ForAnAdvanceIsNoTaxDocument)
{
    head.set(f::druh, "Z");
    addRow("", "Záloha", 1000, 21);
    EXPECT_TRUE(shows(print().at(0), {"Zálohová faktura", "Není daňovým dokladem.", "!Rekapitulace"}));
}

TEST_F(PrintedInvoice, RunsOverAsManyPagesAsItTakes)
{
    head.set(f::druh, "D");
    // Fifty rows of -100 with 21 % tax make -6 050, which the credit note shows as a positive
    // amount to return. Their number forces a second page, where the title and the column headings
    // must appear again and the amount to return must stand.
    for (int i = 0; i < 50; ++i)
        addRow("", "Vrácené zboží", -100, 21);
    const report::Pages pages = print();
    // Both pages are indexed below, so a different count ends the test here.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(shows(pages[0], {"strana 1 z 2", "!Celkem k"}));
    EXPECT_TRUE(shows(pages[1], {"Dobropis – opravný daňový doklad č. FV 126 00007", "Označení dodávky",
                                 "Celkem k vrácení\n6 050,00 Kč"}));
}

} // namespace
} // namespace zepo
