#pragma once

#include "programy/documents/document.h"

namespace zepo {

/// What receipts and issues, stock takings and transfers share: a head of series, date and description,
/// and rows of goods at purchase prices.
class StockDocument : public Document {
protected:
    StockDocument(Context& context, const DocumentKind& kind);

    /// An empty document of today, or a copy with the prices of its source.
    void prepare(OpenMode mode, qint64 key) override;
    virtual void checkRow(Record& row) = 0;

    /// Chosen goods give the row their name and average purchase price.
    void followGoodsAtAveragePrice();
    void checkQuantityGiven(Record& row);

private:
    void check() override;
    void complete() override;
    void describeBySeries();
};

/// Sets the row's `cena` to quantity × unit price in hellers. A quantity of 0 counts as 1.
void priceStockRow(Record& row);

} // namespace zepo
