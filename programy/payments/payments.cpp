#include "programy/payments/payments.h"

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
}

} // namespace zepo
