#pragma once

#include "core/context.h"

namespace zepo {

/// The last due date of the other liabilities, other receivables and instalments that are offered.
inline QDate dueHorizon(const Context& context)
{
    const int months = context.oschook.nabzavazky;
    return months == 0 ? lastDayOfYear(9999) : context.today().addMonths(months);
}

} // namespace zepo
