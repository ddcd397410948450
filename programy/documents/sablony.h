#pragma once

namespace zepo {

class FormRegistry;

/// `sablony`: called with a module letter, it keeps that agenda's templates and returns the key of the one
/// that the user picks.
void registerTemplateChooser(FormRegistry& registry);

} // namespace zepo
