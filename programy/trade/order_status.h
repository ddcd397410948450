#pragma once

#include "platform/record.h"

// The status of an order is a label that the user sets; no rule depends on it.

namespace zepo {

namespace f {
/// The name of the status in a list.
inline constexpr Field<QString> cstatut{"cstatut"};
} // namespace f

/// `kod` and `popis` of the shipped table `typ_statut`, in the order of the codes.
const Records& orderStatuses();

/// The select item `cstatut` for the order `m`; NULL for an empty or unknown code.
QString cstatutSql();

} // namespace zepo
