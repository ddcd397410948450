/*
 * Checks formulas of financial statements in three ways: by a table of cases, by tidying and
 * renumbering them as text, and by random strings. Evaluation runs against fixed references, so
 * expected values can be worked out by hand. The form check and the evaluation are separate
 * functions, and the tests pin down where they differ. The random tests use fixed seeds and so
 * repeat the same formulas on each run.
 */
#include "report/statements/formula.h"
#include "report/statements/formula_text.h"

#include <gtest/gtest.h>
#include <random>

namespace zepo {
namespace {

/// Row n is worth 10 n; expenses are 600 and revenues 1000, and any other account is its own number.
const FormulaReferences references{
    .row = [](qint64 row) { return Money(row) * 10; },
    .accounts =
        [](const QString& prefix) { return prefix == u"5"   ? 600
                                           : prefix == u"6" ? -1000
                                                            : prefix.toInt(); },
    .column = 3};

/// The value, or "!" for a formula that fails.
QString valueOf(const QString& formula)
{
    // Just Error counts as a failed formula; another exception escapes and fails the test.
    try {
        return evaluateFormula(formula, references).toString();
    } catch (const Error&) {
        return "!";
    }
}

// The check judges form, so ř1/(ř2-20) passes although evaluation divides 10 by 0. The other way
// round, s+h is refused yet gives 3 + 400 = 403. Powers bind tighter than the minus and group from
// the left: -2^2+2**3^2*2^-1 is -4 + 64 / 2 = 28. Results show four decimals, but 1/3*3000000000
// proves that intermediate values keep more. An iif leaves the division by zero in its unused
// branch alone.
TEST(Formula, IsCheckedAndComputed)
{
    const struct {
        const char* formula;
        bool passes;
        const char* value;
    } cases[] = {
        {" \r\n", true, "0"},
        {"ř05 + ú501", true, "551"},
        {"ř1 2\n-1 000,50+.25", true, "-880.25"},
        {"ú+5", true, "5"},
        {"sl*1000-hv", true, "2600"},
        {"s+h", false, "403"},
        {"2+3*4-10/4/5", true, "13.5"},
        {"-2^2+2**3^2*2^-1", true, "28"},
        {"1/3*3000000000", true, "1000000000"},
        {"2/3", true, "0.6667"},
        {"1000000*1,05^30", true, "4321942.3752"},
        {"2^,5+1000^(1/3)", true, "11.4142"},
        {"int(-7/2)+MAX(1;ř1;3)+min(4;-4)", true, "3"},
        {"iif(ř0=0;0;ř1/ř0)", true, "0"},
        {"iif(ř0#0 and 1/ř0>1;1;2)", true, "2"},
        {"iif(1<=1 and not 1>=2 and !(1!=1) and 1<>2 and 1==1 and 1<2;7;8)", true, "7"},
        {"iif(iif(1>2;1=1;1=2);7;8)", true, "8"},
        {"ř1/(ř2-20)", true, "!"},
        {"ř1>0", true, "!"},
        {"10^30", true, "!"},
        {"(-4)^,5", true, "!"},
        {"2ř3", false, "!"},
        {"ř1,5", false, "!"},
        {"5.", false, "!"},
        {"flooř(ř1)", false, "!"},
        {"Ř1", false, "!"},
        {"(1+2", false, "!"},
        {"max(1)", false, "!"},
        {"1<2<3", false, "!"},
        {"(1<2)+1", false, "!"},
        {"iif(1;2;3)", false, "!"},
        {"iif(1=1;2;3=3)", false, "!"},
    };
    for (const auto& [formula, passes, value] : cases) {
        EXPECT_EQ(kontrolaVzorce(formula), passes) << formula;
        EXPECT_EQ(valueOf(formula), value) << formula;
    }
}

TEST(Formula, IsTidiedAndRenumberedAsText)
{
    // Capitals and letters without accents become the written form, outer line breaks go, and
    // three breaks in a row shrink to two.
    EXPECT_EQ(tidyFormula("\nR5 + U501  \n\n\n+HV\n"), "ř5 + ú501\n\n+hv");
    // ř05 is row 5 too, while ř51 and ř5 2 are rows 51 and 52; the account ú5 and the plain number
    // 5 stay.
    EXPECT_EQ(withRowRenumbered("ř5+ú5*5-ř05+ř51+ř5 2+ř 5", 5, 70), "ř70+ú5*5-ř70+ř51+ř5 2+ř 70");
}

TEST(Formula, SurvivesAnyText)
{
    // A long flat sum must compute, whereas the deep nesting below must end in an Error and not
    // exhaust the stack.
    EXPECT_EQ(valueOf(QString("+1").repeated(20'000)), "20000");
    for (const char* opener : {"(", "-", "!", "int(", "2^-("})
        EXPECT_EQ(valueOf(QString(opener).repeated(20'000) + "1"), "!") << opener;

    // The lone surrogate and the null character stand for text that is not valid writing at all.
    const QStringList pieces =
        QString("ř ú 0 1 7 ,3 999999999 sl h + - * / ^ = < ! and ( ) ; iif( max( int( ' . x").split(' ')
        << QChar(0xd800) << QChar(0);
    std::mt19937 random(1);
    int computed = 0;
    // ZEPO_FUZZ_ROUNDS can raise the number of rounds but not lower it; unset, it reads as 0.
    const int rounds = std::max(20'000, qEnvironmentVariableIntValue("ZEPO_FUZZ_ROUNDS"));
    for (int round = 0; round < rounds; ++round) {
        QString formula;
        for (auto length = random() % 9; length > 0; --length)
            formula += pieces[qsizetype(random() % pieces.size())];
        const bool computes = valueOf(formula) != u"!";
        computed += computes;
        // What computes must also pass the check. Formulas with an h are let off, since s+h
        // computes though the check refuses it.
        EXPECT_TRUE(kontrolaVzorce(formula) || !computes || formula.contains(u'h')) << formula.toStdString();
    }
    // Guards against a run in which nearly everything fails and the line above proves nothing.
    EXPECT_GT(computed, 1000);
}

TEST(Formula, RenumberingARowKeepsWhatEveryFormulaIsWorth)
{
    // After row 5 became row 70, row 70 is worth what row 5 was; a reference left at 5 would read 999.
    FormulaReferences renumbered = references;
    renumbered.row = [](qint64 row) { return row == 70 ? 50 : row == 5 ? 999 : Money(row) * 10; };
    const auto worth = [](const QString& formula, const FormulaReferences& in) {
        try {
            return evaluateFormula(formula, in).toString();
        } catch (const Error&) {
            return QString("!");
        }
    };

    // Split at the bar so that a space and a line break can be pieces. No piece contains a 7, so
    // no formula refers to row 70 before the renumbering.
    const QStringList pieces = QString("ř5|ř 5|ř0|ř|5|0|1| |\r\n|ú5|+|*|(|)|-|iif(ř5=50;|;|sl").split(u'|');
    std::mt19937 random(2);
    int changedOnes = 0;
    const int rounds = std::max(20'000, qEnvironmentVariableIntValue("ZEPO_FUZZ_ROUNDS"));
    for (int round = 0; round < rounds; ++round) {
        QString formula;
        for (auto length = random() % 10; length > 0; --length)
            formula += pieces[qsizetype(random() % pieces.size())];
        const QString changed = withRowRenumbered(formula, 5, 70);
        changedOnes += changed != formula;
        // Failing formulas are compared too: both sides must then give "!".
        EXPECT_EQ(worth(changed, renumbered), worth(formula, references)) << formula.toStdString();
        EXPECT_EQ(kontrolaVzorce(changed), kontrolaVzorce(formula)) << formula.toStdString();
    }
    // Makes sure that enough formulas really contained row 5.
    EXPECT_GT(changedOnes, rounds / 4);
}

} // namespace
} // namespace zepo
