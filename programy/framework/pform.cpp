/*
 * Runs a form's focus, commands, refreshing and closing. m_entered names the widget whose control
 * has yet to be left, and it may differ from Qt's focus widget after a click; leaveControl()
 * settles the old control before enter() takes the new one. Keyboard moves go through moveFocus(),
 * while focus that moved otherwise is caught up with by focusEntered() and the queued
 * followFocus(). refresh() applies the rules, then refreshes the controls, then announces the
 * commands. m_refreshing and m_leaving stop these steps from nesting, and m_closed ends them once
 * the form is closing.
 */
#include "programy/framework/pform.h"

#include "core/context.h"
#include "programy/framework/control.h"
#include "programy/framework/focus_order.h"
#include "programy/framework/icons.h"
#include "programy/framework/layout.h"
#include "programy/framework/placement.h"
#include "programy/framework/theme.h"
#include "programy/framework/workspace.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <ranges>

namespace zepo {
namespace {

// Starts at the widget itself and climbs, so an editor inside a compound control counts as that
// control. Null for a null widget or when no ancestor is a Control.
Control* controlAround(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (auto* control = dynamic_cast<Control*>(widget))
            return control;
    }
    return nullptr;
}

// Climbs to the top, so nested pages are turned at every level. The pages of a QTabWidget sit in a
// stack inside it; that stack must be turned through the tab widget, or the tab bar would not
// follow.
void turnToPageOf(QWidget& widget)
{
    for (QWidget* page = &widget; page->parentWidget(); page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(page);
        else if (stack)
            stack->setCurrentWidget(page);
    }
}

/// The container itself when nothing in it can take the focus.
QWidget* firstStopIn(QWidget& container)
{
    for (QWidget* stop : focusOrder(container)) {
        if (canFocus(*stop, container))
            return stop;
    }
    return &container;
}

// The nearest text wins, and on one widget the status tip goes before the tool tip. The search
// ends below the form, so the form's own tips are not used.
QString statusTextOf(const QWidget* widget)
{
    for (; widget && !qobject_cast<const Pform*>(widget); widget = widget->parentWidget()) {
        if (const QString text = widget->statusTip(); !text.isEmpty())
            return text;
        if (const QString text = widget->toolTip(); !text.isEmpty())
            return text;
    }
    return {};
}

void showStatusText(QWidget& workspace, const QString& text)
{
    QStatusTipEvent event(text);
    QApplication::sendEvent(&workspace, &event);
}

// The keypad's Enter carries KeypadModifier and still counts; Shift+Enter or Ctrl+Enter does not.
bool isEnter(const QKeyEvent& event)
{
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
           && !(event.modifiers() & ~Qt::KeypadModifier);
}

} // namespace

Pform::Pform(const Opening& opening, Kind kind)
    : m_workspace(opening.workspace),
      m_name(opening.name),
      m_arguments(opening.arguments),
      m_kind(opening.called ? Kind::Modal : kind)
{
    setObjectName(m_name);
    setWindowIcon(icon(m_name));
    // Tests the kind asked for, not m_kind: an agenda called for a result is Modal by now and
    // still needs this first size.
    if (kind == Kind::Agenda)
        m_windowStyle.characters = {110, 30};
}

Pform::~Pform()
{
    // Set first, so that focus changes during destruction find a closed form and leave no control.
    m_closed = true;
    if (m_hosted)
        m_workspace.release(*this);
    // While this object is whole: a dying child may still move the focus or emit a signal.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

Context& Pform::context() const
{
    return m_workspace.context();
}

Database& Pform::db() const
{
    return context().db();
}

void Pform::setContent(QWidget& content, bool padded)
{
    auto* box = new QVBoxLayout(this);
    if (!padded)
        box->setContentsMargins({});
    box->addWidget(&content);
    for (QLabel* label : content.findChildren<QLabel*>()) {
        // With a menafirmy of "EUR", a label "Cena CZK" becomes "Cena EUR". Labels with word wrap
        // keep their text.
        if (!label->wordWrap())
            label->setText(label->text().replace("CZK", context().oschook.menafirmy));
    }
    nameControls(content);
}

void Pform::setDefaultButton(QAbstractButton& button)
{
    m_defaultButton = &button;
    setLook(&button, Look::Primary);
}

void Pform::rememberSplit(QSplitter& splitter)
{
    // The splitter must already hold its parts, because their minimum heights and sizes are set
    // here and now. Its position is written back on closing(), which a form that was never hosted
    // does not emit.
    getline(context().oreg, m_name, splitter);
    connect(this, &Pform::closing, &splitter,
            [this, &splitter] { setline(context().oreg, m_name, splitter); });
}

CommandOffer& Pform::offer(Command command, Action action)
{
    // A std::list keeps its elements in place, so the returned reference stays good while other
    // offers come and go, until withdraw() removes this one.
    return m_offers.emplace_back(command, std::move(action));
}

CommandOffer& Pform::offerPrint()
{
    return offer(Command::tcmdprint,
                 [this] { m_workspace.call("tisk", Arguments{objectName()}.with(this)); });
}

void Pform::withdraw(Command command)
{
    m_offers.remove_if([command](const CommandOffer& offer) { return offer.command() == command; });
    Q_EMIT commandsChanged();
}

const CommandOffer* Pform::findOffer(Command command) const
{
    for (const CommandOffer& offer : m_offers | std::views::reverse) {
        if (offer.command() == command && offer.standsIn(focusWidget()))
            return &offer;
    }
    return nullptr;
}

bool Pform::ecmd(Command command) const
{
    const CommandOffer* offer = m_closed ? nullptr : findOffer(command);
    return offer && offer->isEnabled();
}

// A command without an offer brings the notice; one that is offered but disabled, or belongs to a
// closed form, passes silently.
void Pform::tcmd(Command command)
{
    if (!offers(command)) {
        context().dialogue().notice("Není naprogramováno");
    } else if (ecmd(command)) {
        findOffer(command)->run();
        Q_EMIT commandsChanged();
    }
}

void Pform::setEcmdodkazyactiv(bool hasLinks)
{
    if (std::exchange(m_ecmdodkazyactiv, hasLinks) != hasLinks)
        Q_EMIT commandsChanged();
}

void Pform::onRefresh(Action rule)
{
    m_rules.push_back(std::move(rule));
}

void Pform::enableWhen(QWidget& widget, Condition condition)
{
    // The rule stays in m_rules as long as the form lives, and the widget may go earlier, hence
    // the guarded pointer.
    onRefresh([target = QPointer(&widget), condition = std::move(condition)] {
        if (target)
            target->setEnabled(condition());
    });
}

void Pform::showWhen(QWidget& widget, Condition condition)
{
    onRefresh([target = QPointer(&widget), condition = std::move(condition)] {
        // Showing a widget that is in no layout would make a window of it.
        if (target && target->parentWidget())
            target->setVisible(condition());
    });
}

void Pform::refresh()
{
    // Rules may call refresh() themselves or set it off; the inner call returns at once instead of
    // recursing.
    if (!m_hosted || m_refreshing)
        return;
    const QScopedValueRollback refreshing(m_refreshing, true);
    // Runs over a copy, because a rule may call onRefresh() and make m_rules reallocate. A rule
    // added that way first runs at the next refresh.
    for (const Action& rule : std::vector(m_rules))
        rule();
    // Collected after the rules, so widgets that a rule has made are included. The guarded
    // pointers cover a control that is deleted while another one refreshes.
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (const QPointer<QWidget>& child : QList<QPointer<QWidget>>(children.begin(), children.end())) {
        if (auto* control = dynamic_cast<Control*>(child.data()))
            control->refresh();
    }
    Q_EMIT commandsChanged();
}

void Pform::setZmenenVyber(bool current)
{
    m_zmenenVyber = current;
    if (!current)
        Q_EMIT outdated();
}

bool Pform::leaveControl()
{
    // After a click the focus is already in the next control, so m_entered goes before the focus
    // widget.
    const QPointer<QWidget> left = m_entered ? m_entered.data() : focusWidget();
    Control* control = controlAround(left);
    // A call from within leave() counts as agreed, so a control is not asked again while it is
    // still answering.
    if (!control || m_leaving || m_closed)
        return true;

    const QScopedValueRollback leaving(m_leaving, true);
    bool passed = false;
    try {
        passed = control->leave();
    } catch (...) {
        // The control has not been left, so the focus goes back into it. Where it went it would come back to
        // after the message, and the control would be left and fail again, as for a locked file, without end.
        if (left && !m_closed)
            giveFocus(*left, false);
        throw;
    }
    // leave() may have closed the form; then the answer is false and the callers do not go on to
    // move the focus or turn a page.
    if (passed)
        return !m_closed;
    if (left && !m_closed)
        focusOn(*left);
    return false;
}

void Pform::focusOn(QWidget& widget)
{
    giveFocus(widget, true);
}

void Pform::giveFocus(QWidget& widget, bool entering)
{
    QWidget* target = &widget;
    while (target->focusProxy())
        target = target->focusProxy();
    // A container that takes no focus itself passes it to the first stop inside it.
    if (target->focusPolicy() == Qt::NoFocus)
        target = firstStopIn(*target);
    // The page is turned first, since a widget on a covered page cannot show the focus. m_entered
    // is set before setFocus(), so that focusEntered() finds the same control and queues no
    // followFocus().
    turnToPageOf(*target);
    if (entering)
        enter(target);
    target->setFocus(Qt::TabFocusReason);
    if (auto* box = qobject_cast<QLineEdit*>(target))
        box->selectAll();
}

bool Pform::focusField(const AnyField& field)
{
    QWidget* found = nullptr;
    for (QWidget* child : findChildren<QWidget*>()) {
        const auto* control = dynamic_cast<const Control*>(child);
        // isHidden() is true only for a widget hidden by itself, so controls on covered pages
        // still qualify. A visible one is preferred: with the field on pages 1 and 3 and page 3 in
        // front, the find on page 1 gives way to that on page 3.
        if (control && control->shows(field) && child->isEnabled() && !child->isHidden()
            && (!found || (child->isVisibleTo(this) && !found->isVisibleTo(this))))
            found = child;
    }
    if (found)
        focusOn(*found);
    return found != nullptr;
}

void Pform::focusFirst()
{
    focusOn(*firstStopIn(*this));
}

void Pform::moveOnFromFullBox(quint64 typedAt)
{
    const QPointer<QWidget> box = focusWidget();
    // Leaving the box may open a form, such as a message about its value, before the user's habitual Tab
    // or Enter arrives; the workspace keeps that key from the new form, and then it is swallowed already.
    const QScopedValueRollback moving(m_workspace.m_movingOn, QPointer<Pform>(this));
    m_workspace.m_movedOnAt = typedAt;
    m_workspace.m_keyWhileMovingOn = false;
    moveFocus(true);
    // Set after moveFocus(), because focusEntered() clears the flag on the way. It stays false
    // when the focus did not move or the workspace has already caught the key.
    m_movedOnByItself = focusWidget() != box && !std::exchange(m_workspace.m_keyWhileMovingOn, false);
}

bool Pform::isHabitualKey(const QKeyEvent& event) const
{
    const bool tab = event.key() == Qt::Key_Tab && !event.modifiers();
    return tab || (isEnter(event) && !m_defaultButton);
}

bool Pform::swallowsHabitualKey(const QKeyEvent& event)
{
    // The first key clears the flag whatever it is, so a Tab that comes after another key moves as
    // usual.
    return std::exchange(m_movedOnByItself, false) && isHabitualKey(event);
}

void Pform::enter(QWidget* widget)
{
    m_entered = widget;
    if (Control* control = controlAround(widget))
        control->enter();
}

void Pform::statusTipChanged(const QWidget& widget)
{
    QWidget* const focus = QApplication::focusWidget();
    if (focus && (focus == &widget || widget.isAncestorOf(focus)) && m_workspace.activeForm() == this)
        showStatusText(m_workspace, statusTextOf(focus));
}

void Pform::focusEntered(QWidget& widget)
{
    m_movedOnByItself = false;
    // Within one control only the pointer is updated. With no control to leave, the new one is
    // entered at once; otherwise leaving waits for the event loop.
    if (controlAround(m_entered) == controlAround(&widget))
        m_entered = &widget;
    else if (!controlAround(m_entered))
        enter(&widget);
    else
        QMetaObject::invokeMethod(this, &Pform::followFocus, Qt::QueuedConnection);
    showStatusText(m_workspace, statusTextOf(&widget));
    Q_EMIT commandsChanged();
}

/// A click or an access key has moved the focus, so the control behind it is left now, outside the focus
/// event.
void Pform::followFocus()
{
    if (m_leaving || m_closed || m_workspace.activeForm() != this)
        return;
    // The focus may have returned to the entered control before this call arrives, and then
    // nothing is left.
    if (controlAround(m_entered) != controlAround(focusWidget()) && leaveControl())
        enter(focusWidget());
}

void Pform::moveFocus(bool forward)
{
    std::vector<QWidget*> stops = focusOrder(*this);
    const auto focusedStop = [&] {
        return std::ranges::find_if(stops, [this](QWidget* stop) { return holds(*stop, focusWidget()); });
    };
    // Qt also comes here when the focused widget is hidden or disabled, which is no wish to leave it now.
    // When a page was turned over it, it is still left, though later: from the event loop, as after a click.
    const QWidget* from = focusWidget();
    const bool pageTurned = from && from->isEnabled() && !from->isVisible() && !from->isHidden();
    if (from && from->isEnabled() && from->isVisible()) {
        const QPointer<QWidget> before = focusedStop() == stops.end() ? nullptr : *focusedStop();
        if (!leaveControl())
            return;
        // Leaving may have run rules that show, hide or enable controls, so the order is read
        // again. If the focus has also been moved elsewhere meanwhile, that choice stands.
        stops = focusOrder(*this);
        const bool movedByRule = before && !holds(*before, focusWidget());
        if (movedByRule)
            return;
    }

    if (!forward)
        std::ranges::reverse(stops);
    // Puts the current stop last: from B in A, B, C the order becomes C, A, B, and backwards A, C,
    // B. The search thus wraps round and tries B itself at the end.
    if (const auto current = focusedStop(); current != stops.end())
        std::rotate(stops.begin(), current + 1, stops.end());
    const auto next = std::ranges::find_if(stops, [this](QWidget* stop) { return canFocus(*stop, *this); });
    // After a turned page the old control stays in m_entered, so focusEntered() can still have it
    // left.
    if (next != stops.end())
        giveFocus(**next, !pageTurned);
}

bool Pform::focusNextPrevChild(bool next)
{
    if (!m_closed && isVisible())
        moveFocus(next);
    // True even when nothing moved, so Qt takes the Tab as handled.
    return true;
}

void Pform::pressEnter()
{
    // A focused push button goes before the default button.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
        button->click();
    else if (m_defaultButton && m_defaultButton->isEnabled() && m_defaultButton->isVisible())
        m_defaultButton->click();
    else
        moveFocus(true);
}

void Pform::turnPage(int step)
{
    auto* tabs = findChild<QTabWidget*>();
    if (!tabs || !leaveControl())
        return;
    for (int tried = 1; tried < tabs->count(); ++tried) {
        // Adding the count keeps the index from going negative: on page 0 of 4 with step -1 it
        // gives (0 + 4 - 1) % 4 = 3. Hidden and disabled pages are passed over.
        const int page = (tabs->currentIndex() + tabs->count() + step * tried) % tabs->count();
        if (tabs->isTabVisible(page) && tabs->isTabEnabled(page))
            return tabs->setCurrentIndex(page);
    }
}

void Pform::keyPressEvent(QKeyEvent* event)
{
    const QKeyCombination key = event->keyCombination();
    if (key == QKeyCombination(Qt::Key_Escape) || key == (Qt::CTRL | Qt::Key_F4)) {
        cancel();
    } else if (isEnter(*event)) {
        pressEnter();
    } else if (const int step = pageStep(*event)) {
        turnPage(step);
    } else if (key == (Qt::SHIFT | Qt::Key_F10)) {
        const QWidget* at = focusWidget() ? focusWidget() : this;
        QContextMenuEvent request(QContextMenuEvent::Keyboard, {}, at->mapToGlobal(at->rect().center()));
        contextMenuEvent(&request);
    } else {
        event->ignore();
    }
}

void Pform::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_rightClickMenu.isEmpty())
        Q_EMIT m_workspace.rightClickMenuWanted(this, event->globalPos());
}

Button Pform::messagebox(const Message& message) const
{
    return context().messagebox(message);
}

Value Pform::exec()
{
    return m_workspace.exec(*this);
}

void Pform::zavrit()
{
    // A second call does nothing, and a form that is not hosted is only marked as closed.
    if (std::exchange(m_closed, true) || !m_hosted)
        return;
    Q_EMIT closing();
    showStatusText(m_workspace, {});
    m_workspace.release(*this);
}

void Pform::closeWith(Value result)
{
    // Stored before closing, so that the result is in place when closing() is emitted and the
    // workspace releases the form.
    m_navratovykod = std::move(result);
    zavrit();
}

} // namespace zepo
