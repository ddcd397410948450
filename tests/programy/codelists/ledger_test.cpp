#include "programy/codelists/ledger.h"
#include "tests/support/books.h"
#include "tools/sample/sample_firms.h"

namespace zepo {
namespace {

using namespace ledger;

/// The cash account earns 100 and 20 in 2025 and is closed on 31.12. (the 20 is a line of that same day). It
/// is opened again on 1.1.2026, pays 10 that day, and then moves in January, February and March; on 14.2. a
/// transfer within it stands on both sides.
void keepBooks(const TestFirm& firm)
{
    for (const char* line : {
             "datum=2025-03-10|madati=211010|dal=602010|castkacz=100|modul=P",
             "datum=2025-12-31|madati=211010|dal=602010|castkacz=20|modul=P",
             "datum=2025-12-31|madati=702010|dal=211010|castkacz=120|modul=_",
             "datum=2026-01-01|madati=211010|dal=701010|castkacz=120|modul=_",
             "datum=2026-01-01|madati=501010|dal=211010|castkacz=10|modul=P",
             "datum=2026-01-15|madati=211010|dal=602010|castkacz=40|modul=P",
             "datum=2026-01-31|madati=501010|dal=211010|castkacz=5|modul=P",
             "datum=2026-02-01|madati=211010|dal=602010|castkacz=7|modul=P",
             "datum=2026-02-14|madati=501010|dal=211010|castkacz=3|modul=P",
             "datum=2026-02-14|madati=211010|dal=211010|castkacz=2|modul=I",
             "datum=2026-03-31|madati=211010|dal=602010|castkacz=1|modul=P",
         })
        firm.db().insert(make(t::denik, line));
}

Record accountIn(const Records& accounts, const QString& ucet)
{
    const auto found =
        std::ranges::find(accounts, ucet, [](const Record& account) { return account[f::ucet]; });
    return found == accounts.end() ? Record() : *found;
}

/// The sums straight from the journal, one side at a time: what the stored turnovers must add up to.
Records plainSums(Database& db, const Period& period)
{
    const QString side = R"(
        SELECT %1 AS ucet,
               sum(iif(datum < :od OR (datum = :od AND modul = '_' AND :od LIKE '%-01-01'), castkacz, 0)) AS pocatek,
               sum(iif(datum >= :od AND modul <> '_', castkacz, 0)) AS obrat,
               sum(iif(datum = :do AND modul = '_' AND :do LIKE '%-12-31', 0, castkacz)) AS stav
        FROM denik WHERE datum <= :do GROUP BY %1)";
    return db.rows(QString(R"(
        SELECT o.ucet, ifnull(m.pocatek, 0) - ifnull(d.pocatek, 0) AS pocatek, ifnull(m.obrat, 0) AS md,
               ifnull(d.obrat, 0) AS dal, ifnull(m.obrat, 0) - ifnull(d.obrat, 0) AS obrat,
               ifnull(m.stav, 0) - ifnull(d.stav, 0) AS stav
        FROM osnova o LEFT JOIN (%1) m ON m.ucet = o.ucet LEFT JOIN (%2) d ON d.ucet = o.ucet ORDER BY o.ucet)")
                       .arg(side.arg("madati"), side.arg("dal")),
                   Bindings().set("od", period.od_soucet).set("do", period.do_soucet));
}

TEST(Ledger, TheBalancesOfAnyPeriodAreThoseOfTheJournal)
{
    struct Case {
        const char* what;
        Period period;
        /// pocatek|md|dal|obrat|stav of the cash account, and its balance after the last movement of the
        /// period.
        const char* amounts;
        const char* afterMovements;
    };
    const Case cases[] = {
        {"a year opened on 1.1.", {{2026, 1, 1}, {2026, 12, 31}}, "120|50|20|30|150", "150"},
        {"a year closed on 31.12.", {{2025, 1, 1}, {2025, 12, 31}}, "0|120|0|120|120", "0"},
        {"January", {{2026, 1, 1}, {2026, 1, 31}}, "120|40|15|25|145", "145"},
        {"February", {{2026, 2, 1}, {2026, 2, 28}}, "145|9|5|4|149", "149"},
        {"mid-month to mid-month", {{2026, 1, 15}, {2026, 2, 14}}, "110|49|10|39|149", "149"},
        {"mid-month to a month's end", {{2026, 1, 16}, {2026, 3, 31}}, "150|10|10|0|150", "150"},
        {"a single day", {{2026, 2, 14}, {2026, 2, 14}}, "152|2|5|-3|149", "149"},
        {"1.1. alone", {{2026, 1, 1}, {2026, 1, 1}}, "120|0|10|-10|110", "110"},
        {"31.12. alone", {{2025, 12, 31}, {2025, 12, 31}}, "100|20|0|20|120", "0"},
        {"December to the closing", {{2025, 12, 1}, {2025, 12, 31}}, "100|20|0|20|120", "0"},
        {"December before the closing", {{2025, 12, 1}, {2025, 12, 30}}, "100|0|0|0|100", "100"},
        {"across the year-end", {{2025, 6, 1}, {2026, 1, 31}}, "100|60|15|45|145", "145"},
        {"two years to 31.12.", {{2025, 3, 1}, {2026, 12, 31}}, "0|170|20|150|150", "150"},
        {"all time", {}, "0|170|20|150|150", "150"},
        {"before any line", {{2020, 1, 1}, {2025, 3, 9}}, "0|0|0|0|0", "0"},
    };
    TestFirm firm;
    keepBooks(firm);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Records accounts = posnova(firm.db(), {}, c.period);
        EXPECT_EQ(show(accountIn(accounts, "211010"), {pocatek, md, dal, obrat, stav}), c.amounts);
        EXPECT_EQ(show(pohyb(firm.db(), "211010", c.period).back(), {stav}), c.afterMovements);
        EXPECT_EQ(show(accounts, {f::ucet, pocatek, md, dal, obrat, stav}),
                  show(plainSums(firm.db(), c.period), {f::ucet, pocatek, md, dal, obrat, stav}));
    }
}

/// The balance of an account after every journal line up to `day`, year-end entries included.
Money plainBalance(Database& db, const QString& ucet, QDate day)
{
    return db.scalar<Money>(
        "SELECT ifnull(sum(iif(madati = ?1, castkacz, 0) - iif(dal = ?1, castkacz, 0)), 0)"
        " FROM denik WHERE datum <= ?2",
        ucet, day);
}

/// Every pair of a first and a last day around the ends of months and years, over a sample year with its
/// closing, the opening of the next year, lines on the first and last days, the end of a leap February and a
/// line without a date. A pair may also end before it starts, which the filter never gives but a caller may.
TEST(Ledger, AgreesWithThePlainSumForEveryKindOfPeriod)
{
    TestFirm firm;
    fillSample(firm.context, 60);
    keepBooks(firm);
    for (const char* line : {"datum=2026-12-31|madati=702010|dal=211010|castkacz=77|modul=_",
                             "datum=2026-12-31|madati=211010|dal=602010|castkacz=3|modul=P",
                             "datum=2027-01-01|madati=211010|dal=701010|castkacz=77|modul=_",
                             "datum=2028-02-29|madati=211010|dal=602010|castkacz=11|modul=P",
                             "datum=2028-03-01|madati=501010|dal=211010|castkacz=4|modul=P",
                             "madati=211010|dal=602010|castkacz=13|modul=I"})
        firm.db().insert(make(t::denik, line));
    ASSERT_GT(firm.count(t::denik, "datum BETWEEN '2026-04-01' AND '2026-11-30'"), 20);

    const std::vector<QDate> days{{2025, 12, 31}, {2026, 1, 1},   {2026, 1, 2},  {2026, 4, 30},
                                  {2026, 5, 1},   {2026, 5, 17},  {2026, 6, 30}, {2026, 11, 1},
                                  {2026, 12, 30}, {2026, 12, 31}, {2027, 1, 1},  {2027, 1, 31},
                                  {2028, 2, 1},   {2028, 2, 28},  {2028, 2, 29}, {2028, 3, 1}};
    const QStringList accounts{"211010", "311010", "321010", "602010"};
    for (const QString& ucet : accounts)
        ASSERT_GT(firm.count(t::denik, QString("madati = '%1' OR dal = '%1'").arg(ucet)), 3);
    for (const QDate from : days) {
        for (const QDate to : days) {
            const Period period{from, to};
            SCOPED_TRACE(from.toString(Qt::ISODate).toStdString() + ".."
                         + to.toString(Qt::ISODate).toStdString());
            EXPECT_EQ(show(posnova(firm.db(), {}, period), {f::ucet, pocatek, md, dal, obrat, stav}),
                      show(plainSums(firm.db(), period), {f::ucet, pocatek, md, dal, obrat, stav}));
            // The running balance starts from the balance before the first day.
            for (const QString& ucet : accounts)
                EXPECT_EQ(pohyb(firm.db(), ucet, period).back()[stav],
                          plainBalance(firm.db(), ucet, std::max(to, from.addDays(-1))))
                    << ucet.toStdString();
        }
    }
}

} // namespace
} // namespace zepo
