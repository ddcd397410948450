#pragma once

#include "core/document_data.h"

namespace zepo {

/// Takes into an edited document what the rest of the program has written into the stored one since
/// it was read: a payment order's mark, the new number of a paid document or of a delivery note.
/// A value that the edit changed stays, and so does a record that somebody else has edited as well.
void keepOutsideChanges(DocumentData& edited, const DocumentData& stored);

} // namespace zepo
