#pragma once

#include "core/message.h"
#include "programy/framework/pform.h"
#include "programy/framework/workspace.h"
#include "tests/support/event_pump.h"

#include <QKeySequence>
#include <QTest>

#include <deque>

namespace zepo {

class Grid;

/// Someone at the keyboard. Each step returns when the program waits for the user again, also in a modal
/// form:
///
///     user.open("strediska");
///     user.press("Ctrl+N");
///     user.fill("kod", "A1");
///     user.click("Uložit");
///     EXPECT_EQ(user.message().text, "Není zadán popis.");
///     user.answer(Button::Storno);
///
/// Controls are named by their object name (by default their field), their label or their caption, and are
/// looked for in the active form. A step that cannot be done ends the test and says what is on screen. Call
/// program code that may open a modal form through run(). An unexpected error that the test never reads fails
/// it.
class User : public QObject {
public:
    /// Shows the workspace's window and activates it.
    explicit User(Workspace& workspace);
    /// Closes whatever is still open.
    ~User() override;

    // Doing

    void run(std::function<void()> action);
    void open(const QString& form, const Arguments& arguments = {});
    /// Opens the form modally; once it has closed, result() has its answer.
    void call(const QString& form, const Arguments& arguments = {});
    /// One key or several with blanks between: "Ctrl+N", "Down Down Enter".
    void press(const QString& keys);
    /// "\t" is Tab and "\n" is Enter.
    void type(const QString& text);
    /// Keys named as press() names them, typed faster than the program answers. They wait in the window
    /// system's queue, and Qt hands them out one after another without a pause, also once a form that one of
    /// them opens has its own loop: "Tab Enter" opens a pick list and chooses in it. A click on the control
    /// named \p thenClick, where it is now, waits behind them.
    void typeAhead(const QString& keys, const QString& thenClick = {});
    /// Goes to the control, replaces its text or picks that choice, and leaves it with Tab.
    void fill(const QString& control, const QString& text);
    void focus(const QString& control);
    /// A control, a button, an option or the tab of a page.
    void click(const QString& control);
    void click(QWidget& widget, std::optional<QPoint> at = {}, Qt::MouseButton button = Qt::LeftButton);
    void doubleClick(QWidget& widget, QPoint at);
    void drag(QWidget& widget, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton);
    /// Presses that button of the message box, and returns the message that it showed.
    Message answer(Button button);
    /// For timers and downloads; ends the test after ten seconds.
    void waitUntil(const std::function<bool()>& condition);
    void resize(int width, int height);

    // Looking

    /// The active form's name; empty when none is open.
    QString formName() const;
    template <class Form = Pform>
    Form& form() const
    {
        return as<Form>(m_workspace.activeForm(), "active form");
    }
    template <class Widget = QWidget>
    Widget& control(const QString& name) const
    {
        return as<Widget>(lookFor(name), name);
    }
    /// The grid that has the focus, or else the first one on screen.
    Grid& grid() const;
    /// What the control shows; "1" or "0" for a check box.
    QString text(const QString& control) const;
    /// Whether it exists and is not hidden, on whichever page.
    bool sees(const QString& control) const;
    bool isEnabled(const QString& name) const { return control(name).isEnabled(); }
    /// The object name of the control that has the focus.
    QString focused() const;
    bool hasMessage() const;
    /// Closes pop-ups, messages and modal forms, and then every other form.
    void closeEverything();
    /// The message on screen.
    Message message();
    /// The timed notice; empty when none shows.
    QString notice() const;
    /// Of the last call(); nothing while its form is open.
    const std::optional<Value>& result() const { return m_result; }
    /// Of the whole window.
    void screenshot(const QString& path);
    /// Saves NAME.png into the folder that ZEPO_SCREENSHOTS names, if it is set.
    void snapshot(const QString& name);

private:
    template <class T>
    T& as(QWidget* widget, const QString& name) const
    {
        auto* typed = dynamic_cast<T*>(widget);
        if (!typed)
            stop("There is no such \"" + name + '"');
        return *typed;
    }

    [[noreturn]] void stop(const QString& problem) const;
    QWidget* lookFor(const QString& name) const;
    bool clickTab(const QString& caption);
    void choose(QWidget& control, const QString& text);
    QKeyCombination keyNamed(const QString& name) const;
    void strike(QKeyCombination key, const QString& text);
    void deliverQueuedKeys();
    void mouse(QTest::MouseAction action, QWidget& window, QPoint at, Qt::MouseButton button);

    Workspace& m_workspace;
    EventPump m_pump;
    struct QueuedKey {
        QEvent::Type type;
        QKeyCombination key;
        QString text;
        QPoint at; ///< in the main window, for a mouse button
    };
    std::deque<QueuedKey> m_queuedKeys;
    std::optional<Value> m_result;
    QString m_unreadFailure;
};

} // namespace zepo
