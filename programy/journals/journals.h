/*
 * Offers the single call that registers all forms of the journals.
 */
#pragma once

namespace zepo {

class FormRegistry;

void registerJournals(FormRegistry& registry);

} // namespace zepo
