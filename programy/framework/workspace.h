#pragma once

#include "programy/framework/opening.h"

#include <QPointer>
#include <QWidget>

#include <deque>
#include <memory>

class QInputEvent;
class QKeyEvent;

namespace zepo {

class Context;
class FormFrame;
class FormRegistry;
class Pform;

/// The part of the main window in which all forms live: agendas fill it, and windows lie above them.
///
/// A modal form runs a nested event loop, so calling one is synchronous. It blocks the forms opened before it
/// and nothing else: the command bar around the workspace keeps working.
///
/// Keys typed ahead wait for the code that called a modal form. Qt hands out every key that has queued up,
/// also once the form has closed and before its loop has returned to the caller; those keys are held until
/// the caller has gone on, and then reach what it has focused, such as the field after a pick list, or a
/// form that it has opened. A mouse button behind them waits with them, and goes to what is under the mouse
/// when its turn comes.
class Workspace : public QWidget {
    Q_OBJECT

public:
    Workspace(Context& context, const FormRegistry& registry, QWidget* parent = nullptr);
    ~Workspace() override;

    Context& context() const { return m_context; }
    const FormRegistry& registry() const { return m_registry; }

    /// Opens a form as its kind asks, or runs a procedure. Only a modal form makes the caller wait.
    void open(const QString& name, const Arguments& arguments = {});
    /// Opens a form modally, whatever its kind, and returns its navratovykod.
    Value call(const QString& name, const Arguments& arguments = {});
    /// Shows a form that the caller owns, modally.
    Value exec(Pform& form);
    void closeAll();

    /// Held by a form while it waits in an event loop that is not a modal form's, such as a system dialog
    /// or a download. A form closed meanwhile, by the end of the program for instance, is then deleted only
    /// once the wait is over, so that the waiting code does not return into a deleted form.
    class Waiting {
    public:
        explicit Waiting(Workspace& workspace);
        ~Waiting();
        Waiting(const Waiting&) = delete;
        Waiting& operator=(const Waiting&) = delete;

    private:
        Workspace& m_workspace;
    };

    /// Null when no form is open.
    Pform* activeForm() const;
    /// In the order of opening.
    std::vector<Pform*> forms() const;
    /// The newest open form of that name, or null.
    Pform* findForm(const QString& name) const;
    bool hasModal() const;
    /// Brings the form to the front and gives it the focus, unless a modal form blocks it.
    void activate(Pform& form);
    /// Hands the focus back to the active form, for example from the search box.
    void focusActiveForm();

    /// Tells every open list that stored data have changed; see Pform::zmenenVyber().
    void aktualizujPrehledy();

    /// Takes the widget that shows while no agenda is open.
    void setDesktop(QWidget* desktop);
    /// What the menu's search box holds.
    const QString& searchText() const { return m_searchText; }
    void setSearchText(const QString& text);

Q_SIGNALS:
    /// A form opened, closed or became active, or the active form's caption or commands changed.
    void stateChanged();
    void formClosed(zepo::Pform* form);
    /// A form or procedure is about to be made; what it reads is read next.
    void formOpening();
    /// A nested event loop is about to run for this form.
    void modalStarting(zepo::Pform* form);
    /// The form's Pform::rightClickMenu() should open at this point of the screen.
    void rightClickMenuWanted(zepo::Pform* form, QPoint position);
    /// A character was typed into a read-only grid; the search box should take it.
    void searchStarted(const QString& typed);
    void searchTextChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Pform;
    struct Entry;

    Value run(const Opening& opening);
    void host(Pform& form, std::unique_ptr<Pform> owned);
    void release(Pform& form);
    void deleteClosedForms();
    Entry* entryOf(const QWidget* widget) const;
    bool isBlocked(const Entry& entry) const;
    void restack();
    void followFocus(QWidget* focus);
    /// Whether the innermost modal loop belongs to a form that has closed.
    bool isClosingModal() const;
    bool holdsTypedAhead(QObject* watched, QInputEvent& input);
    void handOutTypedAheadSoon();
    void handOutTypedAhead();

    Context& m_context;
    const FormRegistry& m_registry;
    std::vector<std::unique_ptr<Entry>> m_entries;
    /// Closed forms whose code may still be on the stack.
    std::vector<std::unique_ptr<Pform>> m_closedForms;
    QWidget* m_scrim;
    QPointer<QWidget> m_desktop;
    QString m_searchText;
    int m_activations = 0;
    int m_runningLoops = 0;
    bool m_restacking = false;
    /// The form whose full box is moving the focus on by itself, while it does.
    QPointer<Pform> m_movingOn;
    /// When the key that filled the box was pressed, as key events tell the time.
    quint64 m_movedOnAt = 0;
    /// Whether another form has had a key meanwhile.
    bool m_keyWhileMovingOn = false;
    /// The modal forms whose loops run, the innermost last; null once another loop waits inside a closed one.
    std::vector<const Pform*> m_modalLoops;
    /// Keys and mouse buttons, each with the window that it was sent to.
    struct HeldInput {
        std::unique_ptr<QInputEvent> input;
        QPointer<QObject> window;
    };
    std::deque<HeldInput> m_typedAhead;
    /// The held key that is being handed out.
    const QKeyEvent* m_handingOut = nullptr;
    bool m_handOutPosted = false;
    /// A held key or click has closed a dialog, whose loop has yet to return to the code that opened it.
    bool m_dialogClosed = false;
};

} // namespace zepo
