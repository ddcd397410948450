#include "programy/framework/grid_fit.h"

#include "programy/framework/grid.h"
#include "programy/framework/grid_header.h"

#include <QScrollBar>

namespace zepo {

void fitToColumns(Grid& grid)
{
    const auto fit = [&grid] {
        grid.setMaximumWidth(grid.header().length() + grid.verticalScrollBar()->sizeHint().width()
                             + 2 * grid.frameWidth());
    };
    // Queued, so that a change of many columns is measured when it is complete.
    QObject::connect(&grid.header(), &QHeaderView::sectionResized, &grid, fit, Qt::QueuedConnection);
    fit();
}

} // namespace zepo
