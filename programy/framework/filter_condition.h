#pragma once

#include "programy/framework/filter.h"
#include "programy/framework/view.h"

namespace zepo {

/// The condition of the rows with these values, one for each; nothing when a value is invalid.
std::optional<ListCondition> composeCondition(const FilterRows& rows, const QStringList& values);

} // namespace zepo
