#pragma once

#include "core/message.h"
#include "platform/record.h"

// The proposal of what to order again. It reads the stock and writes nothing.

namespace zepo {

class Database;

namespace f {
/// The quantity to order.
inline constexpr Field<Decimal> priobjednat{"priobjednat"};
} // namespace f

struct ReorderScope {
    /// 0 for every supplier.
    qint64 dodavatel = 0;
    /// The one location whose stock counts; empty for the movements that name none.
    QString lokace;
    /// Empty for every group.
    QString skupina;
};

/// `Priobjednej`: a line for each open card whose stock has fallen to its minimum, in the order of
/// the goods numbers, with as many whole packages as bring it back there.
Records proposeReorder(Database& db, const ReorderScope& scope);

/// Why nothing can be proposed for this supplier: it has no open goods card.
std::optional<Message> reorderObstacle(Database& db, qint64 dodavatel);

} // namespace zepo
