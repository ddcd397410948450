/*
 * Gives grid tests a short way to read cells, find their place on screen and send commands to the
 * form in front. Cells are addressed by row and field; the column number is looked up afresh at
 * each call, so the helpers keep working when columns are moved.
 */
#pragma once

#include "programy/framework/grid.h"
#include "programy/framework/grid_header.h"
#include "tests/programy/framework/sample_forms.h"

namespace zepo {

class GridFixture : public FormTest {
protected:
    Grid& grid(const QString& name = "Grid1") { return user.control<Grid>(name); }
    bool enabled(Command command) { return user.form().ecmd(command); }
    // Goes through user.run because a command may open a dialog and wait in it, while the test has
    // to go on and answer.
    void command(Command command)
    {
        user.run([this, command] { user.form().tcmd(command); });
    }

    // A field without a column has the number -1, which gives an invalid index and so an empty
    // string.
    QString cell(int row, const AnyField& field, const QString& name = "Grid1")
    {
        return grid(name).model()->index(row, grid(name).sloupec(field)).data().toString();
    }
    /// What the column shows, with "|" between the rows.
    QString shown(const AnyField& field, const QString& name = "Grid1")
    {
        QStringList cells;
        for (int row = 0; row < grid(name).model()->rowCount(); ++row)
            cells << cell(row, field, name);
        return cells.join('|');
    }
    /// The current cell, such as "1 nazev".
    QString position()
    {
        return QString::number(grid().currentRow()) + ' '
               + grid().columns()[grid().currentColumn()].field.name();
    }
    // In coordinates of the viewport, so a row scrolled out of sight gives a point outside it.
    QPoint centreOf(int row, const AnyField& field)
    {
        return grid().visualRect(grid().model()->index(row, grid().sloupec(field))).center();
    }
    void clickCell(int row, const AnyField& field) { user.click(*grid().viewport(), centreOf(row, field)); }
    // Takes the horizontal position from row 0, so the grid must have at least one row.
    QPoint headerOf(const AnyField& field) { return {centreOf(0, field).x(), grid().header().height() / 2}; }
    void sortBy(const AnyField& field) { user.doubleClick(*grid().header().viewport(), headerOf(field)); }
};

} // namespace zepo
