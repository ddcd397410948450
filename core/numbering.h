#pragma once

#include "core/document_kind.h"
#include "platform/database.h"

namespace zepo {

/// Gives `head` the next number of its series when it has none, or when it has left the series
/// of `stored`, which is null for a new document. Cash receipts and expenses are series of their
/// own. Call it inside the transaction that writes the head, or two workstations may draw the
/// same number.
void cislo(Database& db, const DocumentKind& kind, Record& head, const Record* stored);

/// The first number of a year: 12600001 for 2026 and the start 1, 9900001 for 1999.
qint64 firstNumberOfYear(int year, qint64 start);

} // namespace zepo
