/*
 * Declares the functions that register the forms of the journals, one for each group of forms;
 * registerJournals calls them all.
 */
#pragma once

#include "programy/framework/form_registry.h"

namespace zepo {

void registerCashJournalEditors(FormRegistry& registry);
void registerCashJournalList(FormRegistry& registry);
void registerGeneralJournal(FormRegistry& registry);
void registerInternalDocumentEditors(FormRegistry& registry);
void registerInternalDocumentList(FormRegistry& registry);
void registerInternalVatCodes(FormRegistry& registry);

} // namespace zepo
