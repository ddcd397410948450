#pragma once

namespace zepo {

class FormRegistry;

/// The forms of firms, users and settings. They call the program's procedures "OtevriObdobi" and "konec".
void registerFirms(FormRegistry& registry);

} // namespace zepo
