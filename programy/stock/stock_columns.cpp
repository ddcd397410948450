/*
 * Defines once the columns that the lists and editors of stock documents share, so that captions,
 * widths, tips and pick lists agree in both. Each call returns a fresh column, which a caller may
 * adapt by chaining `readOnly()` or another tip.
 */
#include "programy/stock/stock_columns.h"

#include "programy/framework/lookups.h"

namespace zepo {

GridColumn StockColumns::zbozi()
{
    return col(f::zbozi, "Zboží", 12).tip("Číslo zboží").pick(lookups::zbozi);
}

GridColumn StockColumns::lokace()
{
    return col(f::lokace, "Sklad", 6).tip("Skladová lokace").pick(lookups::lokace);
}

GridColumn StockColumns::zlokace()
{
    return col(f::zlokace, "Ze skladu", 9).tip("Výdej ze skladové lokace").pick(lookups::lokace);
}

GridColumn StockColumns::dolokace()
{
    return col(f::dolokace, "Do skladu", 9).tip("Příjem do skladové lokace").pick(lookups::lokace);
}

GridColumn StockColumns::rowText()
{
    return col(f::text, "Text", 24).tip("Popis účetního případu").stretch();
}

// A stock taking shows three of these side by side, hence the field and caption as parameters.
GridColumn StockColumns::quantity(const Field<Decimal>& field, const QString& caption, const QString& tip)
{
    return col(field, caption, 10).tip(tip).picture("99 999.99");
}

GridColumn StockColumns::averagePrice() const
{
    return kusova().tip("Průměrná pořizovací cena za jednotku");
}

GridColumn StockColumns::cena()
{
    return col(f::cena, "Cena celkem", 12).tip("Cena za množství").picture("999 999 999.99");
}

} // namespace zepo
