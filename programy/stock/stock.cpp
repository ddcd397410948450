/*
 * Registers the stock forms by passing one registry to the register function of each group in
 * turn.
 */
#include "programy/stock/stock.h"

#include "programy/stock/stock_forms.h"

namespace zepo {

void registerStock(FormRegistry& registry)
{
    registerStockCodeLists(registry);
    registerStockDocumentEditors(registry);
    registerStockDocumentLists(registry);
    registerZbozi(registry);
    registerZboziDenik(registry);
    registerZboziEdit(registry);
}

} // namespace zepo
