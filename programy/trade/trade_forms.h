#pragma once

namespace zepo {

class FormRegistry;

void registerDeliveryNoteList(FormRegistry& registry);
void registerDeliveryNoteEditors(FormRegistry& registry);
void registerOrderLists(FormRegistry& registry);
void registerOrderEditors(FormRegistry& registry);

/// `objednavky_zbozi`: called with the supplier's number and a `Records*` attached, which it fills
/// with the goods to order when it answers true.
void registerReorderProposal(FormRegistry& registry);

} // namespace zepo
