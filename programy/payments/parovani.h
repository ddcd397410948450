#pragma once

namespace zepo {

class FormRegistry;

/// The pairing picker. Editors open it through `choosePaid`.
void registerParovani(FormRegistry& registry);

} // namespace zepo
