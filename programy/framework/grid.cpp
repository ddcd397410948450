/*
 * Shows a list of records as a table and offers searching, column choice and marking to the form
 * as commands, with sorting from the header. The records lie in the model and can change in number
 * before the view learns of it, so syncRowCount() has to run before the current index is relied
 * on. Moves made through setCurrentCell() come back from Qt in currentChanged(), which remembers
 * the column and tells the form. m_order and m_sortedByUser carry the user's sorting over to rows
 * set later. Keys and clicks that choose, edit or mark by command pass through runIfEnabled().
 */
#include "programy/framework/grid.h"

#include "core/context.h"
#include "core/dialogue.h"
#include "platform/text.h"
#include "programy/framework/cell_text.h"
#include "programy/framework/composed_keys.h"
#include "programy/framework/grid_header.h"
#include "programy/framework/grid_painter.h"
#include "programy/framework/grid_search.h"
#include "programy/framework/grid_sloupce.h"
#include "programy/framework/list_fields.h"
#include "programy/framework/lookup.h"
#include "programy/framework/pform.h"
#include "programy/framework/placement.h"
#include "programy/framework/theme.h"
#include "programy/framework/workspace.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <array>
#include <numeric>
#include <optional>

namespace zepo {
namespace {

// Drops the columns that do not exist and fits the rest to the firm. Column numbers throughout the
// grid count in this shortened list, not in the one passed to the constructor.
std::vector<ColumnTraits> traitsFor(const Context& context, const GridColumns& columns)
{
    const ScreenHook& firm = context.oschook;
    std::vector<ColumnTraits> result;
    for (const GridColumn& column : columns) {
        if (!column.traits().exists)
            continue;
        ColumnTraits& traits = result.emplace_back(column.traits());
        traits.caption.replace("CZK", firm.menafirmy);
        traits.tip.replace("CZK", firm.menafirmy);
        // Comes after the currency has been replaced, so a status text taken from the tip names
        // the right one too.
        if (traits.status.isEmpty())
            traits.status = traits.tip;
        if (traits.account)
            traits.picture = firm.countkonto;
        if (traits.lookup) {
            const InputFormat format = traits.lookup->format(context);
            traits.upper |= format.upperCase;
            // A lookup's picture only fills a gap; one set by the column or by its account flag
            // wins.
            if (traits.picture.isEmpty())
                traits.picture = format.picture;
        }
    }
    return result;
}

// Dates become day numbers so that they sort by time and not as text. A udatum text is read
// without its first character, and those that cannot be parsed share the key of a null date and so
// stand together.
Value sortKey(const ColumnTraits& column, const Record& row)
{
    if (column.field == f::udatum)
        return parseDate(row[f::udatum].mid(1)).value_or(QDate()).toJulianDay();
    if (column.type() == FieldType::Date)
        return row.value(column.field).as<QDate>().toJulianDay();
    return column.valueOf(row);
}

/// Returns where the row `followed` has gone.
int sortRows(Records& rows, const ColumnTraits& column, bool descending, int followed)
{
    // Keys are worked out once per row, and the sort then arranges row numbers only, so no record
    // moves until the order is final.
    std::vector<Value> keys;
    keys.reserve(rows.size());
    for (const Record& row : rows)
        keys.push_back(sortKey(column, row));
    // A text's collation key is made once rather than at every comparison, which on a list of a hundred
    // thousand rows is the difference between a second and a fraction.
    std::vector<std::optional<QCollatorSortKey>> textKeys(keys.size());
    for (std::size_t row = 0; row < keys.size(); ++row) {
        if (keys[row].isText())
            textKeys[row] = czechSortKey(keys[row].as<QString>());
    }
    // Collation keys serve only when both values are text; any other pair falls back to compare().
    const auto before = [&](int a, int b) {
        if (textKeys[a] && textKeys[b])
            return textKeys[a]->compare(*textKeys[b]) < 0;
        return compare(keys[a], keys[b]) < 0;
    };

    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Descending swaps the arguments and does not reverse the result, so equal rows keep their
    // earlier order both ways. Sorting by name and then by town therefore leaves the names in
    // order within each town.
    std::ranges::stable_sort(order, [&](int a, int b) { return descending ? before(b, a) : before(a, b); });

    Records sorted;
    sorted.reserve(rows.size());
    for (const int row : order)
        sorted.push_back(std::move(rows[row]));
    rows = std::move(sorted);
    // The place of the old number in the new order: with order 2, 0, 1 the row that was 0 is now
    // 1. An empty list gives 0.
    return int(std::ranges::find(order, followed) - order.begin());
}

} // namespace

Grid::Grid(Pform& form, const QString& name, const GridColumns& columns)
    : QTableView(&form),
      m_form(form),
      m_model(new GridModel(traitsFor(form.context(), columns), this)),
      m_header(new GridHeader(m_model->columns(), this))
{
    // The name has to be set before setUpHeader(), which builds the settings key from it.
    setObjectName(name);
    setAccessibleName("Mřížka");
    setUpView();
    setUpHeader();
    offerCommands();
}

void Grid::setUpView()
{
    setHorizontalHeader(m_header);
    setModel(m_model);
    setItemDelegate(new GridPainter(*this));
    // There is a current cell but no selection; marked rows are kept in the records, under
    // f::vyber.
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    // Tab is to leave the grid for the next widget instead of walking through the cells.
    setTabKeyNavigation(false);
    acceptComposedKeys(*this);
    setShowGrid(false);
    setHorizontalScrollMode(ScrollPerPixel);
    // With scrolling by items the scroll bar's value is a row number, which seradit() relies on to
    // keep the current row at its height.
    setVerticalScrollMode(ScrollPerItem);
    setBackground(viewport(), Barva::backgridsay);

    verticalHeader()->hide();
    // Lowered before the default size is set, so that the style's own minimum cannot make the rows
    // taller.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 3 / 2);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void Grid::setUpHeader()
{
    Settings& oreg = m_form.context().oreg;
    const QString key = QStringList{placementGroup, m_form.name(), objectName()}.join('/');
    m_header->applyDesign();
    // The stored layout is read after the design is applied, so that it has the last word; it is
    // written back when the form closes.
    m_header->getgrid(oreg, key);
    connect(&m_form, &Pform::closing, this, [this, &oreg, key] { m_header->setgrid(oreg, key); });

    const std::vector<int> shown = m_header->shownColumns();
    // The first column to stand in is a shown one that is neither a mark nor read-only, or column
    // 0 if there is none.
    const auto first = std::ranges::find_if(
        shown, [this](int column) { return !columns()[column].isMark() && !columns()[column].readOnly; });
    m_column = first != shown.end() ? *first : 0;

    // A column flagged as sorted tells the order in which rows arrive, and its presence is what
    // lets the user sort at all. m_sortedByUser is not set here, so setRows() leaves that order
    // alone.
    if (const auto sorted = std::ranges::find_if(columns(), &ColumnTraits::sorted);
        sorted != columns().end()) {
        m_order.column = int(sorted - columns().begin());
        m_header->viewport()->setCursor(Qt::PointingHandCursor);
        m_header->setSortIndicatorShown(true);
        showOrder();
        connect(m_header, &QHeaderView::sectionDoubleClicked, this, &Grid::seradit);
    }
}

void Grid::offerCommands()
{
    m_form.offer(Command::tcmdfind, [this] { tcmdfind(); }).within(*this);
    // Both commands run the same method; m_ecmdfindnext decides whether it goes on from the
    // current cell. A changed search text clears it, so the next search begins at the top.
    m_form.offer(Command::tcmdfindnext, [this] { tcmdfind(); }).within(*this).when([this] {
        return m_ecmdfindnext;
    });
    m_form.offer(Command::sloupce, [this] { sloupce(); }).within(*this);
    connect(&m_form.workspace(), &Workspace::searchTextChanged, this, [this] { m_ecmdfindnext = false; });
    offerMarking(*this);
}

// The scope is where the commands apply, which may be a widget other than the grid. Without a
// f::vyber column nothing is offered.
void Grid::offerMarking(QWidget& scope)
{
    if (sloupec(f::vyber) < 0)
        return;
    const auto offer = [&](Command command, Action action) {
        m_form.offer(command, std::move(action)).within(scope).when([this] { return hasRows(); });
    };
    offer(Command::tcmdoznacit, [this] { toggleMark(); });
    offer(Command::tcmdoznacitVse, [this] { changeMarks([](bool) { return true; }); });
    offer(Command::tcmdoznacitZrusit, [this] { changeMarks([](bool) { return false; }); });
    offer(Command::tcmdoznacitObratit, [this] { changeMarks(std::logical_not()); });
}

int Grid::sloupec(const AnyField& field) const
{
    const auto found =
        std::ranges::find_if(columns(), [&](const ColumnTraits& column) { return column.field == field; });
    return found == columns().end() ? -1 : int(found - columns().begin());
}

void Grid::shadeRows(RowTest test)
{
    m_model->shaded = std::move(test);
}

void Grid::tintRows(std::function<Tint(const Record&)> tint)
{
    m_model->tint = std::move(tint);
}

void Grid::setPreferredRows(int count)
{
    m_preferredRows = count;
    updateGeometry();
}

// Sorts before the rows enter the model, if the user has chosen an order. m_replacingRows keeps
// currentChanged() from reporting half-way; the signals follow once the flag is back, and also
// when the current row number stays 0 or the list is empty.
void Grid::setRows(Records rows)
{
    if (m_sortedByUser)
        sortRows(rows, columns()[m_order.column], m_order.descending, 0);
    {
        const QScopedValueRollback replacing(m_replacingRows, true);
        m_model->rows() = std::move(rows);
        m_model->syncRowCount();
        setCurrentRow(0);
    }
    viewport()->update();
    Q_EMIT currentRowChanged();
    Q_EMIT m_form.commandsChanged();
}

Records Grid::markedRows() const
{
    Records marked;
    std::ranges::copy_if(rows(), std::back_inserter(marked),
                         [](const Record& row) { return row.orEmpty(f::vyber); });
    return marked;
}

// Replaces the record where it stands: the list is not sorted again and no signal is sent.
void Grid::setRow(int row, Record record)
{
    m_model->rows().at(row) = std::move(record);
    viewport()->update();
}

// Always fits the present rows, even if the view's index is out of date: index 7 with 5 rows gives
// 4, no index gives 0, and an empty list gives -1.
int Grid::currentRow() const
{
    return std::min(std::max(currentIndex().row(), 0), int(rows().size()) - 1);
}

void Grid::setCurrentRow(int row)
{
    setCurrentCell(row, m_column);
}

void Grid::setCurrentCell(int row, int column)
{
    m_model->syncRowCount();
    // Without rows the upper limit would be -1, below the lower one, so an empty grid is left as
    // it is.
    if (hasRows())
        setCurrentIndex(m_model->index(std::clamp(row, 0, m_model->rowCount() - 1), column));
}

// When no row passes the test, the current row stays and the result is false.
bool Grid::locate(const RowTest& test)
{
    const auto found = std::ranges::find_if(rows(), test);
    if (found != rows().end())
        setCurrentRow(int(found - rows().begin()));
    return found != rows().end();
}

bool Grid::locate(const AnyField& field, const Value& value)
{
    return locate([&](const Record& row) { return row.value(field) == value; });
}

// Shortens the text from its end until some row begins with it: for "Brx" with a row "Brno", "Brx"
// fails and "Br" finds it. An empty text finds nothing.
bool Grid::locateBeginning(const Field<QString>& field, const QString& text)
{
    for (QString beginning = text; !beginning.isEmpty(); beginning.chop(1)) {
        if (locate([&](const Record& row) { return row[field].startsWith(beginning, Qt::CaseInsensitive); }))
            return true;
    }
    return false;
}

void Grid::chooseByTyping(RowText text, QString typed)
{
    m_choiceText = std::move(text);
    m_typed = std::move(typed);
}

// The typed text is kept whole even when only its beginning matched, so the next character is
// added after the unmatched ones. If nothing fits, the current row stays.
void Grid::chooseTyped(const QString& typed)
{
    m_typed += typed;
    for (QString beginning = m_typed; !beginning.isEmpty(); beginning.chop(1)) {
        if (locate([&](const Record& row) {
                return m_choiceText(row).startsWith(beginning, Qt::CaseInsensitive);
            }))
            break;
    }
    scrollTo(currentIndex());
}

// An unknown field keeps the current column and a negative row the current row. The column is
// shown first, since a hidden one cannot be scrolled to.
void Grid::nastfocus(const AnyField& field, int row)
{
    const int column = sloupec(field) >= 0 ? sloupec(field) : m_column;
    m_header->setColumnShown(column, true);
    setCurrentCell(row >= 0 ? row : currentRow(), column);
    m_form.focusOn(*this);
    scrollTo(currentIndex());
}

void Grid::navigate(Step step)
{
    const int last = int(rows().size()) - 1;
    // Indexed by Step, so the order here has to follow its enumerators. On the last of 5 rows the
    // targets are 0, 3, 4, 4.
    const std::array targets{0, std::max(currentRow() - 1, 0), std::min(currentRow() + 1, last), last};
    if (hasRows())
        moveTo(targets[int(step)], m_column);
}

void Grid::seradit(int column)
{
    if (column < 0 || columns()[column].text)
        return;
    // The same column again turns the direction round; another one starts ascending.
    m_order = {column, m_order.column == column && !m_order.descending};
    m_sortedByUser = true;
    showOrder();

    // Remembers how far below the top row the current one stands, and scrolls to the same distance
    // afterwards: row 50 under top row 40 gives 10, so if it moves to 200, the top becomes 190.
    const int line = currentRow() - verticalScrollBar()->value();
    // Ten years of the journal take about a second.
    std::optional<WorkNotice> notice;
    if (rows().size() >= 100'000)
        notice.emplace(form().context().dialogue(), "Řadím řádky seznamu.");
    // The current record is followed to its new place. Its row number may change, and then
    // currentRowChanged goes out although the record is the same.
    setCurrentRow(sortRows(m_model->rows(), columns()[column], m_order.descending, currentRow()));
    verticalScrollBar()->setValue(currentRow() - line);
    viewport()->update();
}

void Grid::showOrder()
{
    m_header->setSortIndicator(m_order.column, m_order.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void Grid::tcmdfind()
{
    const QString text = m_form.workspace().searchText().trimmed();
    m_form.focusOn(*this);
    if (text.isEmpty()) {
        m_form.messagebox({.instruction = "Není co najít",
                           .text = "Do vyhledávacího pole nebyl zadán žádný text, není co vyhledávat.",
                           .icon = MessageIcon::Search});
        return;
    }

    // A repeated search starts one column further on, or it would find the current cell again; a
    // new one starts from a default Cell.
    const Cell start = m_ecmdfindnext ? Cell{currentRow(), m_column + 1} : Cell{};
    const std::optional<Cell> found = findCell(*this, text, start);
    // A failed search also clears the flag, so the next one starts afresh and the command to find
    // the next is disabled.
    m_ecmdfindnext = found.has_value();
    if (found) {
        moveTo(found->row, found->column);
    } else {
        m_form.messagebox({.instruction = "Záznam nenalezen",
                           .text = "Žádný záznam vyhovující zadání nebyl nalezen.",
                           .icon = MessageIcon::Search,
                           .footer = text});
    }
}

void Grid::sloupce()
{
    chooseColumns(*this);
    // The current cell must not stay in a column that has just been hidden.
    if (isColumnHidden(m_column))
        moveTo(currentRow(), m_header->shownColumns().front());
}

// Needs a current row; the offered command sees to that by being enabled only when there are rows.
void Grid::toggleMark()
{
    Record& row = m_model->rows().at(currentRow());
    row.put(f::vyber, !row.orEmpty(f::vyber));
    viewport()->update();
    Q_EMIT marksChanged();
}

// Sends marksChanged once after all rows are done, not once for each.
void Grid::changeMarks(const std::function<bool(bool)>& change)
{
    for (Record& row : m_model->rows())
        row.put(f::vyber, change(row.orEmpty(f::vyber)));
    viewport()->update();
    Q_EMIT marksChanged();
}

// Asks the form first, so keys and clicks obey the same conditions as the command elsewhere. The
// result lets the caller try another command or pass the key on.
bool Grid::runIfEnabled(Command command)
{
    const bool enabled = m_form.ecmd(command);
    if (enabled)
        m_form.tcmd(command);
    return enabled;
}

void Grid::refresh()
{
    // Read before the sync and already held within the present rows, so the index can be put right
    // if the number of rows has changed.
    const int row = currentRow();
    m_model->syncRowCount();
    if (currentIndex().row() != row)
        setCurrentRow(row);
    viewport()->update();
}

QSize Grid::sizeHint() const
{
    const int frame = 2 * frameWidth();
    // The columns ask for their natural width, but for no more than 130 digits; beyond that the
    // grid scrolls sideways.
    const int widest = 130 * fontMetrics().horizontalAdvance('0');
    return {std::min(m_header->naturalWidth(), widest) + verticalScrollBar()->sizeHint().width() + frame,
            m_header->sizeHint().height() + m_preferredRows * verticalHeader()->defaultSectionSize() + frame};
}

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    viewport()->update();
    // An invalid index, as in an emptied grid, leaves the column remembered, so rows set later
    // open in the same one.
    if (current.isValid())
        m_column = current.column();
    if (m_replacingRows)
        return;
    cellEntered();
    if (current.row() != previous.row()) {
        Q_EMIT currentRowChanged();
        Q_EMIT m_form.commandsChanged();
    }
    // Only the focused grid may write to the status bar, otherwise one being filled in the
    // background would overwrite the text.
    if (hasFocus()) {
        QStatusTipEvent status(columns()[m_column].status);
        QApplication::sendEvent(this, &status);
    }
}

void Grid::focusInEvent(QFocusEvent* event)
{
    if (m_form.isClosed())
        return;
    // Brings the index up to date before the base class and cellEntered() use it.
    refresh();
    QTableView::focusInEvent(event);
    cellEntered();
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    if (m_choiceText && typesText(*event))
        return chooseTyped(event->text());
    static constexpr std::array modifiers{Qt::Key_Shift, Qt::Key_Control, Qt::Key_Meta, Qt::Key_Alt,
                                          Qt::Key_AltGr};
    // A modifier alone does not end the typed text, or Shift for a capital letter would start it
    // anew.
    if (std::ranges::find(modifiers, event->key()) == modifiers.end())
        m_typed.clear();
    const bool control = event->modifiers() & Qt::ControlModifier;
    const int key = event->key();
    // Enter is accepted only if its command ran, so otherwise the form can still receive it. Typed
    // characters open the search in the workspace; keys without text, and copying, go to the
    // table, and the rest is ignored so that it travels on to the parent.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        event->setAccepted(!control && runIfEnabled(Command::tcmdvybrat));
    else if (key == Qt::Key_Space)
        runIfEnabled(Command::tcmdoznacit);
    else if (control && (key == Qt::Key_Home || key == Qt::Key_End))
        navigate(key == Qt::Key_Home ? Step::First : Step::Last);
    else if (typesText(*event))
        Q_EMIT m_form.workspace().searchStarted(event->text());
    else if (event->text().isEmpty() || event->matches(QKeySequence::Copy))
        QTableView::keyPressEvent(event);
    else
        event->ignore();
}

void Grid::mousePressEvent(QMouseEvent* event)
{
    m_drag = {};
    m_typed.clear();
    const QModelIndex cell = indexAt(event->pos());
    if (!cell.isValid())
        return;
    moveTo(cell.row(), cell.column());
    // moveTo() need not end on the clicked cell, and then nothing may be toggled in the old one.
    if (currentIndex() != cell || !canToggle(cell.column()))
        return;
    // The left button toggles at once. The right one only notes the column, as it is not yet known
    // whether a drag or a menu will follow.
    if (event->button() == Qt::LeftButton)
        toggle();
    else if (event->button() == Qt::RightButton)
        m_drag.column = cell.column();
}

void Grid::mouseMoveEvent(QMouseEvent* event)
{
    const int row = rowAt(event->pos().y());
    if (m_drag.column < 0 || row < 0 || row == m_drag.actrow)
        return;
    // A quick pointer skips rows.
    const int step = row > m_drag.actrow ? 1 : -1;
    // Toggles each row passed since the last event, without the one already done: from 4 to 7 it
    // takes 5, 6 and 7, from 4 to 2 it takes 3 and 2. Before the first row is noted, only the row
    // under the pointer is toggled.
    for (int passed = m_drag.actrow < 0 ? row : m_drag.actrow + step; passed != row + step; passed += step) {
        moveTo(passed, m_drag.column);
        toggle();
    }
    m_drag.actrow = row;
}

void Grid::mouseReleaseEvent(QMouseEvent* event)
{
    // The drag is cleared before the menu is requested, so that it is over whatever the menu leads
    // to. A right press that toggled no row was a plain click, and the menu held back earlier is
    // asked for here.
    const Drag drag = std::exchange(m_drag, {});
    if (drag.column >= 0 && drag.actrow < 0) {
        QContextMenuEvent request(QContextMenuEvent::Mouse, event->pos(), event->globalPosition().toPoint());
        QApplication::sendEvent(&m_form, &request);
    }
}

// Over a check box the second click counts as another press, so quick clicks toggle each time. The
// same goes for a cell that is not current; elsewhere choosing comes first, and editing follows
// only if choosing is disabled.
void Grid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex cell = indexAt(event->pos());
    if (!cell.isValid() || event->button() != Qt::LeftButton || cell != currentIndex()
        || canToggle(cell.column()))
        mousePressEvent(event);
    else if (!runIfEnabled(Command::tcmdvybrat))
        runIfEnabled(Command::tcmdedit);
}

void Grid::contextMenuEvent(QContextMenuEvent* event)
{
    // Over a check box the menu waits for the release, since this may be the start of a drag.
    event->setAccepted(m_drag.column >= 0);
}

void Grid::resizeEvent(QResizeEvent* event)
{
    // Measured before the base class handles the new size. Only a row that was in sight is kept
    // there when the grid gets lower; one the user had scrolled away from stays away.
    const int top = rowViewportPosition(currentRow());
    const bool wasInSight = top >= 0 && top < event->oldSize().height();
    QTableView::resizeEvent(event);
    if (wasInSight && event->size().height() < event->oldSize().height()) {
        // scrollTo() may also scroll sideways, so the horizontal position is put back.
        const int across = horizontalScrollBar()->value();
        scrollTo(currentIndex());
        horizontalScrollBar()->setValue(across);
    }
}

void Grid::showEvent(QShowEvent* event)
{
    refresh();
    QTableView::showEvent(event);
    // Queued, so that the scrolling happens after the current event is handled; with this as the
    // context, the call is dropped if the grid is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { scrollTo(currentIndex()); }, Qt::QueuedConnection);
}

} // namespace zepo
