#pragma once

namespace zepo {

class FormRegistry;

/// Number series and the accounting code lists.
void registerCodelists(FormRegistry& registry);

} // namespace zepo
