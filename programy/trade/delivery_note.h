#pragma once

#include "programy/trade/trade_document.h"

namespace zepo {

/// The rules of a delivery note that hold in its template too.
void addDeliveryNoteRules(Document& document);

/// Goods or services handed to a customer, priced without VAT. Unless `nezbozi` is set, it issues
/// its goods from stock.
class DeliveryNote : public TradeDocument {
public:
    explicit DeliveryNote(Context& context);

protected:
    void prepare(OpenMode mode, qint64 key) override;
    void takeContent(const DocumentData& from) override;
    void check() override;
    void complete() override;

private:
    void takeInvoice(const DocumentData& invoice);
    void confirmSecondIssue();
};

} // namespace zepo
