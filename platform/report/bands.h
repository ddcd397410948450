#pragma once

#include "platform/report/composer.h"

namespace zepo::report {

/// Runs the query and sets its head, groups, details, totals and summary.
Flow setBands(const Repeat& repeat, const Setting& setting);

} // namespace zepo::report
