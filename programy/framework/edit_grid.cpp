/*
 * Lets the user change a grid's cells through one text box and one button that are laid over the
 * current cell. Keys arrive through event() or the box's event filter and meet in handleKey(). A
 * new value, whether typed, picked, toggled or copied, goes through store(), which asks the
 * owner's rules, writes the row and refreshes the form. A move first runs leave(), which may
 * refuse it, and then enterCell(). m_leaving keeps the focus changes that happen in between from
 * entering the cell anew.
 */
#include "programy/framework/edit_grid.h"

#include "core/context.h"
#include "programy/framework/cell_text.h"
#include "programy/framework/grid_header.h"
#include "programy/framework/lookup.h"
#include "programy/framework/pform.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QToolButton>

namespace zepo {
namespace {

bool opensList(const QKeyEvent& event)
{
    const QKeyCombination key = event.keyCombination();
    return key == QKeyCombination(Qt::Key_F6) || key == (Qt::ALT | Qt::Key_Down)
           || key == (Qt::ALT | Qt::Key_Up);
}

} // namespace

EditGrid::EditGrid(Pform& form, const QString& name, const GridColumns& columns, Records& rows,
                   RowRules rules)
    : Grid(form, name, columns),
      m_rules(std::move(rules)),
      m_editor(new QLineEdit(viewport())),
      m_pgsipka(new QToolButton(viewport()))
{
    // These are the owner's own rows and not a copy: the rules add and remove rows there, and
    // store() writes into them.
    gridModel().attach(rows);
    setAccessibleName("Řádky");

    m_editor->hide();
    // The filter sees Tab, Enter and the arrows before the box would use them itself.
    m_editor->installEventFilter(this);
    m_editor->setContextMenuPolicy(Qt::NoContextMenu);

    m_pgsipka->hide();
    m_pgsipka->setObjectName("Pgsipka1");
    m_pgsipka->setArrowType(Qt::DownArrow);
    // A click on the button must leave the focus in the cell, or hasFocusWithin() would fail and
    // the button would hide.
    m_pgsipka->setFocusPolicy(Qt::NoFocus);
    m_pgsipka->setAccessibleName("Výběr ze seznamu");
    connect(m_pgsipka, &QToolButton::clicked, this, &EditGrid::zobrform);

    if (m_rules.append)
        form.offer(Command::tcmdnew, [this] { appendRow(); }).within(*this).when([this] {
            return !m_readOnly;
        });
    if (m_rules.remove)
        form.offer(Command::tcmddelete, [this] { removeRow(); }).within(*this).when([this] {
            return !m_readOnly && hasRows();
        });
}

void EditGrid::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (readOnly) {
        // The typed text is dropped and not stored.
        stopTyping();
        m_open = m_entered = false;
        updateEditorGeometries();
    }
}

void EditGrid::refresh()
{
    Grid::refresh();
    if (!hasRows())
        stopTyping();
    updateEditorGeometries();
}

// Entering and leaving

bool EditGrid::isEditable(int row, int column) const
{
    // The row is tested before mayEnter is asked, so the owner's rule is not called with -1.
    // Without such a rule the column alone decides.
    const ColumnTraits& traits = columns()[column];
    return row >= 0 && !m_readOnly && !traits.readOnly && !traits.isMark()
           && (!m_rules.mayEnter || m_rules.mayEnter(row, traits.field));
}

void EditGrid::cellEntered()
{
    // The focus also comes back here from a pick list that leave() has opened.
    if (m_leaving || form().isClosed())
        return;
    // A box that was opened over another cell must not hand its text to this one.
    if (isTyping() && m_typedCell != currentIndex())
        stopTyping();
    // m_open says that the current cell may be changed, m_entered that leave() still has work to
    // do for it. After a successful leave() the first can still be true while the second is not.
    m_open = m_entered = hasFocusWithin() && isEditable(currentRow(), currentColumn());
    if (isTyping() && hasFocus())
        m_editor->setFocus();
    viewport()->update();
    updateEditorGeometries();
}

bool EditGrid::leave()
{
    // A nested call, an empty grid and a cell that was not entered have nothing to hand over and
    // let the user go.
    if (m_leaving || !hasRows() || !(m_entered || isTyping()))
        return true;
    // Covers the pick lists, messages and rules below, and is reset on each way out.
    const QScopedValueRollback leaving(m_leaving, true);
    const int row = currentRow();
    const ColumnTraits& column = cell();
    // A required code that is still empty is completed through its lookup even if nothing was
    // typed; otherwise the user could simply walk past it. The lookup is tested first because
    // isRequired() uses it.
    const bool missing =
        !isTyping() && column.lookup && current().value(column.field).isEmpty() && isRequired();
    if (missing ? !store(completed(Value::empty(column.field.type()))) : !commitTyping())
        return false;

    // A refusal above returns with m_entered still set, so the next attempt checks the cell again.
    m_entered = false;
    // The rules run by store() may have shortened the rows.
    if (m_rules.left && row < std::ssize(rows())) {
        m_rules.left(row, column.field);
        form().refresh();
    }
    // A rule may have closed the form, and then there is no cell to move to.
    return !form().isClosed();
}

void EditGrid::moveTo(int row, int column)
{
    const auto editable = [](const ColumnTraits& traits) { return !traits.readOnly; };
    // With a single column that can be changed, a move goes to that column whatever was asked for.
    // If it is column 2, moveTo(3, 0) enters row 3, column 2.
    if (std::ranges::count_if(columns(), editable) == 1)
        column = int(std::ranges::find_if(columns(), editable) - columns().begin());
    if ((row != currentRow() || column != currentColumn()) && leave())
        enterCell(row, column);
}

void EditGrid::enterCell(int row, int column)
{
    const QModelIndex before = currentIndex();
    setCurrentCell(row, column);
    // Selecting the cell that is current already is no change to report, so the entry is run by
    // hand.
    if (currentIndex() == before)
        cellEntered();
}

/// Goes to the nearest cell that can be changed, to the right (1) or to the left (-1). False when there is
/// none.
bool EditGrid::moveSideways(int direction)
{
    const std::vector<int> shown = header().shownColumns();
    const int width = int(shown.size());
    // Numbers the shown cells row after row, so a step past the end of a row lands in the next
    // one. With 4 shown columns, row 1 and place 3 give 7; one step right is 8, which is row 2 and
    // place 0.
    const int start = currentRow() * width + int(std::ranges::find(shown, currentColumn()) - shown.begin());
    for (int place = start + direction; place >= 0 && place < std::ssize(rows()) * width;
         place += direction) {
        if (isEditable(place / width, shown[place % width])) {
            enterCell(place / width, shown[place % width]);
            return true;
        }
    }
    return false;
}

void EditGrid::appendRow()
{
    // The current cell may refuse to be left, and then no row is added.
    if (!leave())
        return;
    m_rules.append();
    form().refresh();
    const std::vector<int> shown = header().shownColumns();
    // Takes the last row for the new one, so the owner's rule must append at the end.
    const int row = int(rows().size()) - 1;
    const auto first = std::ranges::find_if(shown, [&](int column) { return isEditable(row, column); });
    enterCell(row, first != shown.end() ? *first : currentColumn());
}

void EditGrid::removeRow()
{
    const int row = currentRow();
    // The row is going away, so its typed text is dropped and its leaving rules are not run.
    stopTyping();
    m_entered = false;
    m_rules.remove(row);
    form().refresh();
    // The row after the removed one has moved up to this index.
    enterCell(row, currentColumn());
}

// Keys

bool EditGrid::event(QEvent* event)
{
    // Here and not in keyPressEvent(), which Tab does not reach.
    if (event->type() == QEvent::KeyPress && handleKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return Grid::event(event);
}

bool EditGrid::eventFilter(QObject* watched, QEvent* event)
{
    // True swallows the key; false lets the box have it.
    if (watched == m_editor && event->type() == QEvent::KeyPress)
        return handleKey(*static_cast<QKeyEvent*>(event));
    return Grid::eventFilter(watched, event);
}

bool EditGrid::handleKey(const QKeyEvent& event)
{
    if (m_readOnly || m_leaving)
        return false;
    // A cell can be left and still be current, for example when Tab found no further cell. The
    // next key enters it again, so that its rules run once more.
    if (!m_entered && !isTyping())
        cellEntered();
    if (opensList(event))
        zobrform();
    else if (event.keyCombination() == QKeyCombination(Qt::Key_F8))
        copyFromAbove();
    else
        return moveByKey(event);
    return true;
}

bool EditGrid::moveByKey(const QKeyEvent& event)
{
    const int key = event.key();
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // A refused leave() counts as handled and keeps the focus here. When no cell is left to go
        // to, false passes Tab on to its usual handling.
        return !leave()
               || moveSideways(key == Qt::Key_Backtab || event.modifiers() & Qt::ShiftModifier ? -1 : 1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pressEnter();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // In a text opened for correction the arrows move the caret. In one typed afresh Left
        // still does.
        if (isTyping() && (m_caretKeys || key == Qt::Key_Left))
            return false;
        // After typing 12 the caret is at 2 of 2 and Right goes to the next cell; with the caret
        // at 1 it moves within the text.
        if (isTyping() && m_editor->cursorPosition() < m_editor->text().size())
            return false;
        moveAlongRow(key == Qt::Key_Left ? -1 : 1);
        return true;
    case Qt::Key_Down:
        // Down on the last row adds a row where the owner allows it; elsewhere it is an ordinary
        // move.
        if (m_rules.append && currentRow() == std::ssize(rows()) - 1) {
            appendRow();
            return true;
        }
        [[fallthrough]];
    case Qt::Key_Up:
        if (leave())
            enterCell(currentRow() + (key == Qt::Key_Up ? -1 : 1), currentColumn());
        return true;
    default:
        return false;
    }
}

/// Unlike Tab, the arrows also stop at cells that can only be looked at.
void EditGrid::moveAlongRow(int direction)
{
    const std::vector<int> shown = header().shownColumns();
    const auto place = std::ranges::find(shown, currentColumn()) - shown.begin() + direction;
    // Stops at both ends of the row. The place is counted among the shown columns, so hidden ones
    // are passed over.
    if (place >= 0 && place < std::ssize(shown))
        moveTo(currentRow(), shown[place]);
}

/// Behind the last cell a filled row is followed by a new one, and an empty row ends the typing.
void EditGrid::pressEnter()
{
    if (!leave() || moveSideways(1))
        return;
    // Columns with choices do not count, so a new row that holds nothing but such a value is still
    // empty.
    const bool filled = hasRows() && std::ranges::any_of(columns(), [this](const ColumnTraits& column) {
                            return !column.choices && !column.valueOf(current()).isEmpty();
                        });
    if (m_rules.append && filled)
        appendRow();
    else                                   // The grid is left, not walked cell by cell.
        QWidget::focusNextPrevChild(true); // NOLINT(bugprone-parent-virtual-call)
}

void EditGrid::keyPressEvent(QKeyEvent* event)
{
    static const std::map<int, CursorAction> jumps{{Qt::Key_PageUp, MovePageUp},
                                                   {Qt::Key_PageDown, MovePageDown},
                                                   {Qt::Key_Home, MoveHome},
                                                   {Qt::Key_End, MoveEnd}};
    const int key = event->key();
    // These keys, like marking, copying and all keys of a read-only grid, keep the meaning that
    // they have in a plain grid.
    const bool toFirstOrLastRow =
        event->modifiers().testFlag(Qt::ControlModifier) && (key == Qt::Key_Home || key == Qt::Key_End);
    const bool marks = key == Qt::Key_Space && cell().isMark();

    if (m_readOnly || toFirstOrLastRow || marks || event->matches(QKeySequence::Copy)) {
        Grid::keyPressEvent(event);
    } else if (jumps.contains(key)) {
        // moveCursor() just works out the target. The move itself goes through moveTo(), so that
        // the cell is properly left.
        if (const QModelIndex target = moveCursor(jumps.at(key), {}); target.isValid())
            moveTo(target.row(), target.column());
    } else {
        // A key that the box ignores travels up to the grid and must not start a second edit. One
        // that is not accepted here goes on to the parent widget.
        event->setAccepted(m_open && hasRows() && !isTyping() && editByKey(*event));
    }
}

bool EditGrid::editByKey(QKeyEvent& event)
{
    const int key = event.key();
    // A cell that works out its text is changed only through its button.
    if (cell().text && hasButton())
        return false;
    // Here Space is the one key with an effect; the others are reported as not handled, so no box
    // opens over a tick.
    if (canToggle(currentColumn())) {
        if (key == Qt::Key_Space)
            toggle();
        return key == Qt::Key_Space;
    }

    // Tested before typesText(), which could otherwise take the space as typed text.
    if (key == Qt::Key_Space && !choices().empty()) {
        showChoices();
    } else if (key == Qt::Key_F2) {
        startTyping(editText(cell(), current()), true);
    } else if (event.matches(QKeySequence::Cut)) {
        QApplication::clipboard()->setText(editText(cell(), current()));
        // The row keeps its value until the empty box is committed.
        startTyping({}, false);
    } else if (typesText(event) || key == Qt::Key_Backspace
               || event.keyCombination() == QKeyCombination(Qt::Key_Delete)
               || event.matches(QKeySequence::Paste)) {
        // The box opens empty and gets the same key, so the first character replaces the old
        // value. Delete and Backspace leave it empty, which clears the cell on commit.
        startTyping({}, false);
        QApplication::sendEvent(m_editor, &event);
        // A key that the cell refuses, such as a letter in an amount, must not empty it.
        if (m_editor->text().isEmpty() && (typesText(event) || event.matches(QKeySequence::Paste)))
            stopTyping();
    } else {
        return false;
    }
    return true;
}

void EditGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click outside the current cell, or on one that toggles, is treated as one more
    // plain press, so quick clicks on a tick are not lost.
    if (event->button() != Qt::LeftButton || indexAt(event->pos()) != currentIndex() || !hasRows()
        || canToggle(currentColumn()))
        mousePressEvent(event);
    else if (m_open && (!choices().empty() || (cell().text && hasButton())))
        zobrform();
    else if (m_open)
        startTyping(editText(cell(), current()), true);
}

// Changing a cell

bool EditGrid::isTyping() const
{
    // The hidden flag is itself the state of typing. isVisible() would also be false whenever the
    // whole form is not shown.
    return !m_editor->isHidden();
}

bool EditGrid::hasFocusWithin() const
{
    // The form remembers its focus widget even while another window is active.
    const QWidget* focus = form().focusWidget();
    return focus == this || focus == m_editor;
}

void EditGrid::startTyping(const QString& text, bool caretKeys)
{
    // True when the stored text was opened for correction, false when a key began a new one. The
    // arrow keys and commitTyping() depend on it.
    m_caretKeys = caretKeys;
    m_typedCell = currentIndex();
    scrollTo(currentIndex());
    // Text for a cell with choices is matched against them, so the format of the field must not
    // limit what can be typed.
    prepareEditor(*m_editor, cell(), choices().empty() ? inputFormatOf(cell(), current()) : InputFormat());
    m_editor->setText(text);
    m_editor->show();
    updateEditorGeometries();
    m_editor->setFocus();
}

void EditGrid::stopTyping()
{
    if (!isTyping())
        return;
    // Before the focus moves, so that the grid does not pass it back; a focused box that is hidden would send
    // it on.
    const QScopedValueRollback leaving(m_leaving, true);
    if (form().focusWidget() == m_editor)
        setFocus();
    m_editor->hide();
}

std::optional<Value> EditGrid::typedValue() const
{
    return inputFormatOf(cell(), current()).parsed(m_editor->text(), form().context().obdobirok);
}

bool EditGrid::commitTyping()
{
    if (!isTyping())
        return true;
    // The box may show fewer decimals than the row holds, and a mere look must not round them.
    if (m_caretKeys && cell().type() == FieldType::Decimal
        && m_editor->text() == editText(cell(), current())) {
        // If the row holds 1.2345 and F2 shows 1.23, an untouched box leaves 1.2345. The same 1.23
        // typed afresh takes the way below and is stored.
        stopTyping();
        return true;
    }
    const Choices offered = choices();
    const std::optional<Value> value =
        offered.empty() ? typedValue() : matchChoice(offered, m_editor->text());
    // A lookup may turn the typed code into another value. If store() refuses, the box stays open
    // with the text.
    if (value)
        return store(cell().lookup ? completed(*value) : *value);
    form().context().dialogue().notice(offered.empty() ? "Neplatná hodnota"
                                                       : "Vyberte hodnotu ze seznamu (F6)");
    // The box stays open with everything selected, so the next character replaces the wrong text.
    m_editor->selectAll();
    return false;
}

/// Puts the value into the current cell and runs the owner's rules. False when it is refused.
bool EditGrid::store(const Value& value)
{
    const int row = currentRow();
    const AnyField field = cell().field;
    const Record before = current();
    // The value is tried on a copy, so one that the field cannot hold leaves the row untouched.
    Record after = before;
    try {
        after.setValue(field, value);
    } catch (const ArithmeticError& error) {
        form().context().dialogue().notice(error.text());
        return false;
    }

    // Compared after the copy has taken the value, so what counts is what the field really holds
    // and not how the value came in.
    const bool changed = after.value(field) != before.value(field);
    if (changed && m_rules.accepts && !m_rules.accepts(row, field, after.value(field)))
        return false;
    // Comes after the refusals, which leave the box open, and before the owner's rule and the
    // refresh, which should not find it over the cell.
    stopTyping();
    if (changed) {
        // Writes this one field and not the whole copy, so whatever the accepts rule has put into
        // the row meanwhile stays.
        gridModel().rows().at(row).setValue(field, value);
        if (m_rules.changed)
            m_rules.changed(row, field, before);
        form().refresh();
    }
    return true;
}

bool EditGrid::canToggle(int column) const
{
    // m_open speaks of the current cell alone, so a logical cell in another column does not count
    // as changeable.
    const bool changeable =
        m_open && column == currentColumn() && columns()[column].type() == FieldType::Logical;
    return changeable || Grid::canToggle(column);
}

void EditGrid::toggle()
{
    if (cell().isMark())
        Grid::toggle();
    else if (m_open)
        store(!current().value(cell().field).as<bool>());
}

// Does nothing in the first row. Text still in the box gives way to the copied value, which is
// taken before store() runs rules that may change the rows.
void EditGrid::copyFromAbove()
{
    // What a button puts into a row, such as a pairing, is more than the one value.
    if (m_open && currentRow() > 0 && !hasButton())
        store(Value(rows()[currentRow() - 1].value(cell().field)));
}

// Lists

bool EditGrid::isRequired() const
{
    // Needs a cell with a lookup, which the callers make sure of. A list without open entries has
    // nothing to choose from, and insisting on a code would then hold the user in the cell.
    const bool wanted = cell().required || (m_rules.required && m_rules.required(currentRow(), cell().field));
    return wanted && cell().lookup->hasOpenEntries(form().db());
}

Value EditGrid::completed(const Value& typed) const
{
    // The last argument is true just for a required cell left empty and tells the lookup that
    // empty will not do.
    return cell().lookup->complete(form().workspace(), typed, typed.isEmpty() && isRequired());
}

Choices EditGrid::choices() const
{
    return cell().choices ? cell().choices(current()) : Choices();
}

bool EditGrid::hasButton() const
{
    // Without a condition of its own a button is there in every row.
    return cell().button && (!cell().hasButton || cell().hasButton(current()));
}

// F6, the arrow button and a double click meet here. A button goes before a lookup, and a lookup
// before plain choices.
void EditGrid::zobrform()
{
    if (!m_open || !hasRows())
        return;
    if (hasButton()) {
        // The button's action gets nothing but the row's index, so the typed text must be in the
        // row first.
        if (!commitTyping())
            return;
        cell().button(currentRow());
        form().refresh();
    } else if (cell().lookup) {
        const Value stored = current().value(cell().field);
        // Text that cannot be read falls back to the stored value, so the pick list still opens.
        const Value typed = isTyping() ? typedValue().value_or(stored) : stored;
        // An empty pick changes nothing, and a box that was open stays open.
        if (const Value picked = cell().lookup->pick(form().workspace(), typed); !picked.isEmpty())
            store(picked);
    } else {
        showChoices();
    }
}

void EditGrid::showChoices()
{
    const Choices offered = choices();
    if (offered.empty())
        return;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* chosen = nullptr;
    for (const Choice& choice : offered) {
        // A menu takes a single & for the mark of a shortcut letter, so "A & B" is passed as "A &&
        // B".
        QAction* action = menu->addAction(QString(choice.text).replace('&', "&&"));
        // The value is captured by copy because popup() returns at once and the choices are gone
        // before the user clicks. Queued, store() runs after the menu has finished with the click,
        // since it may show a message.
        connect(
            action, &QAction::triggered, this, [this, value = choice.value] { store(value); },
            Qt::QueuedConnection);
        // The first choice is highlighted unless another one has the cell's value.
        if (!chosen || choice.value == current().value(cell().field))
            chosen = action;
    }
    const QRect place = visualRect(currentIndex());
    menu->popup(viewport()->mapToGlobal(place.bottomLeft()));
    menu->setActiveAction(chosen);
}

// Where the box and the button lie

void EditGrid::updateEditorGeometries()
{
    // A form that is being destroyed loses the focus after the owner of the rows has gone.
    if (form().isClosed())
        return;
    const QRect place = visualRect(currentIndex());
    const bool hasList =
        m_open && hasRows() && hasFocusWithin() && (cell().lookup || hasButton() || !choices().empty());
    // Beside the cell only where it would cover the code, since there it hides the start of the next one.
    const int side = place.height() * 4 / 5;
    const int textWidth = fontMetrics().horizontalAdvance(currentIndex().data().toString() + ' ');
    // With a row 20 high the button is 20 * 4 / 5 = 16 wide. A cell 60 wide with a text of 50
    // needs 66, so the text does not fit beside it.
    const bool fits = !isTyping() && textWidth + side <= place.width();
    // In the same row a cell from 5 * 16 = 80 wide holds the button even over a long text. A
    // number never counts as roomy, since the button would cover its end.
    const bool roomy = (fits || place.width() >= 5 * side) && !cell().isNumber();
    // At the right edge of the view the button goes inside all the same, because beyond the edge
    // it could not be seen.
    const bool inside = roomy || place.right() + side >= viewport()->width();
    m_pgsipka->setGeometry(place.right() + 1 - (inside ? side : 0), place.top(), side, place.height());
    m_pgsipka->setVisible(hasList);
    m_pgsipka->setToolTip(hasList ? listTip() : QString());
    // The box ends where an inner button begins, so the text does not run under it.
    m_editor->setGeometry(place.adjusted(0, 0, hasList && inside ? -side : 0, 0));
}

QString EditGrid::listTip() const
{
    return "Výběr ze seznamu (F6)";
}

void EditGrid::scrollContentsBy(int dx, int dy)
{
    // The box and the button are placed by hand, so they have to follow the cell when the view
    // scrolls.
    Grid::scrollContentsBy(dx, dy);
    updateEditorGeometries();
}

void EditGrid::focusOutEvent(QFocusEvent* event)
{
    // Hides the button when the focus has gone elsewhere, and keeps it when the focus has just
    // moved into the box.
    Grid::focusOutEvent(event);
    updateEditorGeometries();
}

} // namespace zepo
