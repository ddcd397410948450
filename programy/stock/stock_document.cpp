/*
 * Carries what the stock documents share, from filling a new one or a copy, through the checks, to
 * dropping empty rows before it is stored. Derived classes add their rules for a row through
 * `checkRow`, which runs after the checks of the head.
 */
#include "programy/stock/stock_document.h"

#include "core/vat.h"
#include "programy/documents/document_checks.h"
#include "programy/documents/goods.h"
#include "programy/documents/series.h"

namespace zepo {
namespace {

void averagePrice(const Document& /*document*/, Record& row, const Record& card,
                  const Conversion& /*convert*/)
{
    row.set(f::kusova, card[f::prum_porizeni]).set(f::cena, card[f::prum_porizeni] * row[f::mnozstvi]);
}

} // namespace

void priceStockRow(Record& row)
{
    // A quantity of 0 at 12.50 gives 12.50, as if it were 1; 4 gives 50.00.
    row.set(f::cena, Decimal::mulDiv(quantityOrOne(row[f::mnozstvi]), row[f::kusova], 1, 2));
}

StockDocument::StockDocument(Context& context, const DocumentKind& kind) : Document(context, kind)
{
    onChange(f::doklad, [this] { describeBySeries(); });
}

void StockDocument::followGoodsAtAveragePrice()
{
    followGoods(*this, averagePrice);
}

void StockDocument::describeBySeries()
{
    // A description that is already there stays, so choosing another series later does not
    // overwrite it.
    if (head[f::text].isEmpty())
        head.set(f::text, seriesOf(*this)[f::popis]);
}

void StockDocument::prepare(OpenMode mode, qint64 key)
{
    head.set(f::datum, newDate());
    if (mode != OpenMode::Copy) {
        head.set(f::doklad, onlyOpenSeries(db(), modul()));
        describeBySeries();
        return;
    }
    const DocumentData from = source(kind, key);
    // A copy takes just series and description from the source's head and keeps the new date. Its
    // rows go in as new ones, so they no longer stand for the stored rows of the source.
    head.copy(from.head, {f::doklad, f::text});
    for (const Record& row : from.rows)
        rows.push_back(row.asNew());
}

void StockDocument::check()
{
    checkSeries(*this);
    confirmRenumbering(*this, Footer::None);
    checkPeriod(*this);
    checkGiven(*this, f::text, "Není zadán popis.");
    for (Record& row : rows)
        checkRow(row);
}

void StockDocument::checkQuantityGiven(Record& row)
{
    if (row[f::mnozstvi].isZero())
        object(inputError("Není zadáno množství.", "Nutný údaj pro funkci programu."), row, f::mnozstvi);
}

void StockDocument::complete()
{
    // A row with a text but no goods is kept.
    std::erase_if(rows, [](const Record& row) { return !hasGoods(row) && row[f::text].isEmpty(); });
    vymazprazdneradky();
}

} // namespace zepo
