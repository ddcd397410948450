#pragma once

#include <QStyledItemDelegate>

class QTableView;

namespace zepo {

/// Paints a grid's cells: the current row stays highlighted, and the current cell is framed while it has the
/// focus.
class GridPainter : public QStyledItemDelegate {
public:
    /// Between a cell's edge and its text.
    static constexpr int margin = 5;

    explicit GridPainter(QTableView& grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    QColor background(const QModelIndex& index) const;
    void paintCheckBox(QPainter& painter, const QRect& cell, bool checked) const;

    QTableView& m_grid;
};

} // namespace zepo
