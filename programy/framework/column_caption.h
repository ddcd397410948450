#pragma once

#include "platform/field.h"

namespace zepo {

class Grid;

/// For a caption that follows the data, such as "Stav k 31.12.2026". The export takes it too.
void setColumnCaption(Grid& grid, const AnyField& field, const QString& caption);

} // namespace zepo
