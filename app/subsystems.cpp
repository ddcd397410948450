/*
 * Gathers the registration of all subsystems' forms behind one call, so that the rest of the
 * program need not know their headers; a new subsystem is added here. `Application` calls it
 * before it registers its own procedures and before it builds the main window from the same
 * registry.
 */
#include "app/subsystems.h"

#include "programy/addressbook/addressbook.h"
#include "programy/assets/assets.h"
#include "programy/assets/trips.h"
#include "programy/cashbank/cashbank.h"
#include "programy/closings/closings.h"
#include "programy/codelists/codelists.h"
#include "programy/documents/sablony.h"
#include "programy/firms/firms.h"
#include "programy/invoices/invoices.h"
#include "programy/journals/journals.h"
#include "programy/payments/payments.h"
#include "programy/stock/stock.h"
#include "programy/trade/trade.h"
#include "report/report.h"

namespace zepo {

void registerSubsystems(FormRegistry& registry)
{
    registerAddressbook(registry);
    registerAssets(registry);
    registerInvoices(registry);
    registerCashbank(registry);
    registerJournals(registry);
    registerTrips(registry);
    registerPayments(registry);
    registerReport(registry);
    registerTrade(registry);
    registerTemplateChooser(registry);
    registerClosings(registry);
    registerFirms(registry);
    registerCodelists(registry);
    registerStock(registry);
}

} // namespace zepo
