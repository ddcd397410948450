#pragma once

#include "menu/menu_item.h"

namespace zepo {

/// The items of "screenright" (the desktop), "rightmenu" (any form), "rightvypis", "rightprikaz" or
/// "rightsestavy"; none for another name.
MenuItems rightClickItems(const QString& name);

} // namespace zepo
