#pragma once

#include "core/context.h"
#include "core/document_data.h"

// The general journal `denik` of double-entry books. Its lines are derived from the documents.

namespace zepo {

/// The kinds that have journal lines, in the order in which a rebuild posts them.
std::vector<const DocumentKind*> postedKinds();

/// The lines that saving the document would give, in their order. Writes nothing, so the document
/// may be unsaved and unfinished. Tax records have no lines.
Records journalLines(const Context& context, const DocumentKind& kind, const DocumentData& document);

/// Writes those lines, and adds their missing accounts to the chart.
void writeJournalLines(const Context& context, const DocumentKind& kind, const DocumentData& document);

/// Keys repeat between kinds, so a document's lines are those with its key and its letter.
void deleteJournalLines(Database& db, const DocumentKind& kind, const Record& head);

} // namespace zepo
