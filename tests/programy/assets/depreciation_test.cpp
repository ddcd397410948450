/*
 * Checks the depreciation plans computed for a long-term asset card against plans worked out by
 * hand, and what a refusal or a save leaves in the card. The fixture stores its own rate groups,
 * fill() turns short strings into movement rows, and rows() turns the computed rows back into such
 * strings with the percentage added, so that input and plan can be compared by eye.
 * computeDepreciation() and save() give a true result when they refuse, which is why a successful
 * call stands in ASSERT_FALSE.
 */
#include "programy/assets/long_term_asset.h"
#include "tests/support/books.h"

namespace zepo {
namespace {

class Depreciation : public testing::Test, public Books {
protected:
    Depreciation()
    {
        // RX takes 10 per cent in the first year, 20 in the later ones and 50 once the asset has
        // been improved. In ZX the numbers are divisors: 1000 / 3 is rounded up to 334, then twice
        // the residual is divided by 4 less the years already depreciated, 2 x 666 / 3 = 444 and 2
        // x 222 / 2 = 222.
        add(t::odpsaz, "kod=RX|prvni=10|ostatni=20|zhodnoceni=50");
        add(t::odpsaz, "kod=RT|prvni=0.01|ostatni=99.99");
        add(t::odpsaz, "kod=ZX|prvni=3|ostatni=4|zhodnoceni=4");
        add(t::odpsaz, "kod=R0|prvni=10|ostatni=0");
        add(t::odpsaz, "kod=RN|prvni=10|ostatni=-5");
        // With 1 for the later years the divisor of the second year would be 1 - 1, so this group
        // is refused for a zero coefficient.
        add(t::odpsaz, "kod=Z0|prvni=3|ostatni=1");
    }

    /// A card put into use on 1.3.2020, with movements written as "date kind amount".
    void fill(const QString& group, const QStringList& movements)
    {
        card.nacti(OpenMode::New);
        change(card.head, "nazev=Stroj|zarazeno=2020-03-01").set(f::odp_skup, group);
        // Whatever rows a new card starts with are dropped, so that it holds just the movements of
        // the test, in the order given.
        card.rows.clear();
        for (const QString& movement : movements) {
            const QStringList words = movement.split(' ');
            // A movement needs its date and kind, but a missing amount becomes 0, as in
            // "2021-06-30 V", where the plan has to work out the amount.
            card.rows.push_back(make(
                t::im_r, QString("datum=%1|kod=%2|pohyb=%3").arg(words[0], words[1], words.value(2, "0"))));
        }
    }

    QStringList rows() const
    {
        return show(card.rows, {f::datum, f::kod, f::procent, f::pohyb}).replaceInStrings("|", " ");
    }

    LongTermAsset card{context};
};

TEST_F(Depreciation, PlansAgreeWithThoseWorkedOutByHand)
{
    struct Case {
        const char* name;
        QString group;
        QStringList movements;
        QStringList plan;
    };
    const QString bought = "2020-02-01 A 1000";
    const QString first = "2020-02-01 A 0 1000";
    // The last instalment is cut to what remains: RX leaves 100 for 2025, not 200. 1001 at 10 per
    // cent is 100.1, taken as 101, and a disposal halves the year's 201 to 100.5 without rounding.
    // An interrupted year takes nothing and does not count towards the divisor. An improvement in
    // ZX starts the divisor anew: 2 x (666 + 300) / 4 = 483, then 2 x 483 / 3 = 322.
    const Case cases[] = {
        {"straight line",
         "RX",
         {bought},
         {first, "2020-12-31 O 10 -100", "2021-12-31 O 20 -200", "2022-12-31 O 20 -200",
          "2023-12-31 O 20 -200", "2024-12-31 O 20 -200", "2025-12-31 O 20 -100"}},
        {"rounded up, halved on disposal",
         "RX",
         {"2020-02-01 A 1001", "2022-09-30 V 5"},
         {"2020-02-01 A 0 1001", "2020-12-31 O 10 -101", "2021-12-31 O 20 -201", "2022-09-30 O 20 -100.5",
          "2022-09-30 V 0 -598.5"}},
        {"a millionth of a crown is rounded up too",
         "RT",
         {"2020-02-01 A 10000.01"},
         {"2020-02-01 A 0 10000.01", "2020-12-31 O 0.01 -2", "2021-12-31 O 99.99 -9998.01"}},
        {"the first depreciated year has the first rate",
         "RX",
         {bought, "2020-05-05 N 7", "2022-01-01 H 200"},
         {first, "2020-12-31 N 0 0", "2021-12-31 O 10 -100", "2022-01-01 H 0 200", "2022-12-31 O 50 -600",
          "2023-12-31 O 50 -500"}},
        {"accelerated",
         "ZX",
         {bought},
         {first, "2020-12-31 O 3 -334", "2021-12-31 O 4 -444", "2022-12-31 O 4 -222"}},
        {"accelerated with a disposal",
         "ZX",
         {bought, "2021-06-30 V"},
         {first, "2020-12-31 O 3 -334", "2021-06-30 O 4 -222", "2021-06-30 V 0 -444"}},
        {"accelerated with an interruption",
         "ZX",
         {bought, "2021-01-01 N"},
         {first, "2020-12-31 O 3 -334", "2021-12-31 N 0 0", "2022-12-31 O 4 -444", "2023-12-31 O 4 -222"}},
        {"the year decides what is an improvement",
         "ZX",
         {"2021-04-01 A 300", "2020-02-01 A 900", "2020-11-01 H 100"},
         {"2020-02-01 A 0 900", "2020-11-01 A 0 100", "2020-12-31 O 3 -334", "2021-04-01 H 0 300",
          "2021-12-31 O 4 -483", "2022-12-31 O 4 -322", "2023-12-31 O 4 -161"}},
        {"disposed of before it was used",
         "ZX",
         {"2019-02-01 A 1000", "2019-10-01 V"},
         {"2019-02-01 A 0 1000", "2019-10-01 V 0 -1000"}},
        {"disposed of in an interrupted year",
         "ZX",
         {bought, "2021-06-30 V", "2021-01-01 N"},
         {first, "2020-12-31 O 3 -334", "2021-06-30 V 0 -666", "2021-12-31 N 0 0"}},
        {"improved after it was written off",
         "ZX",
         {bought, "2025-05-01 H 600", "2026-03-01 V"},
         {first, "2020-12-31 O 3 -334", "2021-12-31 O 4 -444", "2022-12-31 O 4 -222", "2025-05-01 H 0 600",
          "2025-12-31 O 4 -300", "2026-03-01 O 4 -100", "2026-03-01 V 0 -200"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        fill(each.group, each.movements);
        ASSERT_FALSE(card.computeDepreciation());
        EXPECT_EQ(rows(), each.plan);
        // Each of these plans ends with nothing left, whether by the last instalment or by the
        // disposal.
        EXPECT_EQ(card.rows.back()[f::zustatek], 0);
    }
}

TEST_F(Depreciation, NothingIsDepreciatedAfterTheDisposal)
{
    fill("ZX", {"2020-02-01 A 1000", "2023-06-01 V", "2025-05-01 H 600"});
    ASSERT_FALSE(card.computeDepreciation());
    // The first three rows are skipped. The asset is already written off in 2022, so the disposal
    // removes 0, and the 600 added after it stays without an instalment.
    EXPECT_EQ(rows().mid(3), QStringList({"2022-12-31 O 4 -222", "2023-06-01 V 0 0", "2025-05-01 H 0 600"}));
    EXPECT_EQ(card.head[f::vyrazeno], QDate(2023, 6, 1));
}

TEST_F(Depreciation, ANewPlanKeepsTheNotes)
{
    fill("ZX", {"2020-02-01 A 1000"});
    ASSERT_FALSE(card.computeDepreciation());
    // The note goes on the instalment of 2021, then the cost rises to 3000. The new plan is 3000 /
    // 3 = 1000, 2 x 2000 / 3 rounded up to 1334, and 666, and the note must still stand at 2021.
    card.enter(2, f::popis, "uplatněno").enter(0, f::pohyb, 3000);
    ASSERT_FALSE(card.computeDepreciation());
    EXPECT_THAT(show(card.rows, {f::pohyb, f::popis}),
                ElementsAre("3000|", "-1000|", "-1334|uplatněno", "-666|"));
}

TEST_F(Depreciation, ARefusalChangesNothing)
{
    // The plan already has an instalment and a disposal, so a refusal that came after the old rows
    // were cleared or the disposal date was set would show.
    const QStringList planned{"2020-02-01 A 1000", "2020-12-31 O -50", "2024-01-01 V -950"};
    const QString zero = "Koeficient odpisu je nulový!";
    const QString notFirst = "První položka není položka 'Pořízení'.";
    const std::tuple<QString, QStringList, QString> cases[] = {
        {"M0", planned, "Odpisová sazba 'M0' je určena pro ruční zadání výpočtů odpisů."},
        {"Z90", planned, "Odpisová sazba 'Z90' se používala do roku 1994."},
        {"", planned, "Není zadána odpisová sazba."},
        {"R99", planned, "Kód odpisové sazby je neplatný."},
        {"R0", planned, zero},
        {"RN", planned, zero},
        {"Z0", planned, zero},
        {"RX", {"2020-02-01 A 1", "2021-02-01 H -1"}, "Pořízení nebo Zhodnocení nemůže mít zápornou částku."},
        {"RX", {"2020-02-01 H 1"}, notFirst},
        {"RX", {"2020-02-01 A 1", "2020-01-31 N"}, notFirst},
        {"RX", planned + QStringList{"2025-01-01 V"}, "'Vyřazení' může být jen jednou."},
        {"RX", {"2020-03-02 A 1"}, "Datum zařazení je menší než datum pořízení."},
    };
    for (const auto& [group, movements, message] : cases) {
        fill(group, movements);
        const QStringList before = rows();
        EXPECT_TRUE(card.computeDepreciation());
        EXPECT_EQ(dialogue.last().text, message);
        EXPECT_EQ(rows(), before);
        EXPECT_FALSE(card.head[f::vyrazeno].isValid());
    }
}

TEST_F(Depreciation, SavingOrdersTheMovementsAndRecomputesTheResiduals)
{
    fill("M0", {"2022-05-01 V -700", "2020-02-01 A 1000", "2021-12-31 O -300"});
    // A row with an amount but neither date nor kind is not stored: three movements come out of
    // the save, numbered from 1 by date.
    card.rows.push_back(make(t::im_r, "pohyb=99"));
    // The date set by hand gives way to that of the disposal row, 2022-05-01.
    card.head.set(f::vyrazeno, QDate(2030, 1, 1));
    ASSERT_FALSE(card.save());
    EXPECT_THAT(list(t::im_r, {f::id, f::kod, f::zustatek}), ElementsAre("1|A|1000", "2|O|700", "3|V|0"));
    EXPECT_THAT(list(t::im_m, {f::doklad, f::cislo, f::vyrazeno}), ElementsAre("IM|1|2022-05-01"));
}

} // namespace
} // namespace zepo
