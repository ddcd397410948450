/*
 * Turns a description of documents into a working list: heads in the main grid, the rows of the
 * current head in a second one, the commands on them and, if asked for, a page of sums.
 * `addStatisticsPage` keeps its description in `m_statistics`, from which `printData` later works
 * out the same tables for print. Currency columns start hidden and are shown when the records call
 * for them, after each reading of the list. They are only ever switched on here, so a column once
 * shown stays when the filter changes.
 */
#include "programy/documents/document_list.h"

#include "core/dialogue.h"
#include "programy/documents/deletion.h"
#include "programy/framework/filter_grid.h"
#include "programy/framework/grid_export.h"
#include "programy/framework/grid_fit.h"
#include "programy/framework/grid_header.h"
#include "programy/framework/saving.h"

#include <QLabel>

namespace zepo {
namespace {

// The name under which a print layout finds the caption of the sums; `printData` fills it.
constexpr Field<QString> soucty{"soucty"};

ListDescription listOf(const DocumentListDescription& documents)
{
    // C++ requires these names to follow the order of the members in `ListDescription`. The list
    // opens at its end, on the last document.
    return {.objectName = documents.objectName,
            .caption = documents.caption,
            .helpId = documents.helpId,
            .view = documents.view,
            .key = documents.kind.key,
            .columns = documents.columns,
            .filter = shippedFilter(documents.kind.list),
            .pageTip = documents.pageTip,
            .start = Grid::Step::Last};
}

std::vector<StatisticsTable> tablesOf(const Statistics& statistics, const QString& firstName)
{
    // The table beside, if there is one, is always last, and `addStatisticsPage` relies on that.
    // The first table's name is left to the caller, because the page and the print use different
    // ones.
    std::vector<StatisticsTable> tables{
        {firstName, "Statistika podle výběru", statistics.columns, statistics.lines}};
    if (statistics.beside)
        tables.push_back(*statistics.beside);
    return tables;
}

bool holdsAnotherCurrency(const Records& heads)
{
    // A record without the field, or with nothing but spaces in it, counts as being in the firm's
    // currency; "EUR" counts as another.
    return std::ranges::any_of(heads,
                               [](const Record& head) { return !head.orEmpty(f::mena).trimmed().isEmpty(); });
}

} // namespace

void showCurrenciesOfRows(Grid& rows)
{
    if (!holdsAnotherCurrency(rows.rows()))
        return;
    // Taken before anything is switched on, so that the loop looks for partners only of columns
    // that were visible at the start.
    const std::vector<int> shown = rows.header().shownColumns();
    if (const int mena = rows.sloupec(f::mena); mena >= 0)
        rows.header().setColumnShown(mena, true);
    for (const int column : shown) {
        // The partner is found by name: for a visible `zaklad` the loop looks for `zakladcz` and
        // shows it. A column without such a partner is passed over.
        const QString inCrowns = rows.columns()[column].field.name() + "cz";
        const auto twin = std::ranges::find_if(
            rows.columns(), [&](const ColumnTraits& other) { return other.field.name() == inCrowns; });
        if (twin != rows.columns().end())
            rows.header().setColumnShown(int(twin - rows.columns().begin()), true);
    }
}

DocumentList::DocumentList(const Opening& opening, const DocumentListDescription& description)
    : ListForm(opening, listOf(description)), m_kind(description.kind)
{
    if (!description.rowColumns.empty()) {
        // Heads and rows are joined by `spojeni`, and `id` keeps the rows in a steady order. Row
        // columns may be described only for a kind that has a table of rows.
        Grid& rows = addRowsGrid(description.rowColumns, [this](const Record& head) {
            return db().select(*m_kind.rows, "spojeni = ? ORDER BY id", head[f::spojeni]);
        });
        // After the list has shown the rows of the document it stands on.
        connect(this, &ListForm::listRead, &rows, [&rows] { showCurrenciesOfRows(rows); });
        // Moving to another document brings other rows without the list being read again, so this
        // signal is needed as well.
        connect(&grid(), &Grid::currentRowChanged, &rows, [&rows] { showCurrenciesOfRows(rows); });
    }
    offerCommands();
    // The amounts of a document in another currency are in it: a list that holds one says which.
    connect(this, &ListForm::listRead, this, [this] {
        const int mena = grid().sloupec(f::mena);
        if (mena >= 0 && holdsAnotherCurrency(grid().rows()))
            grid().header().setColumnShown(mena, true);
    });
}

void DocumentList::offerCommands()
{
    offerEditor(m_kind.editor);
    // Also without a save, since the editor may have changed the document's links.
    offerOnRow(Command::tcmdedit, [this] {
        // Taken before the editor opens, since it serves twice: to open the document, and to
        // return to it when the list is read again.
        const Value key = currentKey();
        workspace().call(m_kind.editor, {"E", key});
        nactivyber(key);
    });
    offerCopy(m_kind.editor);
    if (m_kind.templateEditor)
        offerTemplates(m_kind.editor, m_kind.letter);
    offerDelete([this](const Record& head) {
        try {
            // Deleting writes to the database and may throw. A failure is shown to the user here
            // and counts as not deleted, so the error does not leave the command.
            return remove(head);
        } catch (const Error& error) {
            messagebox(failedWrite(error));
            return false;
        }
    });
    offerLinks(m_kind.letter);
    offerListPrint();
}

PrintData DocumentList::printData()
{
    PrintData data = ListForm::printData();
    // Without a statistics page `lines` is empty, and the list prints its heads alone.
    if (m_statistics.lines) {
        for (const StatisticsTable& table : tablesOf(m_statistics, "statistika")) {
            // The sums are worked out anew from the records being printed, not copied from the
            // grids on the page.
            data.tables[table.name] = table.lines(data.list);
            for (const GridColumn& column : table.columns)
                data.fields.push_back(column.traits().field);
        }
        // The caption can be called without a test, because `addStatisticsPage` fills in a default
        // when none was given.
        data.set(soucty, m_statistics.caption());
    }
    return data;
}

void DocumentList::shadeOtherPeriods()
{
    grid().shadeRows([this](const Record& head) {
        // With 2024 as the working year a document of 2023 is shaded. One of 2024 is shaded too if
        // it has an `ultimo` other than the context's.
        return head[m_kind.date].year() != context().obdobirok
               || (head.has(f::ultimo) && head[f::ultimo] != context().ultimodatum);
    });
}

QWidget& DocumentList::addStatisticsPage(Statistics statistics)
{
    // Kept in the member because the functions below and `printData` use it long after this call
    // has returned.
    m_statistics = std::move(statistics);
    if (!m_statistics.caption)
        m_statistics.caption = [this] { return filter().sumsCaption(m_statistics.periodRow); };
    QLabel* caption = &heading("Součty");
    caption->setObjectName("lblSoucty");
    const std::vector<StatisticsTable> tables = tablesOf(m_statistics, "TempSalda");
    std::vector<Grid*> grids;
    Items sideBySide;
    for (const StatisticsTable& table : tables) {
        Grid* sums = grids.emplace_back(new Grid(*this, table.name, table.columns));
        sums->setAccessibleName(table.title);
        // With no column to take up spare width the grid is fitted to its columns; otherwise it
        // gets just a least width and may grow.
        if (std::ranges::none_of(sums->columns(), &ColumnTraits::stretches))
            fitToColumns(*sums);
        else
            sums->setMinimumWidth(sums->sizeHint().width());
        sideBySide.push_back(sums);
    }

    // The tables and grid pointers are captured by copy, since this runs whenever the page needs
    // its sums, after the local variables are gone. Both vectors have the same order, so one index
    // serves both.
    const auto sumUp = [this, caption, tables, grids] {
        caption->setText(m_statistics.caption());
        // The last grid is the one for the table beside. It can be hidden but still gets its rows
        // below, so it is up to date when shown again.
        if (m_statistics.besideWhen)
            grids.back()->setVisible(m_statistics.besideWhen());
        withNotice(context(), m_statistics.notice, [&] {
            for (std::size_t index = 0; index < tables.size(); ++index)
                grids[index]->setRows(tables[index].lines(grid().rows()));
        });
        // Sums of documents in another currency than the firm's say which, and stand beside those in it. A
        // balance of a series in another currency counts whatever the filter lets through.
        const bool another =
            holdsAnotherCurrency(grid().rows()) || std::ranges::any_of(grids, [](const Grid* sums) {
                return holdsAnotherCurrency(sums->rows());
            });
        if (another) {
            for (Grid* sums : grids) {
                for (const AnyField& field : std::initializer_list<AnyField>{f::mena, f::celkemcz}) {
                    // Sums need not have both columns; a negative number means that this grid
                    // lacks the field.
                    if (const int column = sums->sloupec(field); column >= 0)
                        sums->header().setColumnShown(column, true);
                }
            }
        }
    };
    const Item content = m_statistics.beside ? Item(row(sideBySide)) : sideBySide.front();
    QWidget& page = addPage({"S&tatistika", "Statistika podle výběru", column({caption, content}), sumUp});
    offerPrint().within(page);
    offer(Command::tcmdexcel, [grids] {
        for (const Grid* sums : grids)
            tcmdexcel(*sums);
    }).within(page);
    return page;
}

void DocumentList::offerConversion(Command command, const DocumentKind& target, const QString& mode)
{
    // The target is held by reference and the mode by copy, so pass a kind that outlives the list
    // and not a temporary one.
    offer(command, [this, &target, mode] {
        workspace().call(target.editor, {mode, currentKey()});
    }).when([this] { return ecmd(Command::tcmdedit); });
}

bool DocumentList::remove(const Record& head)
{
    return deleteDocument(context(), m_kind, head[m_kind.key]);
}

void withNotice(const Context& context, const QString& notice, const Action& work)
{
    // Must be a named object: it then lives until the function ends, also when `work` throws,
    // whereas an unnamed one would be gone before the work began.
    const WorkNotice shown(context.dialogue(), notice);
    work();
}

} // namespace zepo
