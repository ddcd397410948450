#pragma once

namespace zepo {

class FormRegistry;

/// The forms of firms, users, settings and maintenance. They call the program's procedures "OtevriObdobi" and
/// "konec".
void registerFirms(FormRegistry& registry);

} // namespace zepo
