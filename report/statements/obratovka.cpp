/*
 * Answers sums of balances by account prefix from one reading of the journal. The constructor's
 * query leaves a row for each account, cost centre and job; `nactiucty` finds the rows of a
 * prefix, `passes` filters them and `amountOf` picks the amount. Later changes to the journal do
 * not show in an existing object.
 */
#include "report/statements/obratovka.h"

#include "core/chart.h"
#include "platform/date.h"
#include "report/statements/statement.h"
#include "schema/fields.h"

namespace zepo {
namespace {

constexpr Field<Money> poc_madati{"poc_madati"};
constexpr Field<Money> poc_dal{"poc_dal"};
constexpr Field<Money> madati{"madati"};
constexpr Field<Money> dal{"dal"};

constexpr Money smallestSum = -9'999'999'999.99_d;
constexpr Money largestSum = 99'999'999'999.99_d;

// An entry with `modul` '_' is opening on :leden even when :od is the same day, and counts as
// neither opening nor turnover if it falls later, from :od on. The left join keeps accounts that
// the chart lacks.
const char* const turnoverQuery = R"(
    WITH lines AS MATERIALIZED (
        SELECT madati, dal, str_madati, str_dal, zakazka,
               iif(datum < :od OR (modul = '_' AND datum = :leden), castkacz, 0) AS opening,
               iif(datum >= :od AND modul <> '_', castkacz, 0) AS turnover
        FROM denik WHERE datum BETWEEN :leden AND :do),
    sides (ucet, stredisko, zakazka, poc_madati, poc_dal, madati, dal) AS (
        SELECT madati, str_madati, zakazka, sum(opening), 0, sum(turnover), 0 FROM lines GROUP BY 1, 2, 3
        UNION ALL
        SELECT dal, str_dal, zakazka, 0, sum(opening), 0, sum(turnover) FROM lines GROUP BY 1, 2, 3)
    SELECT s.ucet, s.stredisko, s.zakazka, o.opravkovy, o.danovy, o.cinnost,
           sum(s.poc_madati) AS poc_madati, sum(s.poc_dal) AS poc_dal, sum(s.madati) AS madati, sum(s.dal) AS dal
    FROM sides s LEFT JOIN osnova o ON o.ucet = s.ucet
    WHERE s.ucet <> '' GROUP BY 1, 2, 3 ORDER BY 1)";

/// The kinds are opening, turnover and closing, each as the difference, the debit and the credit side.
Money amountOf(const Record& turnover, qint64 kind)
{
    // Kind 7 is the closing debit: 7 / 3 = 2 lets in both opening and turnover, and 7 % 3 = 1
    // picks the debit.
    const auto side = [&](const Field<Money>& opening, const Field<Money>& moved) {
        return (kind / 3 != 1 ? turnover[opening] : 0) + (kind / 3 != 0 ? turnover[moved] : 0);
    };
    const Money debit = side(poc_madati, madati);
    const Money credit = side(poc_dal, dal);
    return kind % 3 == 0 ? debit - credit : kind % 3 == 1 ? debit : credit;
}

bool equals(const QString& filter, const QString& value)
{
    return filter.isEmpty() || filter == value;
}

/// A blank flag of the chart means "N".
bool flagIs(const QString& filter, const QString& flag)
{
    return equals(filter, flag.isEmpty() ? "N" : flag);
}

} // namespace

Obratovka::Obratovka(Database& db, QDate from, QDate to)
    : m_turnovers(db.rows(
        turnoverQuery, Bindings().set("leden", firstDayOfYear(from.year())).set("od", from).set("do", to))),
      m_nonProfit(isNonProfit(db))
{}

Money Obratovka::nactiucty(const QString& prefix, const Record& column) const
{
    Money total;
    // The binary search relies on the query's ORDER BY. For "50" it stops at the first account not
    // below "50", and the loop ends at the first that does not begin with it. An empty prefix
    // takes in all accounts.
    auto turnover =
        std::ranges::partition_point(m_turnovers, [&](const Record& row) { return row[f::ucet] < prefix; });
    for (; turnover != m_turnovers.end() && (*turnover)[f::ucet].startsWith(prefix); ++turnover) {
        if (passes(*turnover, column))
            total += amountOf(*turnover, column[f::typ_cislo]);
    }
    // Rounded first, so that the bounds apply to the very value returned.
    total = total.rounded(2);
    if (total < smallestSum || total > largestSum)
        throw ArithmeticError("Součet účtů " + prefix + " je příliš velký.");
    return total;
}

bool Obratovka::passes(const Record& turnover, const Record& column) const
{
    return (m_nonProfit ? flagIs(column[f::cinnost], turnover[f::cinnost])
                        : flagIs(column[f::opravkovy_filtr], turnover[f::opravkovy] ? "A" : ""))
           && flagIs(column[f::danovy], turnover[f::danovy])
           && equals(column[f::stredisko], turnover[f::stredisko])
           && equals(column[f::zakazka], turnover[f::zakazka]);
}

} // namespace zepo
