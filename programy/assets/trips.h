#pragma once

namespace zepo {

class FormRegistry;

/// The trip log with its editors and code lists.
void registerTrips(FormRegistry& registry);

// Its parts.
void registerJizdy(FormRegistry& registry);
void registerJizdyEditors(FormRegistry& registry);
void registerVozidla(FormRegistry& registry);
void registerDatedRates(FormRegistry& registry);

} // namespace zepo
