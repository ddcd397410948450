/*
 * Pins down decimal arithmetic that keeps four places: how it rounds, when it throws and which
 * text it reads. The static assertions fail the build, the other checks the run. The tests share
 * no state.
 */
#include "platform/decimal.h"
#include "platform/error.h"

#include <gtest/gtest.h>

namespace zepo {

static_assert(!std::is_constructible_v<Decimal, double>);
static_assert((1'234.5_d).raw() == 12'345'000);

TEST(Decimal, RoundsHalfAwayFromZero)
{
    EXPECT_EQ((2.345_d).rounded(2), 2.35_d);
    EXPECT_EQ((-2.345_d).rounded(2), -2.35_d);
    EXPECT_EQ((2.3449_d).rounded(2), 2.34_d);
    EXPECT_EQ((1500_d).rounded(-3), 2000);
    EXPECT_EQ(2_d / -3, -0.6667_d);
    // The exact product 0.00005 is half of the last place kept, so it goes up.
    EXPECT_EQ(0.0005_d * 0.1_d, 0.0001_d);
    EXPECT_EQ((2.0001_d).ceiling(), 3);
    EXPECT_EQ((-2.9_d).ceiling(), -2);
}

TEST(Decimal, MulDivRoundsOnlyOnce)
{
    // 0.00495 would become 0.0050 and then 0.01 in two steps.
    EXPECT_EQ(Decimal::mulDiv(0.99_d, 1, 200, 2), 0);
    // The raw product, 9e15 * 25'000 = 2.25e20, exceeds 64 bits although the quotient fits.
    EXPECT_EQ(Decimal::mulDiv(900'000'000'000_d, 25'000, 100'000), 225'000'000'000_d);
}

TEST(Decimal, FailsInsteadOfWrapping)
{
    // Raw 9e18, just below the qint64 maximum of about 9.22e18, so doubling it must overflow.
    const Decimal huge = 900'000'000'000'000_d;
    EXPECT_THROW(huge + huge, ArithmeticError);
    EXPECT_THROW(-huge - huge, ArithmeticError);
    EXPECT_THROW(huge * 2, ArithmeticError);
    EXPECT_THROW(huge / 0, ArithmeticError);
    EXPECT_THROW(Decimal(qint64(1) << 60), ArithmeticError);
}

TEST(Decimal, ReadsAndWritesText)
{
    EXPECT_EQ(Decimal::parse(u" -1 234,5 "), -1234.5_d);
    EXPECT_EQ(Decimal::parse(u".123459"), 0.1235_d);
    for (const QString text : {"", "-", "1.234,5", "1e3", "12 Kč", "99999999999999999999"})
        EXPECT_EQ(Decimal::parse(text), std::nullopt) << qPrintable(text);

    EXPECT_EQ((-0.05_d).toString(), "-0.05");
    EXPECT_EQ((120_d).toString(), "120");
    // Rounding to zero drops the minus sign.
    EXPECT_EQ((-0.004_d).toString(2), "0.00");
}

} // namespace zepo
