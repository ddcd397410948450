#pragma once

#include "programy/trade/trade_document.h"

// Orders are priced with VAT, but post nothing and move no stock.

namespace zepo {

/// The rules of both kinds of order that hold in their templates too.
void addOrderRules(Document& document);

/// What orders received and orders sent have in common.
class Order : public TradeDocument {
protected:
    Order(Context& context, const DocumentKind& kind);

    void takeContent(const DocumentData& from) override;
};

/// An order from a customer.
class OrderReceived : public Order {
public:
    explicit OrderReceived(Context& context) : Order(context, kinds::nabidka) {}

protected:
    void check() override;
};

/// An order to a supplier.
class OrderSent : public Order {
public:
    explicit OrderSent(Context& context);

    /// Adds a row for each line of the proposal that has something to order; see reorder.h.
    void takeProposal(const Records& priobjednej);

protected:
    void check() override;
};

} // namespace zepo
