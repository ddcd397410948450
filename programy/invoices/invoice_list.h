#pragma once

#include "programy/documents/document_list.h"

namespace zepo {

class FormRegistry;

/// What the lists of issued and received invoices have in common: the colours, "Statistika" and "Úhrada".
class InvoiceList : public DocumentList {
protected:
    struct Texts {
        /// The heading of the sums over all series.
        QString totals;
        QString summing;
        /// The filter row of the date.
        QString periodRow;
    };

    InvoiceList(const Opening& opening, const DocumentListDescription& description, const Texts& texts);
};

View invoiceView(const DocumentKind& kind);
/// "Typ": an invoice, a credit or debit note, or an advance invoice.
GridColumn invoiceKindColumn();

void registerIssuedInvoiceList(FormRegistry& registry);
void registerReceivedInvoiceList(FormRegistry& registry);

} // namespace zepo
