#pragma once

#include "platform/database.h"

namespace zepo {

/// Fills a newly built firm database from the file of another, which may be of an older version or
/// come from outside. Columns are matched by name. Records without a key get one, heads without
/// rows get an empty row, and the counters start again from the highest keys. Events later than
/// `eventsAfter` are kept and renumbered. The journal, its turnovers and the stock movements stay empty.
void kopieZalohy(Database& target, const QString& sourcePath, const QDateTime& eventsAfter,
                 const std::function<void(const Table&, int percent)>& progress);

} // namespace zepo
