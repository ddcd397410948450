/*
 * Checks the VAT arithmetic, first on bare amounts, then on document rows, and after that the
 * rules for which VAT kinds may be used. The arithmetic tests are tables of inputs and exact
 * results, so they fix the rounding too. The tests of kinds use a fixed day and a Books fixture,
 * because the answer depends on the date, the direction, the rate and the settings of the firm.
 */
#include "core/vat.h"
#include "core/vat_kinds.h"
#include "tests/support/books.h"

namespace zepo {
namespace {

TEST(Vat, FromBaseOrTotalByRateOrCoefficient)
{
    using enum VatMethod;
    // With the coefficient, the figures agree with 21 / 121 rounded to 0.1736: 121 * 0.1736 =
    // 21.01, which leaves a base of 99.99. From a base of 100 it is 100 * 0.1736 / 0.8264 = 21.01.
    // Halves round away from zero, so -0.105 gives -0.11. Where the second term is true, the tax
    // is worked out but kept out of the total, so base and total are both 1000.
    const struct {
        Money amount;
        Given given;
        VatTerms terms;
        Money zaklad, dph, celkem;
    } cases[] = {
        {100, Given::Zaklad, {21}, 100, 21, 121},
        {-0.5_d, Given::Zaklad, {21}, -0.5_d, -0.11_d, -0.61_d},
        {100, Given::Zaklad, {21, false, Coefficient}, 100, 21.01_d, 121.01_d},
        {100, Given::Zaklad, {12, false, Coefficient}, 100, 11.99_d, 111.99_d},
        {121, Given::Celkem, {21}, 100, 21, 121},
        {121, Given::Celkem, {21, false, Coefficient}, 99.99_d, 21.01_d, 121},
        {121, Given::Celkem, {0, false, Coefficient}, 121, 0, 121},
        {1000, Given::Zaklad, {21, true}, 1000, 210, 1000},
        {1000, Given::Celkem, {21, true}, 1000, 210, 1000},
        {1000, Given::Celkem, {21, true, Coefficient}, 1000, 210.07_d, 1000},
    };
    for (const auto& [amount, given, terms, zaklad, dph, celkem] : cases) {
        const VatAmounts result = dphCastky(amount, given, terms);
        EXPECT_EQ(std::tie(result.zaklad, result.dph, result.celkem), std::tie(zaklad, dph, celkem));
    }
}

TEST(Vat, RowFollowsTheFieldThatChanged)
{
    // The changed field decides which others are worked out. A new price gives the base: 3 *
    // 33.335 less 10 % is 90. A new base gives the price back, 100 / 3 = 33.3333, but with a
    // discount of 100 % there is nothing to divide by and the price stays 7. A rate change that
    // keeps the base leaves the price alone as well.
    const struct {
        QString row;
        RowChange change;
        QString priceBaseVat;
        Money total;
    } cases[] = {
        {"kusova=15", RowChange::Price, "15|15|3.15", 18.15_d},
        {"mnozstvi=3|kusova=33.335|sleva=10", RowChange::Price, "33.335|90|18.9", 108.9_d},
        {"mnozstvi=3|zaklad=100", RowChange::Zaklad, "33.3333|100|21", 121},
        {"kusova=7|sleva=100|zaklad=100", RowChange::Zaklad, "7|100|21", 121},
        {"kusova=7|zaklad=100", RowChange::RateKeepingZaklad, "7|100|21", 121},
        {"mnozstvi=2|sleva=50|celkem=121", RowChange::Celkem, "100|100|21", 121},
        {"celkem=1000|eu_dph=1", RowChange::RateKeepingCelkem, "1000|1000|210", 1000},
    };
    for (const auto& [values, change, priceBaseVat, total] : cases) {
        Record row = make(t::fa_vydane_r, "dph_proc=21|" + values);
        prepoctiCastky(row, change);
        EXPECT_EQ(show(row, {f::kusova, f::zaklad, f::dph}), priceBaseVat);
        EXPECT_EQ(rowTotal(row), total);
    }
}

TEST(Vat, RowsWithoutSomeFieldsSkipThem)
{
    // One function serves tables with different columns. The instalment has amounts but no price
    // to work out, and the delivery row totals 2 * 5 = 10 without any tax, so a missing field must
    // not stop the calculation.
    Record instalment = make(t::leasing_r, "celkemcz=121|dph_proc=21");
    prepoctiCastky(instalment, RowChange::Celkem);
    EXPECT_EQ(show(instalment, {f::zakladcz, f::dphcz}), "100|21");

    Record delivered = make(t::dodaci_r, "mnozstvi=2|kusova=5");
    prepoctiCastky(delivered, RowChange::Price);
    EXPECT_EQ(rowTotal(delivered), 10);
}

// A fixed day keeps the results the same whenever the tests run.
const QDate today(2026, 6, 15);

TEST(VatKinds, AreOfferedByDirectionRateAndDate)
{
    const auto codes = [](const VatKindFilter& filter) {
        QStringList found;
        for (const VatKind& kind : vatKinds(filter))
            found << kind.kod;
        return found;
    };
    // ElementsAre also fixes the order in which the kinds are offered, with the empty code first.
    // A code is not unique over all directions: with no direction given, "EU" is found twice.
    EXPECT_THAT(codes({"K", today, 21}), ElementsAre("", "N"));
    EXPECT_TRUE(codes({"P", today, 0}).contains("OS"));
    EXPECT_FALSE(codes({"P", QDate(2004, 4, 30), 0}).contains("OS"));
    EXPECT_EQ(codes({"", today}).count("EU"), 2);
}

TEST(VatKinds, ReverseChargeNeedsTheFirmsCounterAccount)
{
    Books books;
    // A refusal returns false and tells the user why. The rate is refused with one message and the
    // missing counter account with another, so the texts show which rule was met.
    EXPECT_FALSE(kontrola(books.context, "EU", "V", 0, today));
    EXPECT_EQ(books.dialogue.last().text, "Chybně zadán druh DPH.");
    EXPECT_FALSE(kontrola(books.context, "EU", "D", 21, today));
    EXPECT_EQ(books.dialogue.last().text, "Chybí účet pro vratné DPH.");

    // The account is written straight to the firm's table, and the same context must see it at the
    // next call.
    books.db().exec("UPDATE firma SET proti_dph = '349010'");
    EXPECT_TRUE(kontrola(books.context, "EU", "D", 21, today));
    EXPECT_EQ(protidph(books.context, "EU", "D", today), "349010");
    EXPECT_EQ(protidph(books.context, "EU", "P", today), "");
    EXPECT_TRUE(vratnedph(books.context, "EU", "V", today));
    EXPECT_FALSE(vratnedph(books.context, "EN", "V", today));
}

TEST(VatKinds, TaxRecordsNeedNoAccountAndNonPayersNoKind)
{
    Books books(Books::TaxRecords);
    EXPECT_TRUE(kontrola(books.context, "EU", "V", 21, today));
    EXPECT_EQ(eudph(books.context, "EU", "V", today), 1);

    // Here 1 marks a firm that does not pay VAT, whatever the name suggests. For such a firm even
    // an unknown kind passes, and "EU" no longer counts as reverse charge.
    books.context.oschook.platcedph = 1;
    EXPECT_TRUE(kontrola(books.context, "??", "V", 21, today));
    EXPECT_EQ(eudph(books.context, "EU", "V", today), 0);
}

} // namespace
} // namespace zepo
