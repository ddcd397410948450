/*
 * Passes the registry on to register the editors, then the lists.
 */
#include "programy/cashbank/cashbank.h"

#include "programy/cashbank/money_forms.h"

namespace zepo {

void registerCashbank(FormRegistry& registry)
{
    registerMoneyEditors(registry);
    registerMoneyLists(registry);
}

} // namespace zepo
