#pragma once

#include "programy/framework/grid_column.h"
#include "programy/framework/view.h"

// The stock movements as the journal and the goods list show them.

namespace zepo {

/// `zbozi_polozky p`, with the name of each movement's kind in `popis`.
View pzb_polozky();

/// Appends the goods, location, text, quantity and prices to the columns that name the document.
GridColumns withMovementColumns(GridColumns leading, const QString& textTip);

GridColumn movementDateColumn();
GridColumn movementSeriesColumn();
GridColumn movementNumberColumn();

} // namespace zepo
