/*
 * Shows the rows of a view in a grid and keeps the lower grid, the further pages and the commands
 * in step with them. Rows reach the grid through nactivyber(), which takes the filter's condition,
 * calls readRows() and then settles the current row; followRow() passes a change of row on to the
 * rest. A successful reading sets zmenenVyber(), and catchUp() reads again when it finds that flag
 * unset. The constructor only builds and connects, and started() does the first reading.
 */
#include "programy/framework/list_form.h"

#include "core/context.h"
#include "core/dialogue.h"
#include "platform/text.h"
#include "programy/framework/filter_grid.h"
#include "programy/framework/focus_order.h"
#include "programy/framework/grid_export.h"
#include "programy/framework/lookup.h"
#include "programy/framework/workspace.h"
#include "schema/fields.h"

#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zepo {
namespace {

constexpr int smallestGridHeight = 70;

QWidget& filterPage(FilterGrid& filter)
{
    return column({filter, note("Text: nov* nebo n?vák     Rozmezí: 100..200 nebo 1.1.26..31.3.26     "
                                "Porovnání: >=1000 nebo <>0     Více hodnot: a|b     Výběr ze seznamu: F6")});
}

} // namespace

ListForm::ListForm(const Opening& opening, ListDescription description)
    : Pform(opening),
      m_description(std::move(description)),
      m_pages(&pages({})),
      m_split(new QSplitter(Qt::Vertical)),
      m_grid(new Grid(*this, "Grid1", m_description.columns))
{
    if (!m_description.objectName.isEmpty())
        setObjectName(m_description.objectName);
    setWindowTitle(m_description.caption);
    setHelpId(m_description.helpId);
    setNavratovykod(Value::empty(m_description.key.type()));

    m_grid->setAccessibleName(m_description.caption);
    m_grid->shadeRows([](const Record& row) { return row.orEmpty(f::uzavreno); });
    m_split->setObjectName("DragLine1");
    m_split->setChildrenCollapsible(false);
    m_split->addWidget(m_grid);
    m_pages->setTabBarAutoHide(true);
    m_pages->setDocumentMode(true);
    // The list page must come first and the filter page second, since listPage(), showListPage(),
    // showFilterPage() and isOnFilterPage() go by the indices 0 and 1.
    appendPage({m_description.page, m_description.pageTip, column({m_split})});
    if (!m_description.filter.empty()) {
        m_filter = new FilterGrid(*this, m_description.filter);
        appendPage({"&Filtr", "Nastavení filtrů výběru", filterPage(*m_filter)});
    }
    setContent(*m_pages, false);

    m_grid->offerMarking(listPage());
    // The action looks at m_rowsGrid and m_rowsOf when the command runs, so a lower grid that is
    // added after this constructor is passed on too.
    offerOnRow(Command::tcmdexcel, [this] { tcmdexcel(*m_grid, {m_rowsGrid, m_rowsOf}); });
    if (isPickList())
        offerOnRow(Command::tcmdvybrat, [this] { tcmdvybrat(); });

    connect(m_grid, &Grid::currentRowChanged, this, &ListForm::followRow);
    connect(m_pages, &QTabWidget::currentChanged, this, &ListForm::turnedPage);
    connect(this, &Pform::activated, this, &ListForm::catchUpSoon);
    connect(this, &Pform::outdated, this, &ListForm::catchUpSoon);
}

QWidget& ListForm::listPage() const
{
    return *m_pages->widget(0);
}

// Without a row the result is null, not the empty value of the key's type. nactivyber() tells by
// this that there is no row to return to.
Value ListForm::currentKey() const
{
    return hasRows() ? m_grid->current().value(m_description.key) : Value();
}

Grid& ListForm::addRowsGrid(const GridColumns& columns, RowsOf rowsOf)
{
    // followRow() takes a set m_rowsGrid as the sign that m_rowsOf can be called, so the two
    // belong together.
    m_rowsOf = std::move(rowsOf);
    m_rowsGrid = new Grid(*this, "Grid2", columns);
    m_rowsGrid->setAccessibleName("Řádky dokladu");
    m_rowsGrid->setPreferredRows(5);
    m_split->addWidget(m_rowsGrid);
    // The list takes the height that the form gains; the lower grid keeps its own.
    m_split->setStretchFactor(0, 1);
    for (Grid* grid : {m_grid, m_rowsGrid})
        grid->setMinimumHeight(smallestGridHeight);
    rememberSplit(*m_split);
    return *m_rowsGrid;
}

void ListForm::addFooter(QWidget& footer)
{
    // The splitter's parent is the column made in the constructor, so the footer lands below both
    // grids and takes no part in the dragging.
    m_split->parentWidget()->layout()->addWidget(&footer);
}

QWidget& ListForm::appendPage(const Page& page)
{
    QWidget& widget = zepo::addPage(*m_pages, page);
    // The margin grows with the font: a height of 18 gives 6.
    const int margin = fontMetrics().height() / 3;
    widget.layout()->setContentsMargins(margin, margin, margin, margin);
    return widget;
}

QWidget& ListForm::addPage(const ListPage& page)
{
    QWidget& widget = appendPage({page.caption, page.tip, page.content});
    // Further pages start at index 2 with a filter and at 1 without one, so they are remembered by
    // widget and not by index.
    m_furtherPages.push_back({&widget, page.show, page.needsRow});
    if (const Grid* grid = widget.findChild<Grid*>())
        offer(Command::tcmdexcel, [grid] { tcmdexcel(*grid); }).within(widget).when([grid] {
            return grid->hasRows();
        });
    return widget;
}

void ListForm::showListPage()
{
    m_pages->setCurrentIndex(0);
}

void ListForm::showFilterPage()
{
    if (m_filter)
        m_pages->setCurrentIndex(1);
}

CommandOffer& ListForm::offerOnList(Command command, Action action)
{
    return offer(command, std::move(action)).within(listPage());
}

CommandOffer& ListForm::offerOnRow(Command command, Action action)
{
    return offerOnList(command, std::move(action)).when([this] { return hasRows(); });
}

void ListForm::offerEditor(const QString& editor)
{
    offerOnList(Command::tcmdnew, [this, editor] {
        callEditor(editor, {"N", Value::empty(m_description.key.type())});
    });
    offerOnRow(Command::tcmdedit, [this, editor] { callEditor(editor, {"E", currentKey()}); });
}

void ListForm::offerCopy(const QString& editor)
{
    offerOnRow(Command::tcmdkopie, [this, editor] { callEditor(editor, {"K", currentKey()}); });
}

void ListForm::offerTemplates(const QString& editor, const QString& modul)
{
    offerOnList(Command::tcmdsablony, [this, editor, modul] {
        // The editor gets the key that the chooser returned, not the current row's; an empty
        // answer ends the command.
        if (const Value chosen = workspace().call("sablony", {modul}); !chosen.isEmpty())
            callEditor(editor, {"S", chosen});
    });
}

void ListForm::offerLinks(const QString& modul)
{
    offerOnRow(Command::tcmdodkazy, [this, modul] {
        workspace().call("odkazy", {modul, currentKey()});
        // lodkazy comes with the reading, so a change of the links shows only after a new one.
        nactivyber();
    });
}

void ListForm::offerDelete(std::function<bool(const Record&)> remove)
{
    offerOnRow(Command::tcmddelete, [this, remove = std::move(remove)] {
        // Noted before the row goes. Of five rows, deleting row 2 stands on row 2 again, which is
        // the next record moved up; deleting row 4 finds only rows 0 to 3 and goes where
        // afterDeletingLast says.
        const int place = m_grid->currentRow();
        if (!remove(current()))
            return;
        workspace().aktualizujPrehledy();
        if (!nactivyber())
            return;
        if (place < std::ssize(m_grid->rows()))
            m_grid->setCurrentRow(place);
        else
            m_grid->navigate(m_description.afterDeletingLast);
    });
}

void ListForm::offerListPrint()
{
    offerPrint().within(listPage()).when([this] { return hasRows(); });
}

void ListForm::callEditor(const QString& editor, const Arguments& arguments)
{
    const Value saved = workspace().call(editor, arguments);
    if (!saved.isEmpty()) {
        nactivyber(saved);
        return;
    }
    // Mostly this means that nothing was saved, but it may be the key of a new row, as the VAT rate 0 is.
    const auto hasKey = [&](const Record& row) { return row.value(m_description.key) == saved; };
    // With the rows 12 and 21 and the answer 0, no row has that key, so a list that is out of date
    // is read again and stands on 0 if it has appeared. If 0 was listed before, or the list is
    // still current, nothing is read here.
    if (!zmenenVyber() && std::ranges::none_of(m_grid->rows(), hasKey) && nactivyber())
        m_grid->locate(hasKey);
}

bool ListForm::nactivyber(const Value& key)
{
    // Taken before the rows are replaced, because currentKey() looks into the grid.
    const Value wanted = key.isNull() ? currentKey() : key;
    std::optional<Records> rows;
    // Without a filter the condition is a default one, which still counts as present, so the view
    // is read. A filter that yields no condition skips readRows().
    if (const std::optional<ListCondition> condition = m_filter ? m_filter->condition() : ListCondition()) {
        const WorkNotice notice(context().dialogue(), "Načítám data...");
        // Set before the call, so that an exception from readRows() leaves it true; an empty
        // optional keeps it true as well. catchUpSoon() then stays quiet until a reading succeeds,
        // while turning a page still tries again.
        m_readingFailed = true;
        rows = readRows(*condition);
        m_readingFailed = !rows;
    }
    if (!rows) {
        // An invalid filter admits no row, so nothing of the rows read before remains to be acted on.
        m_grid->setRows({});
        refresh();
        showFilterPage();
        return false;
    }

    setZmenenVyber(true);
    // The old scroll position is put back so that the view does not jump; scrollTo() below still
    // brings the current row into sight.
    const int topRow = m_grid->verticalScrollBar()->value();
    m_grid->setRows(std::move(*rows));
    m_grid->verticalScrollBar()->setValue(topRow);
    // locate() also stands on the row it finds, so navigate() is left for a record that is gone or
    // was never asked for.
    if (wanted.isNull() || !m_grid->locate(m_description.key, wanted))
        m_grid->navigate(m_description.start);
    m_grid->scrollTo(m_grid->currentIndex());
    // Emitted only when the current row is settled, so that receivers can work with current().
    Q_EMIT listRead();
    refresh();
    return true;
}

PrintData ListForm::printData()
{
    PrintData data{.list = m_grid->rows(), .current = m_grid->currentRow()};
    for (const GridColumn& column : m_description.columns)
        data.fields.push_back(column.traits().field);
    return data;
}

std::optional<Records> ListForm::readRows(const ListCondition& condition)
{
    return m_description.view.read(db(), condition);
}

void ListForm::standOnTyped(const Value& typed)
{
    // An unknown key leads to the first row, even where nactivyber() has just gone to the last one
    // because the description starts there.
    if (!m_grid->locate(m_description.key, typed))
        m_grid->setCurrentRow(0);
}

QString ListForm::choiceText(const Record& row) const
{
    const Value key = row.value(m_description.key);
    // Trailing blanks are dropped here as started() drops them from the typed text, so "AB  " and
    // "AB" compare equal. A key that is neither text nor integer gives an empty text.
    if (key.isText())
        return trimRight(key.as<QString>());
    return key.isInteger() ? QString::number(key.as<qint64>()) : QString();
}

void ListForm::tcmdvybrat()
{
    closeWith(currentKey());
}

void ListForm::started()
{
    // Lets turnedPage() and catchUpSoon() act from now on. The first reading waits until here
    // because a constructor would not reach a derived class's readRows().
    m_started = true;
    focusOn(*m_grid);
    if (nactivyber() && isPickList()) {
        standOnTyped(arguments()[0]);
        if (!arguments().attachment<PickedFromField>())
            return;
        // A text that the list stands on whole was a choice already; keys typed now begin another.
        const Value& given = arguments()[0];
        QString typed = given.isText() ? trimRight(given.as<QString>()) : QString();
        // With "ab1" given and the list standing on "AB1", typed is cleared; with "AB" given it
        // stays "AB" and is handed to the grid as the text begun.
        if (hasRows() && choiceText(current()).compare(typed, Qt::CaseInsensitive) == 0)
            typed.clear();
        m_grid->chooseByTyping([this](const Record& row) { return choiceText(row); }, typed);
    }
}

void ListForm::catchUp()
{
    // While the filter page is shown, reading waits until the user leaves it. Elsewhere outdated
    // rows are read first, so that show() finds the list current. After a failed reading nothing
    // is left to do, since nactivyber() has already refreshed the form.
    if (isOnFilterPage() || (!zmenenVyber() && !nactivyber()))
        return;
    const auto page = std::ranges::find(m_furtherPages, m_pages->currentWidget(), &FurtherPage::widget);
    // Turning to the list comes back here through turnedPage(), which finds the rows current and
    // does not read them twice.
    if (page != m_furtherPages.end() && page->needsRow && !hasRows())
        showListPage();
    else if (page != m_furtherPages.end() && page->show)
        page->show();
    refresh();
}

/// Not at once: the command that saved is usually about to read the list itself, at the saved record.
void ListForm::catchUpSoon()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            // These tests run when the event loop reaches the call, not when the signal came. By
            // then the command may have read the list, closed the form or brought another to the
            // front.
            if (m_started && !isClosed() && !zmenenVyber() && !m_readingFailed
                && workspace().activeForm() == this)
                catchUp();
        },
        Qt::QueuedConnection);
}

void ListForm::turnedPage()
{
    if (!m_started || isClosed())
        return;
    // A click on a tab arrives before the form has made the filter hand over its open cell.
    if (m_filter && !isOnFilterPage() && !m_filter->leave())
        return showFilterPage();
    catchUp();
    enablePages();

    // Fetched only now, as catchUp() may have turned to another page.
    QWidget& page = *m_pages->currentWidget();
    const std::vector<QWidget*> stops = focusOrder(page);
    const auto first = std::ranges::find_if(stops, [this](QWidget* stop) { return canFocus(*stop, *this); });
    auto* grid = page.findChild<Grid*>();
    // The list page names its upper grid outright, since findChild() could yield the lower one.
    // Elsewhere a grid is preferred, then the first control that can take the focus, then the page
    // itself.
    focusOn(&page == &listPage() ? *m_grid : grid ? *grid : first != stops.end() ? **first : page);
}

void ListForm::followRow()
{
    setEcmdodkazyactiv(hasRows() && m_grid->current().orEmpty(f::lodkazy));
    // Without a current row the lower grid is emptied, so m_rowsOf is never asked about a missing
    // head.
    if (m_rowsGrid)
        m_rowsGrid->setRows(hasRows() ? m_rowsOf(m_grid->current()) : Records());
    enablePages();
}

void ListForm::enablePages()
{
    for (const FurtherPage& page : m_furtherPages) {
        // The page being shown is skipped, because Qt turns away from a current tab that gets
        // disabled. The others open only from index 0, the list.
        if (page.needsRow && page.widget != m_pages->currentWidget())
            m_pages->setTabEnabled(m_pages->indexOf(page.widget), hasRows() && m_pages->currentIndex() == 0);
    }
}

bool ListForm::isOnFilterPage() const
{
    // Without a filter, index 1 belongs to a further page.
    return m_filter && m_pages->currentIndex() == 1;
}

} // namespace zepo
