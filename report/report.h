/*
 * Declares the one call that adds the report forms to a registry.
 */
#pragma once

namespace zepo {

class FormRegistry;

void registerReport(FormRegistry& registry);

} // namespace zepo
