/*
 * Plays the user by sending key and mouse events to the windows and reading the controls back.
 * Steps go through run() and the event pump, so that one which opens a modal form still returns to
 * the test. Names are resolved by lookFor(), which rates the active form's widgets with fit(), and
 * larger steps such as fill() are put together from focus(), press() and type(). A step that
 * cannot be done throws from stop(). Keys typed ahead wait in m_queuedKeys, which a modal form's
 * own loop goes on emptying.
 */
#include "tests/support/user.h"

#include "programy/framework/focus_order.h"
#include "programy/framework/grid.h"
#include "programy/framework/guarded_application.h"
#include "programy/framework/layout.h"
#include "programy/framework/msgbox.h"
#include "programy/framework/text_box.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QWindow>

#include <gtest/gtest.h>

namespace zepo {
namespace {

/// Hidden by itself or with its group, as opposed to lying on another page.
bool isHiddenOnItsPage(const QWidget* widget)
{
    // A stacked widget hides the pages that are not in front, so a hidden page is passed over,
    // while a widget or group hidden inside it counts.
    for (; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        if (widget->isHidden() && !qobject_cast<QStackedWidget*>(widget->parentWidget()))
            return true;
    }
    return false;
}

/// 0 when the widget does not go by the name; otherwise the higher, the better it fits.
int fit(const QWidget& widget, const QString& name)
{
    const auto* button = qobject_cast<const QAbstractButton*>(&widget);
    const bool named = widget.objectName() == name;
    const bool captioned = button && plainCaption(button->text()) == name;
    if (!named && !captioned && widget.accessibleName() != name)
        return 0;
    // Each weight exceeds the sum of those below it, so a stronger reason always wins, and the 1
    // keeps a poor match above 0. A visible text box found by its object name gets 1 + 16 + 8 + 4
    // + 2 = 31, the same box on a page behind 29, and a visible Psaybox that matches only by its
    // accessible name 1 + 16 + 2 = 19.
    return 1 + 16 * !isHiddenOnItsPage(&widget) + 8 * (named || captioned)
           + 4 * !dynamic_cast<const Psaybox*>(&widget) + 2 * widget.isVisible();
}

/// A real dialog or pop-up takes the keys before the main window.
QWidget& keyboardWindow(const QWidget& workspace)
{
    // The pop-up comes first because it takes the keys even from the modal dialog that opened it.
    for (QWidget* window : {QApplication::activePopupWidget(), QApplication::activeModalWidget()}) {
        if (window)
            return *window;
    }
    return *workspace.window();
}

QString textOfKey(QKeyCombination key)
{
    // As on X11, where Alt does not take the character away, and Tab, with or without Ctrl, is "\t".
    if (key.key() == Qt::Key_Tab)
        return "\t";
    // Up to Key_ydiaeresis a key's code is also its Latin-1 character; beyond it are keys such as
    // F5 or Down, which write nothing. So N gives "n", Shift+N gives "N" and Ctrl+N gives no text,
    // while Return gives "\r" with any modifier.
    if (key.keyboardModifiers() & ~(Qt::ShiftModifier | Qt::AltModifier) || key.key() > Qt::Key_ydiaeresis)
        return key.key() == Qt::Key_Return ? "\r" : "";
    const QChar character(key.key());
    return key.keyboardModifiers() & Qt::ShiftModifier ? character : character.toLower();
}

QPoint sensitivePoint(const QWidget& widget)
{
    // Qt's check boxes and radio buttons react only on the indicator and its caption, so the
    // centre of a wide one may do nothing.
    const bool hasIndicator = widget.inherits("QCheckBox") || widget.inherits("QRadioButton");
    return hasIndicator ? QPoint(6, widget.height() / 2) : widget.rect().center();
}

} // namespace

User::User(Workspace& workspace) : m_workspace(workspace)
{
    // The text is kept until message() reads that failure; otherwise the destructor fails the
    // test. The cast is unchecked, so the application must be a GuardedApplication.
    connect(static_cast<GuardedApplication*>(qApp), &GuardedApplication::failed, this,
            [this](const Message& message) { m_unreadFailure = message.text; });
    connect(&workspace, &Workspace::modalStarting, this, [this](Pform* form) {
        // Its loop goes on with the keys, as a nested loop of Qt's goes on with the window system's queue.
        if (!m_queuedKeys.empty())
            QMetaObject::invokeMethod(this, &User::deliverQueuedKeys, Qt::QueuedConnection);
        // Inside the pump the test gets control back while the form is open. Outside it the test
        // would hang in the form's loop, so the form is closed and the test fails.
        if (m_pump.isInside())
            return;
        ADD_FAILURE() << "\"" << qPrintable(form->name())
                      << "\" was opened outside User::run() and nobody can answer it.";
        form->zavrit();
    });
    run([&] {
        workspace.window()->show();
        workspace.window()->activateWindow();
    });
    waitUntil([&] { return workspace.window()->isActiveWindow(); });
}

User::~User()
{
    if (!m_unreadFailure.isEmpty())
        ADD_FAILURE() << "Unexpected error: " << qPrintable(m_unreadFailure);
    closeEverything();
}

/// A form that closes may let its caller open the next one.
void User::closeEverything()
{
    // Pop-ups and dialogs go before forms, and every round looks again at what is open. The limit
    // ends the loop when a form refuses to close or keeps opening another.
    for (int round = 0; round < 100; ++round) {
        QWidget& window = keyboardWindow(m_workspace);
        if (&window != m_workspace.window())
            run([&] { window.close(); });
        else if (!m_workspace.forms().empty())
            run([this] { m_workspace.forms().back()->zavrit(); });
        else
            return;
    }
}

void User::stop(const QString& problem) const
{
    QString screen = "the active form is \"" + formName() + '"';
    // A message box is often what stands in the way, so its words go into the error in place of a
    // form name.
    if (const auto* box = dynamic_cast<Msgbox*>(m_workspace.activeForm()))
        screen = "a message says: " + box->message().instruction + " / " + box->message().text + " / "
                 + box->message().footer;
    throw std::runtime_error((problem + "; " + screen).toStdString());
}

void User::run(std::function<void()> action)
{
    m_pump.run(std::move(action));
}

void User::open(const QString& form, const Arguments& arguments)
{
    // The arguments are captured by copy, because run() may return while the action is still
    // inside a modal form, when the caller's references are gone.
    run([=, this] { m_workspace.open(form, arguments); });
}

void User::call(const QString& form, const Arguments& arguments)
{
    // Clears the previous answer, so that result() stays empty while the form is open. The
    // assignment below finishes only when the form closes, which may be during a later step.
    m_result.reset();
    run([=, this] { m_result = m_workspace.call(form, arguments); });
}

void User::strike(QKeyCombination key, const QString& text)
{
    // Press and release are separate runs, each asking anew for the window: when the press opens
    // or closes a dialog, the release goes to the window that has the keys by then.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        run([=, this] {
            QWindow* window = keyboardWindow(m_workspace).windowHandle();
            qt_handleKeyEvent(window, type, key.key(), key.keyboardModifiers(), text);
        });
    }
}

QKeyCombination User::keyNamed(const QString& name) const
{
    // In Qt's key names "Enter" is the key on the numeric keypad, and the main one is "Return".
    const QKeyCombination key = QKeySequence::fromString(QString(name).replace("Enter", "Return"))[0];
    if (key.key() == Qt::Key_unknown)
        stop("There is no key \"" + name + '"');
    // Window systems report Shift+Tab as Backtab with Shift still held, and Qt's focus handling
    // expects it so.
    if (key.key() == Qt::Key_Tab && (key.keyboardModifiers() & Qt::ShiftModifier))
        return QKeyCombination(key.keyboardModifiers(), Qt::Key_Backtab);
    return key;
}

void User::press(const QString& keys)
{
    for (const QString& name : keys.split(' ', Qt::SkipEmptyParts)) {
        const QKeyCombination key = keyNamed(name);
        strike(key, textOfKey(key));
    }
}

void User::typeAhead(const QString& keys, const QString& thenClick)
{
    for (const QString& name : keys.split(' ', Qt::SkipEmptyParts)) {
        const QKeyCombination key = keyNamed(name);
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            m_queuedKeys.push_back({type, key, textOfKey(key), {}});
    }
    if (!thenClick.isEmpty()) {
        QWidget& target = control(thenClick);
        // The place is settled before any key is delivered, so the click lands there even if the
        // keys put another form over it.
        const QPoint at = target.mapTo(m_workspace.window(), sensitivePoint(target));
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            m_queuedKeys.push_back({type, {}, {}, at});
    }
    run([this] { deliverQueuedKeys(); });
    // A key or a click is two events, press and release, so four events left are reported as 2.
    if (!m_queuedKeys.empty())
        stop("Keys are left over: " + QString::number(m_queuedKeys.size() / 2));
}

void User::deliverQueuedKeys()
{
    while (!m_queuedKeys.empty()) {
        // The event is copied and removed before it is sent, because sending it may open a modal
        // form whose loop calls this method again. The inner call then goes on with the next
        // event, and none is delivered twice; the outer loop later finds only what is left.
        const QueuedKey next = m_queuedKeys.front();
        m_queuedKeys.pop_front();
        if (next.type == QEvent::MouseButtonPress || next.type == QEvent::MouseButtonRelease) {
            QWidget& window = *m_workspace.window();
            const bool pressed = next.type == QEvent::MouseButtonPress;
            qt_handleMouseEvent(window.windowHandle(), next.at, window.mapToGlobal(next.at),
                                pressed ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton, next.type, {},
                                pressed ? 1000 : 1001);
            continue;
        }
        // The window is looked up for every key, since the key before it may have opened or closed
        // a dialog.
        qt_handleKeyEvent(keyboardWindow(m_workspace).windowHandle(), next.type, next.key.key(),
                          next.key.keyboardModifiers(), next.text);
    }
}

void User::type(const QString& text)
{
    for (const QChar character : text) {
        // Tab and Enter go through press(), which gives them their key codes. Other characters are
        // struck under the upper-case code that Qt uses for letters, with the character itself as
        // text: "a" and "A" are both Key_A and differ only in the text.
        if (character == '\t' || character == '\n')
            press(character == '\t' ? "Tab" : "Enter");
        else
            strike(Qt::Key(character.toUpper().unicode()), character);
    }
}

void User::focus(const QString& name)
{
    QWidget& target = control(name);
    if (!target.isEnabled() || isHiddenOnItsPage(&target))
        stop('"' + name + "\" is disabled or hidden");
    Pform& active = form();
    // An untouched box is not asked, or a required one that merely had the focus would open its pick list.
    const auto* box = dynamic_cast<TextBox*>(active.focusWidget());
    // Leaving a control may run its checks, so it is skipped when the focus is already inside the
    // target.
    const bool mustLeave = (!box || box->isTouched()) && !holds(target, active.focusWidget());
    run([&active, &target, mustLeave] {
        if (!mustLeave || active.leaveControl())
            active.focusOn(target);
    });
    // leaveControl() may refuse, or a message may have opened meanwhile; either way later keys
    // would go to the wrong place, so the step ends here.
    if (m_workspace.activeForm() != &active || !holds(target, active.focusWidget()))
        stop("The focus cannot go to \"" + name + '"');
}

void User::fill(const QString& name, const QString& text)
{
    focus(name);
    QWidget& target = control(name);
    // A widget that contains radio buttons is treated as one control whose value is the chosen
    // option.
    if (qobject_cast<QComboBox*>(&target) || qobject_cast<QCheckBox*>(&target)
        || target.findChild<QRadioButton*>())
        return choose(target, text);

    // The focus widget is what really takes the keys, and it may lie inside the target. The
    // guarded pointer becomes null if typing closes the form and deletes the box.
    const QPointer<QWidget> box = QApplication::focusWidget();
    // Called by name because line edits and multi-line boxes both have this slot but share no
    // class that declares it. Backspace then deletes the selection, so an empty text clears the
    // box.
    run([box] { QMetaObject::invokeMethod(box, "selectAll"); });
    press("Backspace");
    type(text);
    // A box that was typed full has been left already; a key that does nothing lets the next Tab count.
    if (box && box->hasFocus())
        press("Tab");
    else
        strike(Qt::Key_Shift, {});
}

void User::choose(QWidget& target, const QString& text)
{
    if (auto* list = qobject_cast<QComboBox*>(&target)) {
        const int index = list->findText(text);
        if (index < 0)
            stop("There is no choice \"" + text + '"');
        run([list, index] {
            list->setCurrentIndex(index);
            // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(),
            // so code that listens to it needs this.
            Q_EMIT list->activated(index);
        });
    } else if (auto* box = qobject_cast<QCheckBox*>(&target)) {
        // Space toggles the box, so it is pressed only when the state differs. Any text but "1"
        // means unchecked.
        if (box->isChecked() != (text == u"1"))
            press("Space");
    } else {
        for (QRadioButton* option : target.findChildren<QRadioButton*>()) {
            if (plainCaption(option->text()) == text)
                return click(*option);
        }
        stop("There is no option \"" + text + '"');
    }
}

bool User::clickTab(const QString& caption)
{
    for (QTabBar* bar : form().findChildren<QTabBar*>()) {
        for (int tab = 0; tab < bar->count(); ++tab) {
            // Only tabs on screen count, so a page of an inner tab widget can be clicked only once
            // its outer page is in front.
            if (bar->isVisible() && bar->isTabVisible(tab) && plainCaption(bar->tabText(tab)) == caption) {
                click(*bar, bar->tabRect(tab).center());
                return true;
            }
        }
    }
    return false;
}

void User::click(const QString& name)
{
    // A button goes before a tab of the same name, but a tab goes before any other control, such
    // as a label that repeats its caption.
    if (!qobject_cast<QAbstractButton*>(lookFor(name)) && clickTab(name))
        return;
    QWidget& target = control(name);
    if (!target.isEnabled())
        stop('"' + name + "\" is disabled");
    // The control lies on a page behind; focus() goes to it first, and drag() stops the test if it
    // is still not on screen.
    if (!target.isVisible())
        focus(name);
    click(target);
}

void User::mouse(QTest::MouseAction action, QWidget& window, QPoint at, Qt::MouseButton button)
{
    // QTest's own helpers would process events, and take two quick clicks for a double one.
    static int timestamp = 0;
    // The state lasts between calls, so that moves carry the button pressed before them, as a drag
    // needs.
    static Qt::MouseButtons held;
    // The time alone tells Qt a double click from two single ones. Two clicks come at 1000, 1001
    // and 2001, 2002, too far apart to be joined. In doubleClick() the second press is
    // MouseDClick, which adds only 1: 1000, 1001, 1002, 1003. It is sent as an ordinary press, and
    // Qt makes the double click of it.
    timestamp += action == QTest::MousePress ? 1000 : 1;
    if (action != QTest::MouseMove)
        held.setFlag(button, action != QTest::MouseRelease);
    const QEvent::Type type = action == QTest::MouseMove      ? QEvent::MouseMove
                              : action == QTest::MouseRelease ? QEvent::MouseButtonRelease
                                                              : QEvent::MouseButtonPress;
    // Handle and position are worked out before the run, and the values are copied, as the event
    // may open a modal form and outlast this call.
    run([=, handle = window.windowHandle(), global = window.mapToGlobal(at), buttons = held,
         time = timestamp] {
        qt_handleMouseEvent(handle, at, global, buttons, type == QEvent::MouseMove ? Qt::NoButton : button,
                            type, {}, time);
    });
}

void User::click(QWidget& widget, std::optional<QPoint> at, Qt::MouseButton button)
{
    const QPoint point = at.value_or(sensitivePoint(widget));
    // A click is a drag of no length, so it shares the scrolling and the checks there, and no
    // moves are sent.
    drag(widget, point, point, button);
}

void User::doubleClick(QWidget& widget, QPoint at)
{
    QWidget& window = *widget.window();
    const QPoint point = widget.mapTo(&window, at);
    for (const auto action :
         {QTest::MousePress, QTest::MouseRelease, QTest::MouseDClick, QTest::MouseRelease})
        mouse(action, window, point, Qt::LeftButton);
}

void User::drag(QWidget& widget, QPoint from, QPoint to, Qt::MouseButton button)
{
    if (!widget.isVisible())
        stop("\"" + widget.objectName() + "\" is not on screen");
    // Scrolls each area around the widget, from the innermost outwards, so that the point can be
    // hit. A widget outside the scrolled content, such as a scroll bar, needs none. The position
    // in the window is taken only afterwards, since scrolling changes it.
    for (QWidget* above = widget.parentWidget(); above; above = above->parentWidget()) {
        if (auto* scroller = qobject_cast<QScrollArea*>(above);
            scroller && scroller->widget()->isAncestorOf(&widget)) {
            const QPoint point = widget.mapTo(scroller->widget(), from);
            scroller->ensureVisible(point.x(), point.y(), 2, 2);
        }
    }
    // The press or a move may close and delete the window. The moves then stop, and the release
    // goes to the main window, so the button does not stay held.
    const QPointer<QWidget> window = widget.window();
    const QPoint start = widget.mapTo(window, from);
    const QPoint way = to - from;
    mouse(QTest::MousePress, *window, start, button);
    constexpr int steps = 16;
    // Multiplying before dividing keeps rounding from adding up: for a way of 40 the last step is
    // 40 * 16 / 16 = 40, while 40 / 16 rounded to 3 and taken 16 times would overshoot to 48.
    for (int step = 1; step <= steps && !way.isNull() && window; ++step)
        mouse(QTest::MouseMove, *window, start + way * step / steps, button);
    mouse(QTest::MouseRelease, window ? *window : *m_workspace.window(), start + way, button);
}

Message User::answer(Button button)
{
    static const std::map<Button, const char*> captions{
        {Button::OK, "OK"},         {Button::Ano, "Ano"},           {Button::Ne, "Ne"},
        {Button::Storno, "Storno"}, {Button::Opakovat, "Opakovat"}, {Button::Zavrit, "Zavřít"},
    };
    // Read before the button is pressed, because the box is gone afterwards. It also stops the
    // test when there is no message to answer.
    const Message shown = message();
    if (button == Button::None)
        press("Esc");
    else
        click(captions.at(button));
    return shown;
}

void User::waitUntil(const std::function<bool()>& condition)
{
    // The condition is tested first, so one that already holds costs no wait. Otherwise each round
    // sleeps briefly, and the empty run() lets timers and network replies be handled before the
    // next test.
    for (const QDeadlineTimer deadline(10'000); !condition(); run([] {})) {
        if (deadline.hasExpired())
            stop("Waited in vain");
        QThread::msleep(2);
    }
}

void User::resize(int width, int height)
{
    run([=, this] { m_workspace.window()->resize(width, height); });
}

QString User::formName() const
{
    return m_workspace.activeForm() ? m_workspace.activeForm()->name() : QString();
}

QWidget* User::lookFor(const QString& name) const
{
    QWidget* best = nullptr;
    int bestFit = 0;
    for (QWidget* widget : form().findChildren<QWidget*>()) {
        // Only a better fit replaces the best so far, so among equals the first one found wins.
        // Without a match the result is null, which control() turns into a stop.
        if (const int thisFit = fit(*widget, name); thisFit > bestFit) {
            best = widget;
            bestFit = thisFit;
        }
    }
    return best;
}

Grid& User::grid() const
{
    Grid* found = nullptr;
    for (QWidget* widget : focusOrder(form())) {
        auto* grid = dynamic_cast<Grid*>(widget);
        // The first visible grid is taken, and a later one replaces it only if it holds the focus.
        // With none, as() stops the test.
        if (grid && grid->isVisible() && (!found || holds(*grid, form().focusWidget())))
            found = grid;
    }
    return as<Grid>(found, "grid");
}

QString User::text(const QString& name) const
{
    const QWidget& widget = control(name);
    if (const auto* list = qobject_cast<const QComboBox*>(&widget))
        return list->currentText();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(&widget))
        return memo->toPlainText();
    // Must come before the last line, which would give a check box's caption instead of its state.
    if (const auto* box = qobject_cast<const QCheckBox*>(&widget))
        return box->isChecked() ? "1" : "0";
    for (const QRadioButton* option : widget.findChildren<QRadioButton*>()) {
        if (option->isChecked())
            return plainCaption(option->text());
    }
    // Labels, line edits and buttons all have Qt's "text" property, so no cast is needed. A group
    // with no option chosen also ends here and, lacking that property, gives an empty text.
    const QString text = widget.property("text").toString();
    return qobject_cast<const QAbstractButton*>(&widget) ? plainCaption(text) : text;
}

bool User::sees(const QString& name) const
{
    const QWidget* widget = lookFor(name);
    return widget && !isHiddenOnItsPage(widget);
}

QString User::focused() const
{
    // The focus is often on an inner part that has no name or one of Qt's own beginning with
    // "qt_", so the nearest named parent stands for it.
    const QWidget* widget = QApplication::focusWidget();
    while (widget && (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_")))
        widget = widget->parentWidget();
    return widget ? widget->objectName() : QString();
}

bool User::hasMessage() const
{
    return dynamic_cast<Msgbox*>(m_workspace.activeForm()) != nullptr;
}

Message User::message()
{
    if (!hasMessage())
        stop("There is no message");
    const Message shown = form<Msgbox>().message();
    // Reading the message of a serious error counts as expecting it, so the destructor no longer
    // fails the test for it.
    if (shown.instruction == u"Závažná chyba")
        m_unreadFailure.clear();
    return shown;
}

QString User::notice() const
{
    // Only a direct child of the workspace is taken, so a control named "notice" inside a form is
    // not mistaken for it.
    const auto* notice = m_workspace.findChild<QLabel*>("notice", Qt::FindDirectChildrenOnly);
    return notice && notice->isVisible() ? notice->text() : QString();
}

void User::screenshot(const QString& path)
{
    QWidget& window = *m_workspace.window();
    QPixmap picture = window.grab();
    // grab() paints only the window's own widgets, so a dialog or pop-up, being a separate window,
    // is drawn over the picture at its place on screen.
    if (QWidget& above = keyboardWindow(m_workspace); &above != &window)
        QPainter(&picture).drawPixmap(window.mapFromGlobal(above.geometry().topLeft()), above.grab());
    if (!picture.save(path))
        stop("Cannot write " + path);
}

void User::snapshot(const QString& name)
{
    // mkpath() also succeeds for a folder that already exists, so many snapshots can share one; if
    // it cannot be made, no picture is saved and the test goes on.
    if (const QString folder = qEnvironmentVariable("ZEPO_SCREENSHOTS");
        !folder.isEmpty() && QDir().mkpath(folder))
        screenshot(folder + '/' + name + ".png");
}

} // namespace zepo
