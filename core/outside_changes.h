#pragma once

#include "core/document_data.h"

#include <optional>

namespace zepo {

/// Takes into an edited document what the rest of the program has written into the stored one since
/// it was read: a payment order's mark, the new number of a paid document or of a delivery note.
/// A value that the edit changed stays, and so does a record that somebody else has edited as well.
void keepOutsideChanges(DocumentData& edited, const DocumentData& stored);

/// Whether somebody has saved or deleted the document since `read` was read from the books, so that a
/// save would undo it. What the rest of the program writes into a stored document does not count.
bool isChangedSince(const DocumentData& read, const std::optional<DocumentData>& now);

} // namespace zepo
