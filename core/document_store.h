#pragma once

#include "core/context.h"
#include "core/currency.h"
#include "core/document_data.h"

// The one way in which documents get into and out of the books.

namespace zepo {

enum class Logged : bool { No, Yes };

/// Whether a save works the exchange difference of a payment that stands as the books hold it out afresh by
/// the rates, or keeps the difference that they hold (`workOutDifferences`).
enum class HeldDifferences : bool { WorkedOut, Kept };

/// Writes a new or changed document with all that follows from it: its key and number, its open
/// balance, the keys of its payments, its journal lines, what it pays, its stock movements and the
/// event. The caller has asked every question and set the totals, `ucet`, `ultimo` and the rows' `id`.
///
/// All happens in one transaction, from what is stored at that moment and not from what an editor
/// once read. Returns the document as written. On failure nothing has changed, and it throws
/// `DatabaseError`, `ArithmeticError`, `RateMissing` for amounts of another currency without a rate, or,
/// for an internal document, `CurrencyMismatch`.
DocumentData storeDocument(Context& context, const DocumentKind& kind, DocumentData document,
                           Logged logged = Logged::Yes,
                           HeldDifferences differences = HeldDifferences::WorkedOut);

/// Deletes a document with its journal lines and stock movements and gives back what it paid, in
/// one transaction. Whether it may be deleted is for the caller to decide.
void removeDocument(Context& context, const DocumentKind& kind, qint64 key, Logged logged = Logged::Yes);

} // namespace zepo
