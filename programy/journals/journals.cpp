/*
 * Registers the forms of the journals by passing one registry to the function of each group in
 * turn.
 */
#include "programy/journals/journals.h"

#include "programy/journals/journal_forms.h"

namespace zepo {

void registerJournals(FormRegistry& registry)
{
    registerCashJournalEditors(registry);
    registerCashJournalList(registry);
    registerGeneralJournal(registry);
    registerInternalDocumentEditors(registry);
    registerInternalDocumentList(registry);
    registerInternalVatCodes(registry);
}

} // namespace zepo
