#pragma once

#include "core/print_data.h"
#include "programy/framework/binder.h"
#include "programy/framework/edit_grid.h"
#include "programy/framework/layout.h"
#include "programy/framework/pform.h"

namespace zepo {

/// An agenda over rows that it works out itself. Unlike a `ListForm` it does not read them again when data
/// are saved, since it would lose the user's marks and amounts.
class WorkList : public Pform, public Printable {
public:
    PrintData printData() override;

protected:
    WorkList(const Opening& opening, const QString& objectName, const QString& caption, int helpId);

    /// The grid, with these lines of controls above it.
    void setBody(Items above, Grid& grid);
    Grid& grid() const { return *m_grid; }
    bool hasRows() const { return m_grid->hasRows(); }
    CommandOffer& offerExcel();
    void started() override { focusOn(*m_grid); }

    Binder ui;

private:
    Grid* m_grid = nullptr;
};

/// A grid that is read like a list but for one column, and in which Space turns the row's `prikaz`.
class MarkingGrid : public EditGrid {
public:
    MarkingGrid(Pform& form, const GridColumns& columns, Records& rows);

protected:
    void moveTo(int row, int column) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void oznac();
};

/// The three states of `prikaz` in words.
GridColumn stateColumn(const QString& caption, const QString& chosen, const QString& done);
/// Series and number in the one text `doklad`.
GridColumn documentColumn();
/// Makes all columns read-only but that of the field.
GridColumns editableOnly(const AnyField& field, GridColumns columns);

} // namespace zepo
