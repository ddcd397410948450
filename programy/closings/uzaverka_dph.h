/*
 * Declares a registration function against a forward-declared registry, which suffices for a
 * reference.
 */
#pragma once

namespace zepo {

class FormRegistry;

void registerUzaverkaDph(FormRegistry& registry);

} // namespace zepo
