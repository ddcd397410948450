#pragma once

#include "core/document_kind.h"
#include "platform/database.h"

namespace zepo {

/// A block of sums for each series that has invoices among these rows of the list. With several series a
/// block over all of them comes first, under the heading `totals`.
Records invoiceStatistics(Database& db, const DocumentKind& kind, const Records& invoices,
                          const QString& totals);

} // namespace zepo
