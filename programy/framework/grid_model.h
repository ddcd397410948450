#pragma once

#include "programy/framework/grid_column.h"

#include <QAbstractTableModel>

namespace zepo {

/// The text colours that tell kinds of rows apart.
enum class Tint { None, Blue, Red, Green };

/// Shows records to Qt's table view. It formats a cell only when that is painted.
class GridModel : public QAbstractTableModel {
public:
    GridModel(std::vector<ColumnTraits> columns, QObject* parent);

    const std::vector<ColumnTraits>& columns() const { return m_columns; }
    Records& rows() const { return *m_rows; }
    /// From now on shows rows that someone else owns, and lets the user edit them.
    void attach(Records& rows);
    /// Catches up with rows that were added or removed.
    void syncRowCount();

    RowTest shaded;
    std::function<Tint(const Record&)> tint;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QColor foreground(const ColumnTraits& column, const Record& row) const;
    QColor background(const ColumnTraits& column, const Record& row) const;

    std::vector<ColumnTraits> m_columns;
    Records m_ownRows;
    Records* m_rows = &m_ownRows;
    int m_rowCount = 0;
};

} // namespace zepo
