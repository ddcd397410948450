#include "programy/invoices/invoices.h"

#include "programy/invoices/invoice_editors.h"

namespace zepo {

void registerInvoices(FormRegistry& registry)
{
    registerIssuedInvoiceEditors(registry);
    registerReceivedInvoiceEditors(registry);
}

} // namespace zepo
