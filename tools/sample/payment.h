#pragma once

#include "tools/sample/sample.h"

namespace zepo {

/// Money that comes in or goes out through the bank or the cash desk.
struct Remittance {
    QDate date;
    /// "B" through the bank, "P" in cash; in tax records also "I", internally.
    QChar module;
    bool received = false;
    QString text;
    Money amount;
    qint64 rate = 0;
    /// Where it goes in double-entry books and in tax records.
    QString account;
    QString category;
    QString parovano = {};
    QString variabilni = {};
    /// Till receipts come to whole crowns, so their VAT is part of the amount.
    Given given = Given::Zaklad;
};

/// Stores the payment as double-entry books take it, a bank or cash document, or as tax records do, an
/// entry of the cash journal.
void addPayment(const Sample& sample, const Remittance& payment);

} // namespace zepo
