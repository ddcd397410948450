#pragma once

#include "programy/stock/stock_document.h"

namespace zepo {

/// Goods taken into stock by rows with a positive quantity, and out of it by rows with a negative one.
class ReceiptOrIssue : public StockDocument {
public:
    explicit ReceiptOrIssue(Context& context);

private:
    void checkRow(Record& row) override;
};

} // namespace zepo
