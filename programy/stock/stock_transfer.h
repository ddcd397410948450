#pragma once

#include "programy/stock/stock_document.h"

namespace zepo {

/// Goods moved from one location to another at their average purchase price.
class StockTransfer : public StockDocument {
public:
    explicit StockTransfer(Context& context);

private:
    void checkRow(Record& row) override;
    void takeOnlyLocation(Record& row) const;
};

} // namespace zepo
