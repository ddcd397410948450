#pragma once

#include "core/currency.h"
#include "core/document_data.h"

namespace zepo {

/// What a cash, bank or internal row, or a whole entry of the cash journal, pays to another document.
struct Payment {
    /// The paying document's kind, key, date and currency. An internal row has a currency but no rate.
    const DocumentKind* kind = nullptr;
    qint64 spojeni = 0;
    QDate datum;
    Rate rate;

    QString parovano;
    /// Names the instalment when a contract is paid.
    QString variabilni;

    // Positive when they lower the balance, negative in a refund.
    Money celkem;
    Money celkemcz;
    Money rozdilkurz;

    /// In the firm's currency, at the rate of the paid document.
    Money settledcz() const { return celkemcz + rozdilkurz; }
};

using Payments = std::vector<Payment>;

/// The cash journal in tax records; else the cash desk, the bank and internal documents.
std::vector<const DocumentKind*> payingKinds(const Context& context);

/// What `paying`, a row of the document or its head, pays.
Payment paymentOf(const Context& context, const DocumentKind& kind, const Record& head, const Record& paying);

/// The payments that a document makes, in the order of its rows.
Payments paymentsOf(const Context& context, const DocumentKind& kind, const DocumentData& document);

/// The stored payments that carry a pairing key, in date order.
Payments paymentsTo(const Context& context, const QString& parovano);

/// A SELECT of every stored payment to the documents of one side, as `settle` books it in the firm's
/// currency: `parovano`, `datum`, `settledcz` (what it lowers the balance by, negative in a refund) and
/// `mena`, which is null but for an internal row, whose payment counts only for a document in its currency.
/// Sums over many documents take it where `paymentsTo` would read them one by one.
QString settledPaymentsSql(bool doubleEntry, bool receivable);

} // namespace zepo
