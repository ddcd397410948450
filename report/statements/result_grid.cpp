/*
 * Keeps one grid in its layout and swaps it when the shape of the statement changes. `reset`
 * describes the wanted columns as a list of strings, compares it with the last one and calls
 * `replaceGrid` on a difference.
 */
#include "report/statements/result_grid.h"

#include "programy/framework/grid.h"
#include "programy/framework/pform.h"
#include "report/statements/vypocet.h"
#include "schema/fields.h"

#include <QVBoxLayout>

namespace zepo {

ResultGrid::ResultGrid(Pform& form) : m_form(form)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    (new QVBoxLayout(this))->setContentsMargins({});
    // The stored shape is still empty, so this builds the first grid and `grid()` has something to
    // return.
    reset({}, false);
}

void ResultGrid::reset(const Records& columns, bool whole)
{
    const QString picture = whole ? "999 999 999 999" : "999 999 999 999.99";
    QStringList shape{picture};
    for (const Record& column : columns)
        shape << valueField(column).name() << column[f::popis];
    // The picture is part of the shape, so a change between whole and decimal amounts replaces the
    // grid too. A reference taken from `grid()` earlier must not be used after that.
    if (std::exchange(m_shape, shape) != shape)
        replaceGrid(columns, picture);
    m_grid->setRows({});
}

void ResultGrid::replaceGrid(const Records& columns, const QString& picture)
{
    GridColumns all{col(f::radek, "Řádek", 7).picture("999 999"), col(f::kod, "Kód", 8),
                    col(f::popis, "Popis", 45).stretch()};
    for (const Record& column : columns)
        all.push_back(col(valueField(column), column[f::popis].trimmed(), 15).picture(picture));

    Grid* previous = std::exchange(m_grid, new Grid(m_form, "vypocet", all));
    m_grid->setAccessibleName("Výpočet sestavy");
    m_grid->tintRows([](const Record& row) { return standsOut(row) ? Tint::Blue : Tint::None; });
    layout()->addWidget(m_grid);
    m_grid->show();
    if (!previous)
        return;
    if (m_form.focusWidget() == previous)
        m_form.focusOn(*m_grid);
    // The command that led here may have come from the old grid's own event.
    previous->setObjectName(QString());
    // Deletion waits for the event loop; until then the old grid is out of sight and has no name
    // to be found by.
    previous->hide();
    previous->deleteLater();
}

} // namespace zepo
