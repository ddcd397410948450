/*
 * Prints one stored order of each of two document kinds and searches the page text for the
 * sentence that denies paying VAT. The fixture stores the document, picks a printout from the
 * catalogue by its visible name and lays it out through Printing. The test does this twice, with a
 * row that has no VAT and with one that has it.
 */
#include "tests/report/printing.h"
#include "tests/support/books.h"

namespace zepo {
namespace {

struct OrderPrintout {
    const DocumentKind* kind;
    const char* form;
    const char* printout;
};

/// Both kinds of order, printed by a firm that is no longer a VAT payer.
class PrintedOrder : public Printing, public testing::WithParamInterface<OrderPrintout> {
protected:
    void SetUp() override { firm.context.oschook.platcedph = 1; }

    QString printed(const QString& row)
    {
        const OrderPrintout& order = GetParam();
        const DocumentData stored =
            storeDocument(firm.context, *order.kind,
                          make(*order.kind, "doklad=OBJ|cislo=12600001|vystaveno=2026-03-02", {row}));
        const std::vector<Printout> offered = Catalogue().offeredFor(order.form, firm.context);
        const auto single = std::ranges::find(offered, QString(order.printout), &Printout::text);
        if (single == offered.end()) {
            ADD_FAILURE() << order.printout << " is not offered";
            return {};
        }
        // The text comes from the first page alone. With no pages at all, at(0) throws and the
        // test fails.
        return linesOf(run({.printout = *single, .data = {.list = {stored.head}, .current = 0}}).at(0))
            .join('\n');
    }
};

TEST_P(PrintedOrder, SaysTheFirmPaysNoVatOnlyWhenTheOrderHasNone)
{
    const QString withoutVat =
        printed("text=Židle|mnozstvi=2|zaklad=1000|zakladcz=1000|celkem=1000|celkemcz=1000");
    EXPECT_TRUE(withoutVat.contains("Nejsme plátci DPH.")) << withoutVat.toStdString();

    // An order written while the firm paid VAT shows its VAT, so it must not deny it.
    const QString withVat =
        printed("text=Stůl|mnozstvi=1|dph_proc=21|zaklad=1000|zakladcz=1000|dph=210|dphcz=210|"
                "celkem=1210|celkemcz=1210");
    // This check also covers the empty string that printed() returns when the printout is not
    // offered, which would pass the next check by itself.
    EXPECT_TRUE(withVat.contains("DPH")) << withVat.toStdString();
    EXPECT_FALSE(withVat.contains("Nejsme plátci DPH.")) << withVat.toStdString();
}

// The form becomes part of the test name, so two parameters must not share one.
INSTANTIATE_TEST_SUITE_P(, PrintedOrder,
                         testing::Values(OrderPrintout{&kinds::nabidka, "NABIDKY", "Potvrzení objednávky"},
                                         OrderPrintout{&kinds::objednavky, "OBJEDNAVKY", "Objednávka"}),
                         [](const auto& info) { return std::string(info.param.form); });

} // namespace
} // namespace zepo
