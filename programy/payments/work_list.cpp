/*
 * Ties a form to its one grid and the records shown there. setBody stores the grid that printing,
 * the Excel command and hasRows later read, so it has to run before them. MarkingGrid edits as an
 * EditGrid but hands certain keys and clicks to the plain Grid, and its mark command changes the
 * value that colours the row.
 */
#include "programy/payments/work_list.h"

#include "core/pairing.h"
#include "programy/framework/cell_text.h"
#include "programy/framework/grid_export.h"
#include "programy/framework/list_fields.h"
#include "programy/payments/row_mark.h"
#include "schema/fields.h"

#include <QKeyEvent>

namespace zepo {

WorkList::WorkList(const Opening& opening, const QString& objectName, const QString& caption, int helpId)
    : Pform(opening), ui(*this)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setHelpId(helpId);
}

void WorkList::setBody(Items above, Grid& grid)
{
    // The pointer is null until here, and its users dereference it without a test.
    m_grid = &grid;
    grid.setAccessibleName(windowTitle());
    above.push_back(grid);
    setContent(column(above));

    // hasRows is asked first, so an empty grid turns the links off without its current row being
    // read.
    const auto showLinks = [this] { setEcmdodkazyactiv(hasRows() && m_grid->current().orEmpty(f::lodkazy)); };
    connect(&grid, &Grid::currentRowChanged, this, showLinks);
    connect(this, &Pform::activated, this, showLinks);
}

CommandOffer& WorkList::offerExcel()
{
    return offer(Command::tcmdexcel, [this] { tcmdexcel(*m_grid); });
}

PrintData WorkList::printData()
{
    PrintData data{.list = m_grid->rows(), .current = m_grid->currentRow()};
    for (const ColumnTraits& column : m_grid->columns())
        data.fields.push_back(column.field);
    return data;
}

MarkingGrid::MarkingGrid(Pform& form, const GridColumns& columns, Records& rows)
    : EditGrid(form, "Grid", columns, rows)
{
    tintRows([](const Record& row) { return row[f::prikaz] == mark::chosen ? Tint::Blue : Tint::None; });
    shadeRows([](const Record& row) { return row[f::prikaz] == mark::done; });
    // The condition also protects oznac, which looks up the current row and needs one to exist.
    form.offer(Command::tcmdoznacit, [this] { oznac(); }).when([this] { return hasRows(); });
}

void MarkingGrid::oznac()
{
    cycleMark(gridModel().rows().at(currentRow()));
    form().refresh();
}

/// An `EditGrid` would hold the cursor in its only editable column, which may be hidden.
void MarkingGrid::moveTo(int row, int column)
{
    // leave() is asked only when the cell really changes; if it refuses, the cursor stays where it
    // was.
    if ((row != currentRow() || column != currentColumn()) && leave())
        setCurrentCell(row, column);
}

bool MarkingGrid::event(QEvent* event)
{
    // Tab leaves the grid in place of walking down its rows.
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    return key == Qt::Key_Tab || key == Qt::Key_Backtab
               ? Grid::event(event) // NOLINT(bugprone-parent-virtual-call): as a plain grid
               : EditGrid::event(event);
}

void MarkingGrid::keyPressEvent(QKeyEvent* event)
{
    const ColumnTraits& column = columns()[currentColumn()];
    // A letter typed in a read-only or button column searches, while in the editable column it
    // goes to the editor. Space goes to the plain grid in either case.
    const bool searches = typesText(*event) && (column.readOnly || column.button);
    if (event->key() == Qt::Key_Space || searches)
        Grid::keyPressEvent(event); // NOLINT(bugprone-parent-virtual-call): marks or searches as a plain grid
    else
        EditGrid::keyPressEvent(event);
}

void MarkingGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (columns()[currentColumn()].button)
        EditGrid::mouseDoubleClickEvent(event);
    else
        Grid::mouseDoubleClickEvent(event); // NOLINT(bugprone-parent-virtual-call): as a plain grid
}

GridColumn stateColumn(const QString& caption, const QString& chosen, const QString& done)
{
    return col(f::prikaz, caption, 11)
        .choices(Choices{{mark::none, ""}, {mark::chosen, chosen}, {mark::done, done}});
}

GridColumn documentColumn()
{
    return col(f::doklad, "Doklad", 13).tip("Číslo dokladu").picture(documentNumberPicture);
}

GridColumns editableOnly(const AnyField& field, GridColumns columns)
{
    // This also unlocks the column of the field if it was read-only before; if no column has the
    // field, all end up read-only.
    for (GridColumn& column : columns)
        column.readOnly(column.traits().field != field);
    return columns;
}

} // namespace zepo
