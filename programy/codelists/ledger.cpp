#include "programy/codelists/ledger.h"

#include "platform/database.h"
#include "programy/framework/list_fields.h"
#include "schema/fields.h"

namespace zepo::ledger {
namespace {

Bindings bindingsOf(const Period& period)
{
    return Bindings().set("od", period.od_soucet).set("do", period.do_soucet);
}

QString times(int factor, const QString& amount)
{
    return factor == 0 ? QString("0") : factor > 0 ? amount : '-' + amount;
}

/// What the journal lines in `range` add to each account, as `opening`, `moved` and `closing` times their
/// amount count to the opening balance, the turnover and the closing balance.
QString sidesOf(const QString& range, int opening, int moved, int closing)
{
    const QString side = R"(
        SELECT %1 AS ucet, %2 AS pocatek, %3 AS md, %4 AS dal, %5 AS stav FROM denik WHERE %6)";
    const QString turnover = times(moved, "iif(modul = '_', 0, castkacz)");
    return side.arg("madati", times(opening, "castkacz"), turnover, "0", times(closing, "castkacz"), range)
           + "\n        UNION ALL"
           + side.arg("dal", times(-opening, "castkacz"), "0", turnover, times(-closing, "castkacz"), range);
}

/// The journal up to a day is the stored turnovers of the months before it and the lines of its own month
/// before it. A period's opening balance is that at its first day, its closing balance that at the day after
/// it, and its turnover the difference of the two without the year-end entries. A period that starts on 1.1.
/// starts with the opening entries of that day, and one that ends on 31.12. ends before that day's closing
/// entries.
QString sumsOfPeriod(const Period& period)
{
    const bool opening = period.od_soucet.dayOfYear() == 1 && period.od_soucet <= period.do_soucet;
    const bool closing = period.do_soucet.month() == 12 && period.do_soucet.day() == 31;
    QString sql = R"(
        SELECT ucet, sum(iif(mesic < :pred_mesic, obratmd - obratdal, 0)) AS pocatek,
               sum(iif(uzaverka OR mesic < :pred_mesic, 0, obratmd)) AS md,
               sum(iif(uzaverka OR mesic < :pred_mesic, 0, obratdal)) AS dal, sum(obratmd - obratdal) AS stav
        FROM obraty WHERE mesic < :po_mesic GROUP BY ucet
        UNION ALL)";
    sql += sidesOf("datum >= :pred_od AND datum < :pred", 1, -1, 0) + "\n        UNION ALL"
           + sidesOf("datum >= :po_od AND datum < :po", 0, 1, 1);
    if (opening)
        sql += "\n        UNION ALL" + sidesOf("datum = :od AND modul = '_'", 1, 0, 0);
    if (closing)
        sql += "\n        UNION ALL" + sidesOf("datum = :do AND modul = '_'", 0, 0, -1);
    return "SELECT ucet, sum(pocatek) AS pocatek, sum(md) AS md, sum(dal) AS dal, sum(stav) AS stav FROM ("
           + sql + ") GROUP BY ucet";
}

/// The ends of the period for `sumsOfPeriod`: its first day and the day after it, each with its month and the
/// first day of that. A period that ends before it starts has no days.
Bindings endsOf(const Period& period)
{
    const QDate after = period.do_soucet.addDays(1);
    const QDate from = std::min(period.od_soucet, after);
    const auto month = [](QDate day) { return day.toString("yyyy-MM"); };
    const auto firstOfMonth = [](QDate day) { return QDate(day.year(), day.month(), 1); };
    return bindingsOf(period)
        .set("pred", from)
        .set("pred_mesic", month(from))
        .set("pred_od", firstOfMonth(from))
        .set("po", after)
        .set("po_mesic", month(after))
        .set("po_od", firstOfMonth(after));
}

bool isOpeningEntry(const Record& line)
{
    return line[f::modul] == u"_" && line[f::datum].dayOfYear() == 1;
}

Money balanceBefore(Database& db, const QString& ucet, QDate day)
{
    return db.scalar<Money>(
        "SELECT (SELECT ifnull(sum(obratmd - obratdal), 0) FROM obraty WHERE ucet = ?1 AND mesic < ?2)"
        "     + (SELECT ifnull(sum(castkacz), 0) FROM denik WHERE madati = ?1 AND datum >= ?3 AND datum < ?4)"
        "     - (SELECT ifnull(sum(castkacz), 0) FROM denik WHERE dal = ?1 AND datum >= ?3 AND datum < ?4)",
        ucet, day.toString("yyyy-MM"), QDate(day.year(), day.month(), 1), day);
}

Records linesOf(Database& db, const QString& ucet, const Period& period)
{
    const QString select = R"(
        SELECT doklad, cislo, datum, ultimo, popis, str_madati, str_dal, zakazka, modul, spojeni,
               iif(d.madati = :ucet, castkacz, 0) AS madati, iif(d.dal = :ucet, castkacz, 0) AS dal,
               iif(d.madati = :ucet, d.dal, d.madati) AS ucet, 0 AS stav, %1, %2
        FROM denik d
        WHERE d.id IN (SELECT id FROM denik WHERE madati = :ucet AND datum BETWEEN :od AND :do UNION ALL
                       SELECT id FROM denik WHERE dal = :ucet AND datum BETWEEN :od AND :do)
        ORDER BY iif(modul = '_' AND datum > :od, date(datum, '+1 day'), datum), modul <> '_',
                 doklad COLLATE czech, cislo, d.id)";
    return db.rows(
        select.arg(udatumSql("(d.ultimo OR d.doklad = '_')", "d.datum"), lodkazySql("d.modul", "d.spojeni")),
        bindingsOf(period).set("ucet", ucet));
}

Record openingRow(Database& db, QDate day)
{
    return db
        .first(R"(SELECT '' AS doklad, 0 AS cislo, :den AS datum, 0 AS ultimo, 'Počáteční stav' AS popis,
                         '' AS str_madati, '' AS str_dal, '' AS zakazka, '' AS modul, 0 AS spojeni,
                         0 AS madati, 0 AS dal, '' AS ucet, 0 AS stav, )"
                   + udatumSql("0", ":den") + ", 0 AS lodkazy",
               Bindings().set("den", day))
        .value();
}

} // namespace

Records posnova(Database& db, const ListCondition& condition, const Period& period)
{
    const QString select = R"(
        SELECT o.*, ifnull(s.pocatek, 0) AS pocatek, ifnull(s.md, 0) AS md, ifnull(s.dal, 0) AS dal,
               ifnull(s.md, 0) - ifnull(s.dal, 0) AS obrat, ifnull(s.stav, 0) AS stav
        FROM osnova o LEFT JOIN (%1) s ON s.ucet = o.ucet
        WHERE {where})";
    return View{"posnova", select.arg(sumsOfPeriod(period)), "ucet"}.read(db, condition, endsOf(period));
}

Records pohyb(Database& db, const QString& ucet, const Period& period)
{
    Records rows = linesOf(db, ucet, period);
    Money balance = balanceBefore(db, ucet, period.od_soucet);
    if (rows.empty() || !isOpeningEntry(rows.front()) || !balance.isZero())
        rows.insert(rows.begin(), openingRow(db, period.od_soucet));
    for (Record& row : rows)
        row.set(stav, balance += row[madati] - row[dal]);
    return rows;
}

} // namespace zepo::ledger
