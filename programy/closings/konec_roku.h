#pragma once

namespace zepo {

class FormRegistry;

/// The year-end closing "konec_roku" and the editor of its account changes.
void registerKonecRoku(FormRegistry& registry);

} // namespace zepo
