#pragma once

namespace zepo {

class FormRegistry;

/// The event log, backup, restore, program update and the console.
void registerMaintenanceForms(FormRegistry& registry);

} // namespace zepo
