/*
 * Drives a received invoice through typing, loading and saving, then checks its header, the
 * journal, the stock and the stored rows. The fixture opens one invoice on a test company; a test
 * types with `enter` or reloads with `nacti`, and reads the outcome of the save, the posting
 * preview or a direct query. A save that stops is reported by the field that stopped it, with rows
 * counted from 1 although `enter` counts them from 0. Questions meet a scripted dialogue, so the
 * answer must be set before the call that asks. Two helpers write euro sources straight into the
 * tables.
 */
#include "core/stock.h"
#include "programy/documents/posting_preview.h"
#include "tests/programy/invoices/invoicing.h"

namespace zepo {
namespace {

using namespace invoicing;
using testing::ElementsAre;

// Member order matters: `firm` has to exist before `invoice` takes its context, and `head` and
// `rows` are references into `invoice`, so they show its current state after each `enter`, `nacti`
// or save.
struct ReceivedInvoiceTest : testing::Test {
    ReceivedInvoiceTest()
    {
        addCodeLists(firm.db());
        begin(invoice);
    }

    QString save() { return outcomeOf(invoice.save()); }
    // Gives one line per account as "account debit/credit", computed from the invoice as typed, so
    // it can be called before any save.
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
    // The tax lines can be checked against the base: 252 is 21% of 1200 and 180 is 12% of 1500,
    // and 1200 + 1500 makes the 2700 of goods.
    EXPECT_THAT(journal(firm.db()),
                ElementsAre("504010/321010 2700", "343020/321010 252", "343010/321010 180"));
    EXPECT_EQ(stockAt(firm.db(), "KNIHA", "HL"), 10);
}

TEST_F(ReceivedInvoiceTest, CreditNoteThatRaisesTheLiabilityIsAskedAbout)
{
    invoice.enter(f::druh, "D");
    // A row of VAT alone raises the total too.
    const int row = addService(invoice, 0);
    invoice.enter(row, f::dph, 21).enter(row, f::ucet_dph, "343020");
    // Storno abandons the save, which leaves the invoice open on the VAT that made the total
    // positive.
    firm.dialogue.answer(Button::Storno);
    EXPECT_EQ(save(), "dph of row 1");
    EXPECT_EQ(firm.dialogue.last().text,
              "Dobropis se účtuje zápornou částkou.\nChcete ponechat částku kladnou ?");
    // With both amounts negative the total is -1000 - 210 = -1210, and the same invoice is saved.
    invoice.enter(row, f::zaklad, -1000).enter(row, f::dph, -210);
    EXPECT_EQ(save(), "saved");
    EXPECT_EQ(head[f::zustatek], -1210);
}

TEST_F(ReceivedInvoiceTest, TypedBaseSurvivesTheSave)
{
    invoice.enter(0, f::mnozstvi, 30000).enter(0, f::zaklad, 1000).enter(0, f::ucet, "501010");
    ASSERT_EQ(save(), "saved");
    // 1000 / 30000 is kept to four places as 0.0333, and 0.0333 * 30000 would give back only 999.
    // The stored base must therefore be the typed one, not a product of the unit price.
    EXPECT_EQ(rows[0][f::kusova], 0.0333_d);
    EXPECT_EQ(firm.db().scalar<Money>("SELECT zaklad FROM fa_prijate_r"), 1000);
}

TEST_F(ReceivedInvoiceTest, BaseTooSmallForAUnitPriceCanGetItsAccount)
{
    invoice.enter(0, f::mnozstvi, 30000);
    EXPECT_FALSE(invoice.mayEnter(0, f::ucet));
    // 1 / 30000 rounds to a unit price of 0, so the permission to enter an account cannot hang on
    // the unit price alone; a base is enough.
    invoice.enter(0, f::zaklad, 1);
    ASSERT_EQ(rows[0][f::kusova], 0);
    EXPECT_TRUE(invoice.mayEnter(0, f::ucet));
}

TEST_F(ReceivedInvoiceTest, ReverseChargeIsNotPaidAndIsPreviewedAsPosted)
{
    invoice.enter(addService(invoice, 1000), f::dph_radek, "ES");
    // The 210 of VAT stays out of the total, since the supplier is owed the base alone.
    EXPECT_EQ(head[f::celkem], 1000);
    // With "ES" the 210 stands on both sides of both VAT accounts, so each of them nets to zero.
    EXPECT_THAT(preview(), ElementsAre("321010 0/1000", "343020 210/210", "349010 210/210", "518010 1000/0"));

    invoice.enter(0, f::dph_radek, "SN");
    // With "SN" one side of each VAT account remains, which matches the single journal entry
    // 349010/343020 expected after the save.
    EXPECT_THAT(preview(), ElementsAre("321010 0/1000", "343020 0/210", "349010 210/0", "518010 1000/0"));
    ASSERT_EQ(save(), "saved");
    EXPECT_THAT(journal(firm.db()), ElementsAre("518010/321010 1000", "349010/343020 210"));
}

TEST_F(ReceivedInvoiceTest, PreviewAddsNoAccountAndIsEmptyForAnAdvance)
{
    invoice.enter(0, f::zaklad, 100).enter(0, f::ucet, "599999");
    EXPECT_THAT(preview(), ElementsAre("321010 0/100", "599999 100/0"));
    // The account typed above is missing from the chart, and a preview must not create it as a
    // side effect.
    EXPECT_EQ(firm.count(t::osnova, "ucet = '599999'"), 0);
    invoice.enter(f::druh, "Z");
    EXPECT_THAT(preview(), ElementsAre());
}

TEST_F(ReceivedInvoiceTest, RefusesVatThatDoesNotFit)
{
    // A base of 100 with no tax contradicts the row's rate, which the footer quotes. The steps
    // below go on with the same row, changing just the fields they name.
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
    // The copy comes without a variable symbol and a due date, and the save asks for them one at a
    // time, in that order.
    invoice.nacti(OpenMode::Copy, head[f::spojeni]);

    EXPECT_EQ(save(), "variabilni");
    invoice.enter(f::variabilni, "2026078");
    EXPECT_EQ(save(), "splatnost");
    invoice.enter(f::splatnost, QDate(2026, 7, 1));
    ASSERT_EQ(save(), "saved");
    // The copy takes the next number of the series, and its balance is the full 100 + 21, as
    // nothing has been paid on it.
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

    // The order's own series "OBV" must not leak into the invoice, where it would name a series of
    // another kind of document.
    EXPECT_EQ(head[f::doklad], "");
    EXPECT_EQ(head[f::specificky], "77");
    // The row's VAT of 21 is self-assessed (`eu_dph` is 1), so the total stays at the base of 100
    // and the row gets a contra account for the tax.
    EXPECT_EQ(head[f::celkem], 100);
    EXPECT_EQ(rows[0][f::proti_dph], "349010");
}

/// An order sent to Weber in euros, at `kurz`, written as an older version wrote it.
qint64 orderInEuros(Database& db, Decimal kurz)
{
    Record order(t::objednavky_m);
    // The number is computed because the tests call this repeatedly on one database: an empty
    // table gives 12600001, the next call 12600002.
    const qint64 cislo = db.scalar<qint64>("SELECT coalesce(max(cislo), 12600000) + 1 FROM objednavky_m");
    order.set(f::doklad, "OBV")
        .set(f::cislo, cislo)
        .set(f::vystaveno, QDate(2026, 6, 1))
        .set(f::dodavatel, weber);
    order.set(f::mena, "EUR").set(f::kurz, kurz).set(f::kurzcz, 1);
    db.insert(order);
    const qint64 key = db.scalar<qint64>("SELECT max(spojeni) FROM objednavky_m");
    db.insert(Record(t::objednavky_r)
                  .set(f::spojeni, key)
                  .set(f::id, 1)
                  .set(f::zaklad, 100)
                  .set(f::zakladcz, 100 * kurz));
    return key;
}

// Stores a template the same direct way and returns its key. Its row has a base in euros but no
// crowns, so the crown total has to come from the rate chosen at loading.
qint64 templateInEuros(Database& db, Decimal kurz)
{
    Record pattern(t::sablony_m);
    pattern.set(f::druh, "F").set(f::modul, "F").set(f::menu, "Licence").set(f::doklad, "FP");
    pattern.set(f::firma, weber).set(f::mena, "EUR").set(f::kurz, kurz).set(f::kurzcz, 1);
    db.insert(pattern);
    const qint64 key = db.scalar<qint64>("SELECT max(spojeni) FROM sablony_m");
    db.insert(
        Record(t::sablony_r).set(f::spojeni, key).set(f::id, 1).set(f::zaklad, 100).set(f::ucet, "518010"));
    return key;
}

using SourceInEuros = qint64 (*)(Database& db, Decimal kurz);
// Each writer is paired with the mode that reads its table; a key from one table means nothing to
// the other mode.
const std::pair<SourceInEuros, OpenMode> sourcesInEuros[] = {{orderInEuros, OpenMode::FromOrderSent},
                                                             {templateInEuros, OpenMode::FromTemplate}};

TEST_F(ReceivedInvoiceTest, FromAnOrderOrATemplateTakesTheRateOfTheDayOfReceiptWhenAsked)
{
    // A template's rate is that of the day it was saved: months later it would book other crowns.
    for (const auto& [source, mode] : sourcesInEuros) {
        for (const Button answer : {Button::Ano, Button::Ne}) {
            firm.dialogue.answer(answer);
            invoice.nacti(mode, source(firm.db(), 25));
            EXPECT_EQ(firm.dialogue.last().text, "Aktualizovat kurs měny 'EUR' ?");
            // Ano replaces the source's 25 by the day's 25.125, so 100 euros become 2512.50
            // crowns; Ne keeps 25 and 2500.
            EXPECT_EQ(head[f::kurz], answer == Button::Ano ? 25.125_d : 25);
            EXPECT_EQ(head[f::celkemcz], answer == Button::Ano ? 2512.50_d : 2500);
        }
    }
}

TEST_F(ReceivedInvoiceTest, NoSourceWithoutARateGivesAnInvoiceBookedAsCrowns)
{
    // The source's rate 0 is not kept unasked: the day's is offered, and Ne leaves none.
    for (const auto& [source, mode] : sourcesInEuros) {
        firm.dialogue.answer(Button::Ne);
        invoice.nacti(mode, source(firm.db(), 0));
        EXPECT_EQ(firm.dialogue.last().text, "Aktualizovat kurs měny 'EUR' ?");
        EXPECT_EQ(head[f::kurz], 0);
        EXPECT_EQ(save(), "kurz");
        EXPECT_EQ(firm.dialogue.last().text,
                  "Doklad v měně 'EUR' nelze uložit bez kursu.\nKurs zadejte na stránce Statistika.");
    }
    // Counted after both sources, so neither refused save may have left a header behind.
    EXPECT_EQ(firm.count(t::fa_prijate_m), 0);
}

} // namespace
} // namespace zepo
