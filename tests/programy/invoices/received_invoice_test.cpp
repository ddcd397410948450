#include "core/stock.h"
#include "programy/documents/posting_preview.h"
#include "tests/programy/invoices/invoicing.h"

namespace zepo {
namespace {

using namespace invoicing;
using testing::ElementsAre;

struct ReceivedInvoiceTest : testing::Test {
    ReceivedInvoiceTest()
    {
        addCodeLists(firm.db());
        begin(invoice);
    }

    QString save() { return outcomeOf(invoice.save()); }
    QStringList preview() const
    {
        QStringList lines;
        for (const Record& line : zauctovani(invoice))
            lines << line[f::ucet] + " " + line[f::castka_md].toString() + "/"
                         + line[f::castka_dal].toString();
        return lines;
    }

    TestFirm firm;
    ReceivedInvoice invoice{firm.context};
    Record& head = invoice.head;
    Records& rows = invoice.rows;
};

TEST_F(ReceivedInvoiceTest, BuysGoodsAtTheirPurchasePrice)
{
    addGoods(invoice, "ZIDLE", 2);
    addGoods(invoice, "KNIHA", 10);
    ASSERT_EQ(save(), "saved");

    EXPECT_EQ(head[f::cis_uctu], "19-2000145399");
    EXPECT_EQ(head[f::specificky], "");
    EXPECT_THAT(journal(firm.db()),
                ElementsAre("504010/321010 2700", "343020/321010 252", "343010/321010 180"));
    EXPECT_EQ(stockAt(firm.db(), "KNIHA", "HL"), 10);
}

TEST_F(ReceivedInvoiceTest, TypedBaseSurvivesTheSave)
{
    invoice.enter(0, f::mnozstvi, 30000).enter(0, f::zaklad, 1000).enter(0, f::ucet, "501010");
    ASSERT_EQ(save(), "saved");
    EXPECT_EQ(rows[0][f::kusova], 0.0333_d);
    EXPECT_EQ(firm.db().scalar<Money>("SELECT zaklad FROM fa_prijate_r"), 1000);
}

TEST_F(ReceivedInvoiceTest, BaseTooSmallForAUnitPriceCanGetItsAccount)
{
    invoice.enter(0, f::mnozstvi, 30000);
    EXPECT_FALSE(invoice.mayEnter(0, f::ucet));
    invoice.enter(0, f::zaklad, 1);
    ASSERT_EQ(rows[0][f::kusova], 0);
    EXPECT_TRUE(invoice.mayEnter(0, f::ucet));
}

TEST_F(ReceivedInvoiceTest, ReverseChargeIsNotPaidAndIsPreviewedAsPosted)
{
    invoice.enter(addService(invoice, 1000), f::dph_radek, "ES");
    EXPECT_EQ(head[f::celkem], 1000);
    EXPECT_THAT(preview(), ElementsAre("321010 0/1000", "343020 210/210", "349010 210/210", "518010 1000/0"));

    invoice.enter(0, f::dph_radek, "SN");
    EXPECT_THAT(preview(), ElementsAre("321010 0/1000", "343020 0/210", "349010 210/0", "518010 1000/0"));
    ASSERT_EQ(save(), "saved");
    EXPECT_THAT(journal(firm.db()), ElementsAre("518010/321010 1000", "349010/343020 210"));
}

TEST_F(ReceivedInvoiceTest, PreviewAddsNoAccountAndIsEmptyForAnAdvance)
{
    invoice.enter(0, f::zaklad, 100).enter(0, f::ucet, "599999");
    EXPECT_THAT(preview(), ElementsAre("321010 0/100", "599999 100/0"));
    EXPECT_EQ(firm.count(t::osnova, "ucet = '599999'"), 0);
    invoice.enter(f::druh, "Z");
    EXPECT_THAT(preview(), ElementsAre());
}

TEST_F(ReceivedInvoiceTest, RefusesVatThatDoesNotFit)
{
    invoice.enter(addService(invoice, 100), f::dph, 0);
    EXPECT_EQ(save(), "dph of row 1");
    EXPECT_EQ(firm.dialogue.last().footer, "21%");

    invoice.enter(0, f::dph_proc, 12).enter(0, f::dph_radek, "VY");
    EXPECT_EQ(save(), "dph_radek of row 1");
    EXPECT_EQ(firm.dialogue.last().text, "Chybně zadán druh DPH.");

    invoice.enter(0, f::dph_radek, "R");
    EXPECT_EQ(save(), "dph_radek of row 1");
    EXPECT_EQ(firm.dialogue.last().expanded, "Druh DPH je vrácení daně, nelze účtovat základ daně.");
}

TEST_F(ReceivedInvoiceTest, CopyNeedsItsOwnSymbolAndDueDate)
{
    addService(invoice, 100);
    ASSERT_EQ(save(), "saved");
    invoice.nacti(OpenMode::Copy, head[f::spojeni]);

    EXPECT_EQ(save(), "variabilni");
    invoice.enter(f::variabilni, "2026078");
    EXPECT_EQ(save(), "splatnost");
    invoice.enter(f::splatnost, QDate(2026, 7, 1));
    ASSERT_EQ(save(), "saved");
    EXPECT_EQ(head[f::cislo], 12600002);
    EXPECT_EQ(head[f::zustatek], 121);
}

TEST_F(ReceivedInvoiceTest, FromAnOrderTakesTheBankFromTheAddressBook)
{
    Record order(t::objednavky_m);
    order.set(f::doklad, "OBV").set(f::vystaveno, QDate(2026, 6, 1)).set(f::dodavatel, novak);
    Record row(t::objednavky_r);
    row.set(f::zaklad, 100).set(f::dph_proc, 21).set(f::dph, 21).set(f::dph_radek, "EU").set(f::eu_dph, 1);
    invoice.nacti(OpenMode::FromOrderSent,
                  storeDocument(firm.context, kinds::objednavky, {order, {row}}).head[f::spojeni]);

    EXPECT_EQ(head[f::doklad], "");
    EXPECT_EQ(head[f::specificky], "77");
    EXPECT_EQ(head[f::celkem], 100);
    EXPECT_EQ(rows[0][f::proti_dph], "349010");
}

} // namespace
} // namespace zepo
