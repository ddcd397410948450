#pragma once

#include "platform/record.h"

namespace zepo {

namespace f {
inline constexpr Field<Money> strana_md{"strana_md"}, strana_dal{"strana_dal"};
} // namespace f

/// The sides of journal lines on open-item accounts whose variable symbol does not balance on the day, since
/// it last did. They come by symbol, `ucet` and date, with the amount in `strana_md` or `strana_dal`.
Records unbalancedItems(Database& db, QDate day);

} // namespace zepo
