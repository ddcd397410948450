/*
 * Enters the forms for payments, debts and contracts in the form registry with one call, passing
 * the same registry to each group's own function; a form left out here is not registered by it.
 */
#include "programy/payments/payments.h"

#include "programy/payments/banking_forms.h"
#include "programy/payments/debt_forms.h"
#include "programy/payments/parovani.h"

namespace zepo {

void registerPayments(FormRegistry& registry)
{
    registerDebtLists(registry);
    registerDebtEditors(registry);
    registerContractList(registry);
    registerContractEditor(registry);
    registerParovani(registry);
    registerImportVypisy(registry);
    registerPrikaz(registry);
    registerPrikazHromadny(registry);
    registerPrikazExport(registry);
    registerPlatebniKalendar(registry);
    registerSalda(registry);
}

} // namespace zepo
