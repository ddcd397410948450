/*
 * Stores a cash voucher with one taxed row and one rounding row, prints it through the catalogue
 * and searches the text of the first page. The tests set up the firm and then pass the expected
 * pieces to shows, which does all the rest.
 */
#include "tests/report/printing.h"
#include "tests/support/books.h"

namespace zepo {
namespace {

class PrintedCashVoucher : public Printing {
protected:
    // A part that begins with ! must be absent, any other must be present. The first one that
    // fails is reported with the whole text.
    testing::AssertionResult shows(const QStringList& expected)
    {
        DocumentData entered =
            make(kinds::pokladna, "doklad=P|cislo=12600004|p_v=P|datum=2026-06-01|popis=Opravy",
                 {"popis=Oprava židle|dph_proc=21|zaklad=100.25|zakladcz=100.25|dph=21.05|dphcz=21.05|"
                  "celkem=121.30|celkemcz=121.30",
                  "popis=zaokrouhlení|celkem=-0.30|celkemcz=-0.30|zaklad=-0.30|zakladcz=-0.30"});
        // Has to be set before storing: the expected printout treats the row with this id as the
        // rounding, not as an item.
        entered.rows.back().set(f::id, 99'999'999);
        const DocumentData voucher = storeDocument(firm.context, kinds::pokladna, entered);
        const std::vector<Printout> offered = Catalogue().offeredFor("POKLADNA", firm.context);
        // If the printout is not offered, the index equals the size and at() throws instead of
        // reading past the end.
        const auto single = std::ranges::find(offered, "Pokladní doklad", &Printout::text);
        const QString text = linesOf(run({.printout = offered.at(single - offered.begin()),
                                          .data = {.list = {voucher.head}, .current = 0}})
                                         .at(0))
                                 .join('\n');
        for (const QString& part : expected) {
            if (part.startsWith('!') ? text.contains(part.mid(1)) : !text.contains(part))
                return testing::AssertionFailure() << part.toStdString() << " in\n" << text.toStdString();
        }
        return testing::AssertionSuccess();
    }
};

TEST_F(PrintedCashVoucher, RoundsBesideTheTotalAndKeepsTheRoundingOutOfTheVat)
{
    // 100.25 + 21.05 = 121.30, and less 0.30 the voucher comes to 121.00. The rounding may appear
    // neither among the items nor as a VAT line of 0 %.
    EXPECT_TRUE(shows({"Daňový doklad", "Oprava židle|100,25|21 %|21,05|121,30", "!zaokrouhlení|-0,30|0 %",
                       "!0 %|-0,30", "21 %|100,25|21,05|121,30", "Součet položek|121,30 Kč",
                       "Zaokrouhlení|-0,30 Kč", "121,00 Kč"}));
}

TEST_F(PrintedCashVoucher, WithVatFromTheTimeAsAPayerDoesNotDenyIt)
{
    firm.context.oschook.platcedph = 1;
    EXPECT_TRUE(shows({"Daňový doklad", "Rekapitulace DPH", "!Nejsme plátci DPH."}));
}

} // namespace
} // namespace zepo
