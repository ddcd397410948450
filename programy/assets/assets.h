#pragma once

namespace zepo {

class FormRegistry;

/// Long-term and small assets, the trip log and their code lists.
void registerAssets(FormRegistry& registry);

} // namespace zepo
