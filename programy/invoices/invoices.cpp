/*
 * Passes the registry on to the lists and editors of issued and received invoices, so one call
 * registers them all.
 */
#include "programy/invoices/invoices.h"

#include "programy/invoices/invoice_editors.h"
#include "programy/invoices/invoice_list.h"

namespace zepo {

void registerInvoices(FormRegistry& registry)
{
    registerIssuedInvoiceList(registry);
    registerIssuedInvoiceEditors(registry);
    registerReceivedInvoiceList(registry);
    registerReceivedInvoiceEditors(registry);
}

} // namespace zepo
