#pragma once

namespace zepo {

class FormRegistry;

/// Delivery notes, orders received and orders sent.
void registerTrade(FormRegistry& registry);

} // namespace zepo
