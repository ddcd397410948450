#pragma once

#include "core/message.h"
#include "platform/field.h"
#include "programy/framework/command.h"
#include "programy/framework/opening.h"

#include <QPointer>
#include <QWidget>

#include <list>

class QAbstractButton;
class QSplitter;

namespace zepo {

class Context;
class Database;

/// The base of every screen.
///
/// A form describes itself in its constructor: caption (setWindowTitle), content, commands and rules. The
/// workspace then shows it, and it lives until zavrit(). Its caller gets navratovykod().
///
/// Keyboard: Tab and Enter go through the controls in reading order, Enter presses the default button if
/// there is one, Ctrl+Tab turns pages and Esc closes. The focus moves on only when the control agrees
/// (Control::leave).
class Pform : public QWidget {
    Q_OBJECT

public:
    enum class Kind {
        Agenda,   ///< fills the workspace; a modal window when it is called for a result
        Modal,    ///< a window that blocks everything opened before it
        Floating, ///< a window that blocks nothing
    };

    /// How the form is framed when it is a window.
    struct WindowStyle {
        bool closeBox = true;
        bool resizable = true;
        bool remembered = true; ///< size and position are kept between runs
        QSize characters =
            {}; ///< the first size in characters and lines; by default what the content asks for
        bool fillsWorkspace = false; ///< no frame at all, like an agenda
    };

    explicit Pform(const Opening& opening, Kind kind = Kind::Agenda);
    ~Pform() override;

    Workspace& workspace() const { return m_workspace; }
    Context& context() const;
    Database& db() const;
    /// The name it is registered under.
    const QString& name() const { return m_name; }
    const Arguments& arguments() const { return m_arguments; }
    Kind kind() const { return m_kind; }
    bool isModalForm() const { return m_kind == Kind::Modal; }

    // Description

    /// Takes the widget as the form's body; see layout.h.
    void setContent(QWidget& content, bool padded = true);
    int helpId() const { return m_helpId; }
    void setHelpId(int id) { m_helpId = id; }
    /// The heading of the section of its help topic that explains what the user is at; empty for the topic's
    /// beginning.
    virtual QString helpSection() const { return {}; }
    /// The name of the right-click menu, "rightmenu" by default; empty for none.
    const QString& rightClickMenu() const { return m_rightClickMenu; }
    void setRightClickMenu(const QString& name) { m_rightClickMenu = name; }
    const WindowStyle& windowStyle() const { return m_windowStyle; }
    void setWindowStyle(const WindowStyle& style) { m_windowStyle = style; }
    void setDefaultButton(QAbstractButton& button);
    /// Keeps the position of the form's split line between runs.
    void rememberSplit(QSplitter& splitter);

    // Commands

    /// Offers a command. Of several offers the latest that stands in the focused widget holds.
    CommandOffer& offer(Command command, Action action);
    /// Offers "Tisk" with the print dialog, which lists the printouts catalogued for this form's name.
    CommandOffer& offerPrint();
    void withdraw(Command command);
    bool offers(Command command) const { return findOffer(command) != nullptr; }
    bool ecmd(Command command) const;
    /// Runs the command if it is enabled.
    void tcmd(Command command);
    /// Whether the current record has links.
    bool ecmdodkazyactiv() const { return m_ecmdodkazyactiv; }
    void setEcmdodkazyactiv(bool hasLinks);

    // Rules and refreshing

    /// Runs the rule on every refresh().
    void onRefresh(Action rule);
    /// The widget's label follows it.
    void enableWhen(QWidget& widget, Condition condition);
    void showWhen(QWidget& widget, Condition condition);
    /// The status bar shows the widget's new status text where the focus is in it: a text that follows what
    /// the control holds changes under the user's eyes.
    void statusTipChanged(const QWidget& widget);
    /// Makes the controls show their data again, applies the rules and has the menu re-read the commands.
    /// It runs by itself at the start and after every change that the user makes in a control.
    void refresh();
    /// False once data were saved anywhere (Workspace::aktualizujPrehledy), until the list has read them
    /// again.
    bool zmenenVyber() const { return m_zmenenVyber; }
    void setZmenenVyber(bool current);

    // Focus

    /// Makes the focused control hand over what was typed. False when it refuses, and then it keeps the
    /// focus.
    bool leaveControl();
    /// Turns to the widget's page and focuses it, without asking the control that is left.
    void focusOn(QWidget& widget);
    /// Focuses the control bound to the field; false when there is none.
    bool focusField(const AnyField& field);
    void focusFirst();
    /// Moves on from a box that was typed full by the key pressed at `typedAt` (its event's timestamp). A Tab
    /// or Enter that follows out of habit does not move again.
    void moveOnFromFullBox(quint64 typedAt);

    // Messages

    /// Shows the message box; an empty caption becomes this form's.
    Button messagebox(const Message& message) const;

    // Result and closing

    const Value& navratovykod() const { return m_navratovykod; }
    void setNavratovykod(Value result) { m_navratovykod = std::move(result); }
    /// Shows a form that the caller constructed, modally, and returns its result. Its controls stay readable.
    Value exec();
    /// Closes the form without asking its controls. The object lives on until the running command has
    /// returned.
    void zavrit();
    void closeWith(Value result);
    /// What Esc, the close box and "Zavřít okno" do.
    virtual void cancel() { zavrit(); }
    bool isClosed() const { return m_closed; }

Q_SIGNALS:
    /// Some command may have become enabled or disabled. Emit it when a condition of an offer changes.
    void commandsChanged();
    /// The form became the active one, also after a form above it has closed.
    void activated();
    /// zmenenVyber() became false.
    void outdated();
    /// The last moment to store what should outlive the form.
    void closing();

protected:
    /// Runs once, when the form is complete and on screen. It may ask questions and may close the form.
    virtual void started() {}

    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class Workspace;

    const CommandOffer* findOffer(Command command) const;
    void enter(QWidget* widget);
    void focusEntered(QWidget& widget);
    void followFocus();
    /// Tab, or Enter where no default button takes it: what users press after a box that moved on by itself.
    bool isHabitualKey(const QKeyEvent& event) const;
    bool swallowsHabitualKey(const QKeyEvent& event);
    void moveFocus(bool forward);
    /// Focuses as focusOn() does; without `entering`, the control that was entered has yet to be left.
    void giveFocus(QWidget& widget, bool entering);
    void pressEnter();
    void turnPage(int step);

    Workspace& m_workspace;
    QString m_name;
    Arguments m_arguments;
    Kind m_kind;
    WindowStyle m_windowStyle;
    int m_helpId = 100;
    QString m_rightClickMenu = "rightmenu";
    Value m_navratovykod;

    std::list<CommandOffer> m_offers;
    std::vector<Action> m_rules;
    QPointer<QAbstractButton> m_defaultButton;
    /// The control that has yet to be left. After a click it lags behind the focus until followFocus().
    QPointer<QWidget> m_entered;

    bool m_ecmdodkazyactiv = false;
    bool m_zmenenVyber = false;
    bool m_hosted = false;
    bool m_refreshing = false;
    bool m_leaving = false;
    bool m_movedOnByItself = false;
    bool m_closed = false;
};

} // namespace zepo
