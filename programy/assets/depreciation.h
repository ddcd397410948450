#pragma once

#include "platform/record.h"

#include <optional>

namespace zepo {

/// Whether a code of `odpsaz` names a method: "R…" is straight-line and "Z…" accelerated.
bool namesDepreciationMethod(const QString& groupCode);

/// An asset's movements with their tax depreciation worked out afresh, for past and future years alike.
///
/// `movements` are complete and in order, and hold at most one disposal. Each year's depreciation is rounded
/// up to whole crowns; the year of disposal takes half of it, and the disposal the rest. The result is
/// nothing when some year needs a rate or a divisor that is not positive.
std::optional<Records> depreciationPlan(const Records& movements, const Record& group, int firstYear);

} // namespace zepo
