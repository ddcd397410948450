/*
 * Keeps the prices of a document's rows in step while they are edited, and checks each row's
 * stock, location and quantity.
 */
#include "programy/stock/receipt_or_issue.h"

#include "core/vat.h"
#include "programy/documents/goods.h"

namespace zepo {

ReceiptOrIssue::ReceiptOrIssue(Context& context) : StockDocument(context, kinds::zbpol)
{
    followGoodsAtAveragePrice();
    guardLocationCell(*this);
    onRowChange(f::mnozstvi, priceStockRow);
    onRowChange(f::kusova, priceStockRow);
    // A changed total sets the unit price: 100 for 4 pieces gives 25.
    onRowChange(f::cena,
                [](Record& row) { row.set(f::kusova, row[f::cena] / quantityOrOne(row[f::mnozstvi])); });
}

void ReceiptOrIssue::checkRow(Record& row)
{
    // The sign is turned because issues are negative: -3 asks for 3 pieces.
    checkGoodsInStock(*this, row, row[f::lokace], -row[f::mnozstvi]);
    checkLocation(*this, row);
    if (hasGoods(row))
        checkQuantityGiven(row);
    else
        row.set(f::mnozstvi, 0).set(f::kusova, 0).set(f::cena, 0);
}

} // namespace zepo
