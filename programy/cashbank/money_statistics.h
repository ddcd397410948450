#pragma once

#include "core/context.h"
#include "core/document_kind.h"

namespace zepo {

/// The lines of the page "Statistika" of the cash or bank list: a block for each series, and before several
/// a block of totals. Turnovers are those of the selection; balances count every stored document up to its
/// last day.
Records moneyStatistics(const Context& context, const DocumentKind& kind, const Records& selection);

} // namespace zepo
