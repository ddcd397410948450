/*
 * Shows the rows of a statement above its columns and runs the commands that add, change, delete
 * and export them. Which grid has the focus decides what a command works on, so activegrid()
 * stands behind nearly every check. The page keeps only a reference to the statement: after a
 * change it calls m_reload, which has display() fill both grids again, and only then puts the
 * cursor back. Changes to existing lines pass through mayChangeLine() first.
 */
#include "report/statements/definition_page.h"

#include "core/chart.h"
#include "programy/framework/grid.h"
#include "programy/framework/grid_export.h"
#include "programy/framework/pform.h"
#include "programy/framework/saving.h"
#include "programy/framework/workspace.h"
#include "schema/fields.h"

#include <QSplitter>

namespace zepo {
namespace {

GridColumn memoColumn(const Field<QString>& field, const QString& caption, int width)
{
    // Line breaks and runs of blanks become single spaces, so that a long memo reads as one line
    // in the grid. Only the shown text changes, not the record.
    return col(field, caption, width).text([field](const Record& row) { return row[field].simplified(); });
}

GridColumns rowColumns()
{
    return {col(f::radek, "Řádek", 7).picture("999 999"),
            col(f::kod, "Kód", 8),
            col(f::popis, "Popis", 40).stretch(),
            memoColumn(f::vzorec, "Vzorec", 40),
            col(f::tisknout, "Zobrazovat", 11).choices(Choices{{"", ""}, {"0", "Nenulové"}, {"N", " Ne"}}),
            col(f::novastrana, "Nová str.", 9).choices(Choices{{"", ""}, {"A", "Ano"}}),
            memoColumn(f::poznamka, "Poznámka", 20)};
}

// The activity column is for non-profit firms and the column of opravkovy_filtr for the others, so
// the grid has one or the other, never both.
GridColumns columnColumns(bool nonProfit)
{
    return {col(f::sloupec, "Sloupec", 7).picture("999 999"),
            col(f::popis, "Popis", 30).stretch(),
            col(f::typ_cislo, "Typ", 13).choices(typ_sloupec()),
            col(f::obdobi, "Období", 17).choices(columnPeriods()),
            col(f::cinnost, "Činnost", 13).choices(activities()).onlyIf(nonProfit),
            col(f::stredisko, "Středisko", 9),
            col(f::zakazka, "Zakázka", 12),
            col(f::danovy, "Daňový", 8),
            col(f::opravkovy_filtr, "Oprávkový", 10).onlyIf(!nonProfit)};
}

QWidget& oneAboveOther(Pform& form, Grid& upper, Grid& lower)
{
    auto* split = new QSplitter(Qt::Vertical);
    lower.setPreferredRows(5);
    split->addWidget(&upper);
    split->addWidget(&lower);
    // Extra height goes to the upper grid alone, as the lower one keeps the stretch factor 0.
    // Neither can be dragged shut.
    split->setStretchFactor(0, 1);
    split->setChildrenCollapsible(false);
    form.rememberSplit(*split);
    return *split;
}

Message generatedRows(const QString& instruction, const QString& text, MessageIcon icon)
{
    return {.instruction = instruction,
            .text = text,
            .expanded = "Řádky jsou generovány systémem automaticky podle účetní osnovy",
            .buttons = Buttons::Storno,
            .icon = icon};
}

} // namespace

// m_widget is built from both grids and must stay declared after them, because members are
// initialised in the order of declaration.
DefinitionPage::DefinitionPage(Pform& form, const UserStatement& statement, Action reload)
    : m_form(form),
      m_statement(statement),
      m_reload(std::move(reload)),
      m_radky(*new Grid(form, "radky", rowColumns())),
      m_sloupce(*new Grid(form, "sloupce", columnColumns(isNonProfit(form.db())))),
      m_widget(oneAboveOther(form, m_radky, m_sloupce))
{
    m_radky.setAccessibleName("Řádky sestavy");
    m_sloupce.setAccessibleName("Sloupce sestavy");
}

void DefinitionPage::display()
{
    m_radky.setRows(m_statement.radky);
    m_sloupce.setRows(m_statement.sloupce);
}

ActiveGrid DefinitionPage::activegrid() const
{
    const QWidget* focus = m_form.focusWidget();
    return focus == &m_radky     ? ActiveGrid::Rows
           : focus == &m_sloupce ? ActiveGrid::Columns
                                 : ActiveGrid::None;
}

// Without focus in either grid this falls back to the rows, so a command that acts on a line must
// ask mayChangeLine() first.
Grid& DefinitionPage::target() const
{
    return activegrid() == ActiveGrid::Columns ? m_sloupce : m_radky;
}

bool DefinitionPage::hasCurrentLine() const
{
    return activegrid() != ActiveGrid::None && target().hasRows();
}

// The lock on generated rows covers the rows only; the columns of the same statement can still be
// changed.
bool DefinitionPage::mayChangeLine(const Message& ifGenerated) const
{
    if (!hasCurrentLine())
        m_form.messagebox({.instruction = "Chyba zadaných údajů",
                           .text = "Vyberte řádek nebo sloupec.",
                           .icon = MessageIcon::Information});
    else if (activegrid() == ActiveGrid::Rows && m_statement.hasGeneratedRows())
        m_form.messagebox(ifGenerated);
    else
        return true;
    return false;
}

void DefinitionPage::edit(const QString& mode)
{
    Arguments arguments{mode, int(activegrid()), m_statement.head[f::sestava]};
    // A new line needs no current one, so mode "N" skips the checks and works in an empty
    // statement too. The other modes also pass the current line.
    if (mode != u"N") {
        if (!mayChangeLine(
                generatedRows("Úpravy sestav", "Řádky jsou generovány automaticky.", MessageIcon::Error)))
            return;
        arguments = arguments.with(target().current());
    }
    // The sign tells what was saved: 7 is row 7, -3 is column 3, and 0 means that there is nothing
    // to show.
    const auto saved = m_form.workspace().call("sestavy_vzorec", arguments).as<qint64>();
    if (saved == 0)
        return;
    // The saved line may be new, so the grids must be filled again before it can be located.
    m_reload();
    Grid& grid = saved > 0 ? m_radky : m_sloupce;
    grid.locate(saved > 0 ? f::radek : f::sloupec, qAbs(saved));
    m_form.focusOn(grid);
}

void DefinitionPage::remove()
{
    if (!mayChangeLine(generatedRows("Vymazat řádek", "Řádky nelze vymazat.", MessageIcon::Question)))
        return;
    // Grid, line and place are fixed before the question and the reload, so that neither a moved
    // focus nor refilled rows can change what is deleted.
    Grid& grid = target();
    const Record line = grid.current();
    const int place = grid.currentRow();
    const Message asked =
        &grid == &m_radky
            ? question("Vymazat řádek", "Opravdu vymazat řádek ?", {}, QString::number(line[f::radek]))
            : question("Vymazat sloupec", "Opravdu vymazat sloupec ?", {}, QString::number(line[f::sloupec]));
    // The deletion runs only after a yes. If it is refused or the saving reports failure, the
    // grids stay as they are.
    if (!m_form.context().confirm(asked)
        || !ulozittabulky(m_form.context(), [&] { deleteLine(m_form.db(), line); }))
        return;
    m_reload();
    // The line after the deleted one has moved up into its place, so the cursor lands there.
    grid.setCurrentRow(place);
}

void DefinitionPage::exportToExcel() const
{
    tcmdexcel(m_radky);
    tcmdexcel(m_sloupce);
}

} // namespace zepo
