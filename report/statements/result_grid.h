#pragma once

#include "platform/record.h"

#include <QWidget>

namespace zepo {

class Grid;
class Pform;

/// Shows a computed statement. A grid's columns are fixed, so a statement with other columns gets a new grid.
class ResultGrid : public QWidget {
public:
    explicit ResultGrid(Pform& form);

    Grid& grid() const { return *m_grid; }
    /// Empties the grid and gives it a value column for each of the statement's.
    void reset(const Records& columns, bool whole);

private:
    void replaceGrid(const Records& columns, const QString& picture);

    Pform& m_form;
    Grid* m_grid = nullptr;
    QStringList m_shape;
};

} // namespace zepo
