#pragma once

namespace zepo {

class FormRegistry;

/// Partners and their groups, links, bulk e-mail, the funds overview and the calculators.
void registerAddressbook(FormRegistry& registry);

} // namespace zepo
