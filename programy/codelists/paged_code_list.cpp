/*
 * Shows the entries of one table on tabs, with a grid for each page, and applies the commands to
 * the grid in front. The grids are created in the order of the list's pages, so the tab index
 * finds both the grid and its page. The constructor only builds the form; started() picks the
 * first page and loads it. From then on read() reloads the page in front, while the others keep
 * their old rows until they are shown. Derived classes change the reading, the question and the
 * delete through virtual methods.
 */
#include "programy/codelists/paged_code_list.h"

#include "core/context.h"
#include "platform/text.h"
#include "programy/framework/ciselnik.h"
#include "programy/framework/lookup.h"
#include "programy/framework/saving.h"
#include "programy/framework/workspace.h"
#include "schema/fields.h"

#include <QLayout>
#include <QTabWidget>

namespace zepo {
namespace {

constexpr Field<QString> strana{"strana"};

} // namespace

PagedCodeList::PagedCodeList(const Opening& opening, PagedList list)
    : Pform(opening), m_list(std::move(list)), m_frame(&pages({}))
{
    if (!m_list.objectName.isEmpty())
        setObjectName(m_list.objectName);
    setWindowTitle(m_list.caption);
    setHelpId(m_list.helpId);
    setNavratovykod(QString());

    const int margin = fontMetrics().height() / 3;
    for (const CodeListPage& page : m_list.pages) {
        auto* grid = new Grid(*this, "Grid" + page.value, page.columns);
        grid->setAccessibleName(page.caption);
        grid->shadeRows([](const Record& row) { return row.orEmpty(f::uzavreno); });
        m_grids.push_back(grid);
        addPage(*m_frame, {page.caption, page.tip, *grid})
            .layout()
            ->setContentsMargins(margin, margin, margin, margin);
    }
    m_frame->setDocumentMode(true);
    setContent(*m_frame, false);
    offerCommands();
}

void PagedCodeList::offerCommands()
{
    // Looks up the grid at the time of the call, so one condition serves whichever page is in
    // front.
    const auto hasRows = [this] { return grid().hasRows(); };
    offer(Command::tcmdnew, [this] { callEditor("N", {}); });
    offer(Command::tcmdedit, [this] { callEditor("E", currentKey()); }).when(hasRows);
    offer(Command::tcmddelete, [this] { tcmddelete(); }).when(hasRows);
    offerPrint();
    if (isPickList())
        offer(Command::tcmdvybrat, [this] { closeWith(currentKey()); }).when(hasRows);
}

Grid& PagedCodeList::grid() const
{
    return *m_grids.at(m_frame->currentIndex());
}

const CodeListPage& PagedCodeList::page() const
{
    return m_list.pages.at(m_frame->currentIndex());
}

PrintData PagedCodeList::printData()
{
    PrintData data;
    for (const CodeListPage& page : m_list.pages) {
        for (Record& row : readPage(page.value))
            data.list.push_back(row.put(strana, page.caption));
    }
    return data;
}

std::optional<Record> PagedCodeList::typedEntry() const
{
    if (!isPickList())
        return std::nullopt;
    // A key may occur on several pages, or on one that this list leaves out, so the rows are
    // searched for the first whose page is here. If the list shows just "B", a row of the same
    // code under "P" is skipped.
    for (const Record& entry : db().select(m_list.table, m_list.key.name() + " = ?", arguments()[0])) {
        if (indexOfPage(entry[m_list.pageField]) >= 0)
            return entry;
    }
    return std::nullopt;
}

void PagedCodeList::showPage(const QString& value)
{
    if (const int index = indexOfPage(value); index >= 0)
        m_frame->setCurrentIndex(index);
}

Records PagedCodeList::readPage(const QString& value) const
{
    // The field names come from the list's description and are joined into the text; the page's
    // value is bound as a parameter.
    return db().select(m_list.table,
                       m_list.pageField.name() + " = ? ORDER BY " + m_list.key.name() + " COLLATE czech",
                       value);
}

bool PagedCodeList::mayDelete(const Record& row)
{
    return context().confirm(deleteCodeQuestion(row[m_list.key], row[m_list.title]));
}

void PagedCodeList::remove(const Record& row)
{
    db().remove(row);
}

void PagedCodeList::started()
{
    const std::optional<Record> typed = typedEntry();
    // The page must be in front before read(), which loads and searches the current one.
    if (typed)
        showPage((*typed)[m_list.pageField]);
    read(typed ? (*typed)[m_list.key] : QString());
    if (isPickList() && arguments().attachment<PickedFromField>()) {
        // A code found whole was a choice already; keys typed now begin another.
        const Value& given = arguments()[0];
        const QString text = typed || !given.isText() ? QString() : trimRight(given.as<QString>());
        // Each grid learns to choose by typing, but the text given by the calling field goes to
        // the one in front; the rest start with none.
        for (Grid* each : m_grids)
            each->chooseByTyping([key = m_list.key](const Record& row) { return trimRight(row[key]); },
                                 each == &grid() ? text : QString());
    }
    focusOn(grid());

    // Connected after the first page is chosen, so that showPage above does not cause a second
    // read. When the signal comes the index is already the new one, so currentKey() gives the row
    // last current on the page now shown.
    connect(m_frame, &QTabWidget::currentChanged, this, [this] {
        read(currentKey());
        focusOn(grid());
    });
    // Its own pick list, or another workstation, may have changed the entries meanwhile.
    connect(this, &Pform::activated, this, [this] { read(currentKey()); });
}

int PagedCodeList::indexOfPage(const QString& value) const
{
    const auto found = std::ranges::find(m_list.pages, value, &CodeListPage::value);
    return found == m_list.pages.end() ? -1 : int(found - m_list.pages.begin());
}

QString PagedCodeList::currentKey() const
{
    return grid().hasRows() ? grid().current()[m_list.key] : QString();
}

void PagedCodeList::read(const QString& key)
{
    // The rows come first, as locate searches them, and refresh last, as the commands depend on
    // whether there are rows.
    grid().setRows(readPage(page().value));
    grid().locate(m_list.key, key);
    refresh();
}

void PagedCodeList::callEditor(const QString& mode, const QString& key)
{
    // The editor answers with the key that it saved, which becomes the current row; an empty
    // answer leaves the grid as it is.
    if (const Value saved = workspace().call(m_list.editor, {mode, key, page().value}); !saved.isEmpty())
        read(saved.as<QString>());
}

void PagedCodeList::tcmddelete()
{
    const Record row = grid().current();
    const int place = grid().currentRow();
    // The question is asked before the transaction opens, so no lock waits for the user. A refusal
    // or a failed delete leaves the rows untouched.
    if (!mayDelete(row) || !ulozittabulky(context(), [&] { remove(row); }))
        return;
    workspace().aktualizujPrehledy();
    read({});
    // Puts the cursor where the deleted row was: after deleting row 4 of 10 it stands on the
    // former row 5.
    grid().setCurrentRow(place);
}

} // namespace zepo
