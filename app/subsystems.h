#pragma once

namespace zepo {

class FormRegistry;

/// Registers the forms of every subsystem.
void registerSubsystems(FormRegistry& registry);

} // namespace zepo
