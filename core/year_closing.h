#pragma once

#include "core/context.h"
#include "core/message.h"

// Whether the closing of a year still matches its books.

namespace zepo {

/// Whether `year` was closed and its books have changed since, so that its closing and the opening of the
/// next year no longer match them: an account that the closing brings to nought has a balance after it.
bool closingOutdated(const Context& context, int year);
/// What to tell of that, if it is so.
std::optional<Message> outdatedClosing(const Context& context, int year);

} // namespace zepo
