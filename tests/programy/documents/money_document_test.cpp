/*
 * Tries the shared document rules on a small cash document opened against a test firm. CashSlip
 * ties the rules for goods, VAT kind, amounts and totals to its fields, so entering a field
 * recomputes the row it belongs to, and save() runs the checks and gives back the field that
 * stopped it. The tests enter fields one after another because the outcome depends on what the
 * document already holds.
 */
#include "programy/documents/amounts.h"
#include "programy/documents/document_checks.h"
#include "programy/documents/goods.h"
#include "programy/documents/rounding.h"
#include "programy/documents/row_vat.h"
#include "tests/support/test_firm.h"

// The shared parts as documents with a direction use them; the invoices' tests cover the rest.

namespace zepo {
namespace {

class CashSlip : public Document {
public:
    explicit CashSlip(Context& context) : Document(context, kinds::pokladna)
    {
        followGoods(*this, cashPrice, finePrice);
        followVatKindFromTotal(*this);
        followAmounts(*this, RowChange::RateKeepingCelkem);
        keepTotals(*this);
    }

protected:
    void prepare(OpenMode, qint64) override
    {
        head.set(f::doklad, "P").set(f::datum, newDate()).set(f::ucet, "211010");
    }
    void check() override
    {
        checkDirection(*this);
        confirmRedirecting(*this);
        confirmHellers(*this);
    }
};

struct MoneyDocument : testing::Test {
    MoneyDocument() { slip.nacti(OpenMode::New); }

    TestFirm firm;
    CashSlip slip{firm.context};
};

TEST_F(MoneyDocument, OnlyExpensesUseTheCoefficient)
{
    // With the coefficient on, an expense takes 21/121 rounded to 0.1736, so 1000 holds 173.60 of
    // tax; an income takes the unrounded fraction and holds 173.55.
    firm.db().exec("UPDATE firma SET koeficient = 1");
    slip.enter(f::p_v, "P").enter(0, f::celkem, 1000).enter(0, f::dph_proc, 21);
    EXPECT_EQ(slip.rows[0][f::dph], 173.55_d);
    slip.enter(f::p_v, "V").enter(0, f::celkem, 1000);
    EXPECT_EQ(slip.rows[0][f::dph], 173.60_d);
}

TEST_F(MoneyDocument, NewVatKindKeepsTheTotalUnlessThereIsAQuantity)
{
    slip.enter(f::p_v, "V").enter(0, f::celkem, 1210).enter(0, f::dph_proc, 21).enter(0, f::dph_radek, "EU");
    EXPECT_EQ(slip.rows[0][f::zaklad], 1210);
    // So far 1210 stayed the total and became the whole base. Once there is a quantity the price
    // is what holds, and the tax comes on top: 1210 × 1.21 = 1464.10.
    slip.enter(0, f::mnozstvi, 1).enter(0, f::dph_radek, "");
    EXPECT_EQ(totalOf(slip), 1464.10_d);
}

TEST_F(MoneyDocument, GoodsArePricedOnlyWhenSold)
{
    firm.db().insert(Record(t::zbozi).set(f::cislo_text, "A").set(f::nazev, "Lak").set(f::prod_zaklad, 100));
    slip.enter(f::p_v, "V").enter(0, f::zbozi, "A");
    EXPECT_EQ(slip.rows[0][f::popis], "Lak");
    EXPECT_EQ(slip.rows[0][f::kusova], 0);

    // Without a rate the crowns of the card wait for it, and are not taken as euros.
    slip.enter(f::p_v, "P").enter(f::mena, "EUR").enter(0, f::zbozi, "A");
    EXPECT_EQ(firm.dialogue.last().instruction, "Aktualizace kursu měny");
    EXPECT_EQ(slip.rows[0][f::kusova], 0);

    // The rate prices the waiting row: 100 / 24 = 4.1667.
    slip.enter(f::kurz, 24);
    EXPECT_EQ(slip.rows[0][f::kusova], 4.1667_d);
}

TEST_F(MoneyDocument, AsksAboutHellersAndAboutAnotherDirection)
{
    slip.enter(0, f::celkem, -100.50_d).enter(0, f::ucet, "602010");
    EXPECT_TRUE(slip.save().value().field == f::p_v);

    firm.dialogue.answer(Button::Ne);
    // The direction now passes, so the declined question is the one about the 50 hellers.
    EXPECT_TRUE(slip.enter(f::p_v, "P").save().value().field == f::celkem);
    roundTotal(slip, 1);
    EXPECT_EQ(totalOf(slip), -101) << "half away from zero";
    ASSERT_FALSE(slip.save());

    firm.dialogue.answer(Button::Ne);
    EXPECT_TRUE(slip.enter(f::p_v, "V").save().value().field == f::p_v);
}

} // namespace
} // namespace zepo
