/*
 * Closes a small year that ends in a loss and checks the text of the printouts that belong to the
 * closing. The constructor books one document and stores the year end; each test then looks up a
 * printout by its title, lays it out with sample data and compares whole lines, with cells
 * separated by "|".
 */
#include "app/subsystems.h"
#include "core/document_store.h"
#include "programy/closings/year_end.h"
#include "programy/framework/form_registry.h"
#include "report/catalogue.h"
#include "report/myrootlistener.h"
#include "tests/report/printing.h"
#include "tests/support/books.h"
#include "tools/print/sample_printer.h"

namespace zepo {
namespace {

/// A year that ends in a loss of 234,50, closed, and its three printouts drawn as the window offers them.
class YearEndPrintouts : public testing::Test {
protected:
    YearEndPrintouts()
    {
        registerSubsystems(registry);
        // Income 1000 less costs 1234.50 gives the loss of 234.50. The document has to be stored
        // before the year end, which is computed from it.
        storeDocument(
            context, kinds::interni,
            make(kinds::interni, "doklad=ID|modul=I|datum=2026-03-01",
                 {"madati=311010|dal=602010|castkacz=1000", "madati=518010|dal=321010|castkacz=1234.5",
                  "madati=211010|dal=411010|castkacz=500"}));
        Transaction transaction(context.db());
        YearEnd(context, defaultClosingAccounts(context.db()), {}).store();
        transaction.commit();
    }

    // The printout has to fit on one page, as the lines of the first page are all that is
    // returned.
    QStringList linesOfPrintout(const QString& text)
    {
        const auto& printouts = catalogue.printouts();
        const auto printout = std::ranges::find(printouts, text, &Printout::text);
        EXPECT_NE(printout, printouts.end()) << text.toStdString();
        MyRootListener listener(context);
        SamplePrinter printer(context, registry);
        const report::Pages pages = layOut(context, printer.jobOf(*printout), listener);
        EXPECT_EQ(pages.size(), 1);
        return linesOf(pages.front());
    }

    TestFirm firm;
    Context& context = firm.context;
    FormRegistry registry;
    const Catalogue catalogue;
};

TEST_F(YearEndPrintouts, ALossReadsWithoutItsSign)
{
    // The word "ztráta" already says that it is a loss, so a minus sign as well would say it
    // twice.
    EXPECT_THAT(linesOfPrintout("Konečné zůstatky účtů"),
                testing::Contains("Hospodářský výsledek: ztráta 234,50 Kč"));
}

// Both sides of 702 come to 1734.50: 500 + 1000 + the loss 234.50 against 1234.50 + 500. Both
// sides of 710 come to 1234.50: the costs against 1000 + 234.50.
TEST_F(YearEndPrintouts, EachDocumentNumbersItsRowsInOrderAndSumsBothSidesOfItsCounterAccounts)
{
    // Six accounts with a balance, the four balance-sheet ones first: the opening has no rows 5 and 6.
    EXPECT_THAT(linesOfPrintout("Uzavření účetních knih"),
                testing::IsSupersetOf({
                    "1|211010 Zavření účtu|702 01|211 01|500,00",
                    "6|602010 Zavření účtu|602 01|710 01|1 000,00",
                    "7|Hospodářský výsledek - zavření účtu|702 01|710 01|234,50",
                    "702 01|Konečný účet rozvažný|1 734,50|1 734,50",
                    "710 01|Účet zisků a ztrát|1 234,50|1 234,50",
                }));
    // Income and cost accounts start the new year empty, so the result follows the four balances
    // directly as row 5, now on account 431.
    const QStringList opening = linesOfPrintout("Otevření účetních knih");
    EXPECT_THAT(opening, testing::IsSupersetOf({
                             "4|411010 Otevření účtu|701 01|411 01|500,00",
                             "5|Hospodářský výsledek - otevření účtu|431 01|701 01|234,50",
                             "701 01|Počáteční účet rozvažný|1 734,50|1 734,50",
                         }));
    // The sums stand by counter account, so no line with a grand total may appear.
    for (const QString& line : opening)
        EXPECT_FALSE(line.startsWith("Celkem|")) << line.toStdString();
}

} // namespace
} // namespace zepo
