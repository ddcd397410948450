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

/// The plus keeps SQLite off the indexes: nearly the whole journal is read, and that is quickest in its own
/// order.
QString sumsOfSide(const QString& side)
{
    return QString(R"(
        SELECT %1 AS ucet,
               sum(iif(datum < :od OR (datum = :od AND modul = '_' AND :od LIKE '%-01-01'), castkacz, 0)) AS pocatek,
               sum(iif(datum >= :od AND modul <> '_', castkacz, 0)) AS obrat,
               sum(iif(datum = :do AND modul = '_' AND :do LIKE '%-12-31', 0, castkacz)) AS stav
        FROM denik WHERE +datum <= :do GROUP BY +%1)")
        .arg(side);
}

bool isOpeningEntry(const Record& line)
{
    return line[f::modul] == u"_" && line[f::datum].dayOfYear() == 1;
}

Money balanceBefore(Database& db, const QString& ucet, QDate day)
{
    return db.scalar<Money>(
        "SELECT (SELECT ifnull(sum(castkacz), 0) FROM denik WHERE madati = ?1 AND datum < ?2)"
        "     - (SELECT ifnull(sum(castkacz), 0) FROM denik WHERE dal = ?1 AND datum < ?2)",
        ucet, day);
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
        SELECT o.*, ifnull(m.pocatek, 0) - ifnull(d.pocatek, 0) AS pocatek,
               ifnull(m.obrat, 0) AS md, ifnull(d.obrat, 0) AS dal, ifnull(m.obrat, 0) - ifnull(d.obrat, 0) AS obrat,
               ifnull(m.stav, 0) - ifnull(d.stav, 0) AS stav
        FROM osnova o LEFT JOIN (%1) m ON m.ucet = o.ucet LEFT JOIN (%2) d ON d.ucet = o.ucet
        WHERE {where})";
    return View{"posnova", select.arg(sumsOfSide("madati"), sumsOfSide("dal")), "ucet"}.read(
        db, condition, bindingsOf(period));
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
