/*
 * Draws the grid's cells in layers: background, gridline, then a check box or one line of text,
 * and last the frame of the current cell. What a cell looks like comes from the model's data
 * roles, while the current row and the focus are read from the table at each painting. sizeHint()
 * gives the width a text needs, and helpEvent() compares the same figure with the cell to decide
 * whether a tool tip is due.
 */
#include "programy/framework/grid_painter.h"

#include "programy/framework/theme.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTableView>
#include <QToolTip>

namespace zepo {
namespace {

// Draws the value on one line whatever it holds: "a\r\nb" appears as "a b". A lone "-" counts as a
// separator, "-5" does not.
void paintText(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const QRect room = option.rect.adjusted(GridPainter::margin, 0, -GridPainter::margin, 0);
    // Eliding at the end keeps a cut amount from being read as a smaller one.
    const QString text = index.data().toString().remove('\r').replace('\n', ' ');
    // A separator line of dashes or equals signs is cut at the edge: an ellipsis would make it a word.
    const bool separator = !text.isEmpty() && (text.front() == u'-' || text.front() == u'=')
                           && text.count(text.front()) == text.size();
    painter.setPen(index.data(Qt::ForegroundRole).value<QColor>());
    painter.drawText(room, index.data(Qt::TextAlignmentRole).toInt() | Qt::TextSingleLine,
                     separator ? text : option.fontMetrics.elidedText(text, Qt::ElideRight, room.width()));
}

} // namespace

GridPainter::GridPainter(QTableView& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

void GridPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The view paints many cells with one painter, so the pens set here must not carry over to the
    // next cell.
    painter->save();
    painter->fillRect(option.rect, background(index));
    painter->setPen(themeColour(Barva::gridline));
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());

    if (const QVariant state = index.data(Qt::CheckStateRole); state.isValid())
        paintCheckBox(*painter, option.rect, state.toInt() == Qt::Checked);
    else
        paintText(*painter, option, index);

    // Drawn last, over the gridline. The 2 pixel pen is centred on its path, so the inset of 1
    // keeps it inside: in a cell 100 wide the path runs from 1 to 99 and the ink from 0 to 100.
    if (m_grid.hasFocus() && index == m_grid.currentIndex()) {
        painter->setPen(QPen(themeColour(Barva::accent), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
    }
    painter->restore();
}

QSize GridPainter::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A text 40 pixels wide asks for 40 + 2 * 5 + 1 = 51, which leaves paintText() 41, enough to
    // draw it uncut.
    return {option.fontMetrics.horizontalAdvance(index.data().toString()) + 2 * margin + 1,
            option.fontMetrics.height()};
}

/// A text that does not fit its cell is shown whole as a tool tip.
bool GridPainter::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                            const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || sizeHint(option, index).width() <= option.rect.width())
        return false;
    // Escaping shows any markup in the data literally, and pre-wrap keeps its line breaks. The tip
    // goes away once the mouse leaves the cell's rectangle.
    QToolTip::showText(event->globalPos(),
                       "<p style='white-space:pre-wrap'>" + index.data().toString().toHtmlEscaped(),
                       view->viewport(), option.rect);
    return true;
}

QColor GridPainter::background(const QModelIndex& index) const
{
    const auto own = index.data(Qt::BackgroundRole).value<QColor>();
    // Without a current cell its row is -1, which no painted cell has, so nothing is highlighted.
    if (index.row() != m_grid.currentIndex().row())
        return own;
    const QColor highlight = themeColour(Barva::backgridselect);
    // Rows with this background get a mixture, so they can be told from the others even when
    // highlighted.
    return own == themeColour(Barva::uzavrenogridsay) ? blend(highlight, own, 0.4) : highlight;
}

void GridPainter::paintCheckBox(QPainter& painter, const QRect& cell, bool checked) const
{
    QStyleOptionButton box;
    box.initFrom(&m_grid);
    // Has to follow initFrom(), which copies the grid's own state: a focused or disabled grid
    // would otherwise change the look of each box.
    box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    const int side = m_grid.style()->pixelMetric(QStyle::PM_IndicatorWidth);
    box.rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {side, side}, cell);
    m_grid.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, &m_grid);
}

} // namespace zepo
