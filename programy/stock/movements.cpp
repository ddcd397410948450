/*
 * Supplies the query for stock movements and the grid columns that show them, so that different
 * lists present a movement alike.
 */
#include "programy/stock/movements.h"

#include "platform/shipped.h"
#include "programy/framework/list_fields.h"
#include "schema/fields.h"

namespace zepo {
namespace {

// Builds a CASE expression from the shipped list of kinds, one WHEN for each. Apostrophes in a
// description are doubled to stay inside the SQL literal, and a kind not in the list gets an empty
// name. The list needs at least one kind, as CASE without WHEN is not valid SQL.
QString kindNameSql()
{
    QString cases;
    for (const Record& kind : shippedTable("typ_zbpolozek", {f::typ, f::popis}))
        cases += QString(" WHEN '%1' THEN '%2'").arg(kind[f::typ], kind[f::popis].replace("'", "''"));
    return "CASE p.typ" + cases + " ELSE '' END AS popis";
}

} // namespace

View pzb_polozky()
{
    // Being static, the parts are put together at the first call and reused afterwards.
    static const QStringList items{"p.*", kindNameSql(), udatumSql("p.ultimo", "p.datum"),
                                   lodkazySql("p.modul", "p.spojeni")};
    return {"pzb_polozky", "SELECT " + items.join(", ") + " FROM zbozi_polozky p WHERE {where}",
            "datum, ultimo, doklad, cislo"};
}

// The columns are taken by value and extended, so the caller's own list stays as it was unless
// moved in.
GridColumns withMovementColumns(GridColumns leading, const QString& textTip)
{
    leading.insert(leading.end(),
                   {
                       col(f::zbozi, "Zboží", 12).tip("Číslo zboží"),
                       col(f::lokace, "Sklad", 5).tip("Skladová lokace"),
                       col(f::text, "Text", 24).tip(textTip).stretch(),
                       col(f::mnozstvi, "Množství", 10).tip("Množství jednotek").picture("99 999.99"),
                       col(f::kusova, "Kusová cena", 13).tip("Cena za jednotku").picture("999 999 999.9999"),
                       col(f::cena, "Cena celkem", 13).tip("Cena za množství"),
                   });
    return leading;
}

GridColumn movementDateColumn()
{
    return col(f::udatum, "Datum", 11).tip("Datum dokladu").sorted();
}

GridColumn movementSeriesColumn()
{
    return col(f::doklad, "Dokl", 4).tip("Číselná řada (druh dokladu)");
}

GridColumn movementNumberColumn()
{
    return col(f::cislo, "Číslo", 9).tip("Číslo dokladu").picture("999 99999");
}

} // namespace zepo
