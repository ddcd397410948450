#include "programy/framework/column_caption.h"

#include "programy/framework/grid.h"

namespace zepo {

void setColumnCaption(Grid& grid, const AnyField& field, const QString& caption)
{
    const int column = grid.sloupec(field);
    // The grid owns its columns, and hands them out read-only because nothing but a caption may change.
    const_cast<ColumnTraits&>(grid.columns().at(column)).caption = caption;
    Q_EMIT grid.model()->headerDataChanged(Qt::Horizontal, column, column);
}

} // namespace zepo
