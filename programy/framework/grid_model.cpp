/*
 * Answers the view's questions about cells and headers from the records and the column traits. The
 * records are the model's own until attach() points it at someone else's, which also gives cells
 * the editable background. m_rowCount is the number of rows that the view has been told of, and
 * syncRowCount() must follow each change in the list's length to bring the two together.
 */
#include "programy/framework/grid_model.h"

#include "programy/framework/theme.h"

namespace zepo {
namespace {

QColor colourOf(Tint tint)
{
    if (tint == Tint::None)
        return themeColour(Barva::foreform);
    // Green is what remains, so a new Tint would come out green until it is given a case here.
    const QColor colour = tint == Tint::Blue ? Qt::darkBlue : tint == Tint::Red ? Qt::darkRed : Qt::darkGreen;
    return isDarkTheme() ? blend(colour.lighter(200), Qt::white, 0.65) : colour;
}

int alignmentOf(const ColumnTraits& column)
{
    if (column.type() == FieldType::Logical)
        return Qt::AlignCenter;
    return (column.isNumber() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

} // namespace

GridModel::GridModel(std::vector<ColumnTraits> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{}

void GridModel::attach(Records& rows)
{
    // Only the address is kept: the list must outlive its use here.
    m_rows = &rows;
    syncRowCount();
}

// Not a reset, which would lose the current cell and the scroll position.
void GridModel::syncRowCount()
{
    // The difference is reported at the end, wherever the rows changed: from 5 to 7 rows, 5 and 6
    // are inserted; from 7 to 4, rows 4 to 6 are removed. An equal count sends no signal, even if
    // the contents differ.
    const int count = int(m_rows->size());
    if (count > m_rowCount) {
        beginInsertRows({}, m_rowCount, count - 1);
        m_rowCount = count;
        endInsertRows();
    } else if (count < m_rowCount) {
        beginRemoveRows({}, count, m_rowCount - 1);
        m_rowCount = count;
        endRemoveRows();
    }
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // The announced count, not the list's size, since Qt expects it to change only between the
    // begin and end calls. A table's cells have no children, hence 0 under a valid parent.
    return parent.isValid() ? 0 : m_rowCount;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // The owner may have removed rows and be asking a question before it refreshes the grid.
    if (!index.isValid() || index.row() >= std::ssize(*m_rows))
        return {};
    const ColumnTraits& column = m_columns[index.column()];
    const Record& row = (*m_rows)[index.row()];

    switch (role) {
    case Qt::DisplayRole:
        return column.textOf(row);
    case Qt::CheckStateRole:
        // Any check state, even unchecked, would make the view draw a box.
        if (column.type() != FieldType::Logical)
            return {};
        return column.valueOf(row).as<bool>() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return alignmentOf(column);
    case Qt::ForegroundRole:
        return foreground(column, row);
    case Qt::BackgroundRole:
        return background(column, row);
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const ColumnTraits& column = m_columns[section];

    switch (role) {
    case Qt::DisplayRole:
        return column.caption;
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return column.tip;
    case Qt::StatusTipRole:
        return column.status;
    case Qt::TextAlignmentRole:
        // In a wide window the middle of a stretched column is far from its texts.
        return column.stretches ? alignmentOf(column) : int(Qt::AlignCenter);
    default:
        return {};
    }
}

QColor GridModel::foreground(const ColumnTraits& column, const Record& row) const
{
    // Goes before the row's tint. A column with blankZero off keeps the tint.
    if (column.isNumber() && column.blankZero && column.valueOf(row).as<qint64>() < 0)
        return themeColour(Barva::minussay);
    return colourOf(tint ? tint(row) : Tint::None);
}

QColor GridModel::background(const ColumnTraits& column, const Record& row) const
{
    // Either test may be unset, and calling an empty std::function throws. Shading also hides
    // whether the cell is editable.
    if ((shaded && shaded(row)) || (column.shaded && column.shaded(row)))
        return themeColour(Barva::uzavrenogridsay);
    const bool editable = m_rows != &m_ownRows && !column.readOnly;
    return themeColour(editable ? Barva::backgridget : Barva::backgridsay);
}

} // namespace zepo
