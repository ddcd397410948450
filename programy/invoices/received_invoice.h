#pragma once

#include "programy/invoices/invoice.h"

namespace zepo {

/// The rules of a received invoice that hold in its template too.
void addReceivedInvoiceRules(Document& document);

/// An invoice, credit note, debit note or advance invoice from a supplier.
class ReceivedInvoice : public Invoice {
public:
    explicit ReceivedInvoice(Context& context);

protected:
    void takeSource(OpenMode mode, qint64 key) override;
    void check() override;

private:
    void takeTemplate(const DocumentData& from);
    void takeCopy(const DocumentData& from);
    void takeOrder(const DocumentData& order);

    void checkRow(Record& row);
};

} // namespace zepo
