#pragma once

#include "programy/invoices/invoice.h"

namespace zepo {

/// The rules of an issued invoice that hold in its template too.
void addIssuedInvoiceRules(Document& document);

/// An invoice, credit note, debit note or advance invoice to a customer.
class IssuedInvoice : public Invoice {
public:
    explicit IssuedInvoice(Context& context);

protected:
    void takeSource(OpenMode mode, qint64 key) override;
    void check() override;
    void complete() override;

private:
    void takeTemplate(const DocumentData& from);
    void takeCopy(const DocumentData& from);
    void takeDeliveryNote(const DocumentData& note);
    void takeOrder(const DocumentData& order);
    void proposeDueDate();
    /// The customer's own days to pay, else the firm's.
    int dueDays() const;

    void checkTaxDate();
    void checkCashRounding();
    void confirmSecondIssue();
    void checkRow(Record& row);
};

} // namespace zepo
