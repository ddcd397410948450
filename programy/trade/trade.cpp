/*
 * Registers the lists, the editors and the reorder proposal of trade with the form registry in one
 * call.
 */
#include "programy/trade/trade.h"

#include "programy/trade/trade_forms.h"

namespace zepo {

void registerTrade(FormRegistry& registry)
{
    registerDeliveryNoteList(registry);
    registerDeliveryNoteEditors(registry);
    registerOrderLists(registry);
    registerOrderEditors(registry);
    registerReorderProposal(registry);
}

} // namespace zepo
