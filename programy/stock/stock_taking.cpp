/*
 * Fills a stock taking with what the books hold on its day and turns each count into a difference
 * in quantity and price. Rows come from one of two queries, for the whole scope or for single
 * goods added by hand, and both pass through `uncountedRow`. From then on a change of the count or
 * the price works out the row again.
 */
#include "programy/stock/stock_taking.h"

#include "programy/documents/goods.h"

namespace zepo {
namespace {

Records bookStock(Database& db, const StockTakingScope& scope)
{
    // An empty location or group makes its `IN` condition true for all rows. Goods with movements
    // of +5 and -5 sum to 0 and show only with `nulove`; goods without any movement never show,
    // because of the join. The values are bound in the order of the question marks, so `uzavreno`
    // comes before `nulove`.
    return db.rows(R"(
        SELECT z.cislo AS zbozi, p.lokace, z.nazev, z.prum_porizeni, sum(p.mnozstvi) AS evidence
        FROM zbozi_polozky p JOIN zbozi z ON z.cislo = p.zbozi
        WHERE p.datum <= ? AND ? IN ('', p.lokace) AND ? IN ('', z.skupina) AND (? OR NOT z.uzavreno)
        GROUP BY z.cislo, p.lokace HAVING ? OR evidence <> 0
        ORDER BY z.cislo COLLATE czech, p.lokace COLLATE czech)",
                   scope.datum, scope.lokace, scope.skupina, scope.uzavreno, scope.nulove);
}

Records bookStock(Database& db, const QString& zbozi, const QString& lokace, QDate datum)
{
    // The sum is a subquery so that the card yields a row even when nothing has moved at this
    // location; a join would yield none. In SQLite the `+` keeps an index on `lokace` from being
    // used for that condition.
    return db.rows(R"(
        SELECT cislo AS zbozi, ?2 AS lokace, nazev, prum_porizeni,
               (SELECT sum(mnozstvi) FROM zbozi_polozky WHERE zbozi = ?1 AND +lokace = ?2 AND datum <= ?3) AS evidence
        FROM zbozi WHERE cislo = ?1)",
                   zbozi, lokace, datum);
}

// The count starts equal to the book quantity, so a row that nobody touches stands for no
// difference.
Record uncountedRow(const Record& stock)
{
    return Record(t::zbinv_r)
        .copy(stock, {f::zbozi, f::lokace, f::evidence})
        .set(f::text, stock[f::nazev])
        .set(f::skutecnost, stock[f::evidence])
        .set(f::kusova, stock[f::prum_porizeni]);
}

void workOutDifference(Record& row)
{
    // With 10 in the books, 8 counted and a price of 12.50, the difference is -2 and `cena` is
    // -25.00; a surplus is positive.
    const Decimal difference = row[f::skutecnost] - row[f::evidence];
    row.set(f::mnozstvi, difference).set(f::cena, Decimal::mulDiv(difference, row[f::kusova], 1, 2));
}

} // namespace

std::optional<Message> stockTakingDateError(const Context& context, QDate datum)
{
    if (datum.year() != context.obdobirok)
        return inputError("Datum inventury není v aktuálním účetním období.",
                          "Zvolte datum z aktuálního účetního období.");
    // Later stock takings have already read their book quantities, which an earlier one would
    // shift. Another on the same day passes.
    if (context.db().exists("SELECT 1 FROM zbinv_m WHERE datum > ?", datum))
        return inputError(
            "Datum inventury je nižší než poslední inventura.",
            "Pokud chcete udělat inventuru zpětně, musíte všechny následující inventury smazat.");
    return std::nullopt;
}

StockTaking::StockTaking(Context& context, StockTakingScope scope)
    : StockDocument(context, kinds::zbinv), m_scope(std::move(scope))
{
    onRowChange(f::skutecnost, workOutDifference);
    onRowChange(f::kusova, workOutDifference);
}

void StockTaking::prepare(OpenMode /*mode*/, qint64 /*key*/)
{
    StockDocument::prepare(OpenMode::New, 0);
    // The base has just set today's date, so the day of the scope must follow it.
    head.set(f::datum, m_scope.datum);
    std::ranges::transform(bookStock(db(), m_scope), std::back_inserter(rows), uncountedRow);
}

int StockTaking::addGoods(const QString& zbozi, const QString& lokace)
{
    for (const Record& stock : bookStock(db(), zbozi, lokace, date())) {
        // Blank rows go first, so they do not stay between the real ones.
        std::erase_if(rows, isBlankRow);
        rows.push_back(uncountedRow(stock));
    }
    return int(rows.size()) - 1;
}

void StockTaking::checkRow(Record& row)
{
    checkGoods(*this, row);
    checkLocation(*this, row);
}

} // namespace zepo
