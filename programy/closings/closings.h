/*
 * Lets a caller register the closings with one call, knowing the registry by name only.
 */
#pragma once

namespace zepo {

class FormRegistry;

void registerClosings(FormRegistry& registry);

} // namespace zepo
