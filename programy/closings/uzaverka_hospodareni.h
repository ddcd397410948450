/*
 * Declares the call that adds the closing form to a registry.
 */
#pragma once

namespace zepo {

class FormRegistry;

void registerUzaverkaHospodareni(FormRegistry& registry);

} // namespace zepo
