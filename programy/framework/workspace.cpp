#include "programy/framework/workspace.h"

#include "programy/framework/focus_order.h"
#include "programy/framework/form_frame.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/pform.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include <ranges>

namespace zepo {
namespace {

/// How soon after the key that filled a box a Tab or Enter is taken as habit, in milliseconds: a typist
/// presses it within a fifth of a second, and reading a message takes longer than this.
constexpr quint64 habitualKeyTime = 500;

/// Dims what a modal form blocks, and keeps the mouse away from it.
class Scrim : public QWidget {
public:
    explicit Scrim(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_NoMousePropagation);
        setContextMenuPolicy(Qt::PreventContextMenu);
        hide();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 45)); }
};

/// Alt with a character that no access key has claimed. Qt's controls would take it as the plain character.
bool isStrayAccessKey(const QKeyEvent& key)
{
    // Some systems report AltGr as Ctrl and Alt together.
    return key.modifiers().testFlag(Qt::AltModifier) && !key.modifiers().testFlag(Qt::ControlModifier)
           && !key.text().isEmpty() && key.text().front().isPrint();
}

bool isKeyEvent(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

bool isMouseButtonEvent(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
           || type == QEvent::MouseButtonDblClick;
}

bool isSameKey(const QKeyEvent& one, const QKeyEvent& other)
{
    return one.key() == other.key() && one.modifiers() == other.modifiers()
           && one.timestamp() == other.timestamp();
}

/// What has the focus in a window, or will have it once the window is active.
QWidget* focusIn(QWidget& window)
{
    if (QWidget* focus = window.focusWidget())
        return focus;
    for (QWidget* next = window.nextInFocusChain(); next && next != &window;
         next = next->nextInFocusChain()) {
        if (window.isAncestorOf(next) && next->isEnabled() && next->isVisibleTo(&window)
            && (next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            next->setFocus(Qt::ActiveWindowFocusReason);
            return next;
        }
    }
    return &window;
}

/// Where Qt would deliver a key typed now. A dialog that has opened takes it even before the window system
/// has made it active: the window behind, which it blocks, hears no key. Once a dialog has closed and before
/// the window system has made the window behind active again, that window takes it.
QObject* keyReceiver(QWidget& behind)
{
    if (QWidget* grabber = QWidget::keyboardGrabber())
        return grabber;
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget* focus = QApplication::focusWidget();
    if (QWidget* modal = QApplication::activeModalWidget();
        modal && (!focus || (focus != modal && !modal->isAncestorOf(focus))))
        return focusIn(*modal);
    if (focus)
        return focus;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return focusIn(behind);
}

} // namespace

struct Workspace::Entry {
    Pform* form;
    std::unique_ptr<Pform> owned; ///< null for a modal form, which belongs to its caller
    FormFrame* frame;
    int activation; ///< the highest is the most recent
};

Workspace::Workspace(Context& context, const FormRegistry& registry, QWidget* parent)
    : QWidget(parent), m_context(context), m_registry(registry), m_scrim(new Scrim(this))
{
    setObjectName("workspace");
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* focus) { followFocus(focus); });
    qApp->installEventFilter(this);
    // A loop that waits for the user takes the held keys: one that a held key has started, a menu's say, one
    // that runs inside the loop of a closed form, whose own loop never waits again, or the loop of the code
    // that a closed dialog has returned to.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
        if (isClosingModal())
            m_modalLoops.back() = nullptr;
        m_dialogClosed = false;
        handOutTypedAheadSoon();
    });
}

Workspace::~Workspace()
{
    // Those who listen may be half destroyed already.
    blockSignals(true);
    qApp->disconnect(this);
    qApp->removeEventFilter(this);
    closeAll();
}

void Workspace::open(const QString& name, const Arguments& arguments)
{
    run({*this, name, arguments, false});
}

Value Workspace::call(const QString& name, const Arguments& arguments)
{
    return run({*this, name, arguments, true});
}

Value Workspace::run(const Opening& opening)
{
    Q_EMIT formOpening();
    if (const FormRegistry::Procedure* procedure = m_registry.procedure(opening.name))
        return (*procedure)(opening);

    std::unique_ptr<Pform> owned = m_registry.create(opening);
    if (!owned)
        return {};
    Pform& form = *owned;
    if (form.isClosed())
        return form.navratovykod();
    if (!form.isModalForm()) {
        host(form, std::move(owned));
        return {};
    }
    return exec(form);
}

Value Workspace::exec(Pform& form)
{
    if (form.isClosed())
        return form.navratovykod();

    bool looping = false;
    const auto cleanUp = qScopeGuard([&] {
        form.zavrit();
        --m_runningLoops;
        QMetaObject::invokeMethod(this, &Workspace::deleteClosedForms, Qt::QueuedConnection);
        if (looping)
            m_modalLoops.pop_back();
        handOutTypedAheadSoon();
    });
    ++m_runningLoops;
    QEventLoop loop;
    connect(&form, &Pform::closing, &loop, &QEventLoop::quit);
    form.m_kind = Pform::Kind::Modal;
    host(form, nullptr);
    if (!form.isClosed())
        Q_EMIT modalStarting(&form);
    if (!form.isClosed()) {
        m_modalLoops.push_back(&form);
        looping = true;
        // The form's loop takes the keys that were held when it opened.
        handOutTypedAheadSoon();
        loop.exec();
    }
    return form.navratovykod();
}

void Workspace::host(Pform& form, std::unique_ptr<Pform> owned)
{
    // The click that led here may also have dropped down a list, which would keep the keyboard.
    if (auto* list = qobject_cast<QComboBox*>(activeForm() ? activeForm()->focusWidget() : nullptr))
        list->hidePopup();
    const QPointer<QWidget> wanted = form.m_entered ? form.m_entered.data() : form.focusWidget();
    auto* frame = new FormFrame(form, *this);
    m_entries.push_back(std::make_unique<Entry>(Entry{&form, std::move(owned), frame, ++m_activations}));
    form.m_hosted = true;
    const auto report = [this, &form] {
        if (activeForm() == &form)
            Q_EMIT stateChanged();
    };
    connect(&form, &Pform::commandsChanged, this, report);
    connect(&form, &QWidget::windowTitleChanged, this, report);

    // A form that fails while it starts does not stay open half made.
    auto abandon = qScopeGuard([&form] { form.zavrit(); });
    form.refresh();
    frame->ensurePolished();
    frame->place();
    restack();
    if (wanted && wanted->isEnabled())
        form.focusOn(*wanted);
    else
        form.focusFirst();
    Q_EMIT stateChanged();
    Q_EMIT form.activated();
    if (!form.isClosed())
        form.started();
    abandon.dismiss();
}

void Workspace::release(Pform& form)
{
    const auto found = std::ranges::find(m_entries, &form, &Entry::form);
    if (found == m_entries.end())
        return;
    const bool wasActive = activeForm() == &form;
    const std::unique_ptr<Entry> entry = std::move(*found);
    m_entries.erase(found);
    form.m_hosted = false;
    form.disconnect(this);
    if (entry->owned) {
        m_closedForms.push_back(std::move(entry->owned));
        QMetaObject::invokeMethod(this, &Workspace::deleteClosedForms, Qt::QueuedConnection);
    }

    restack();
    if (wasActive)
        focusActiveForm();
    entry->frame->releaseForm();
    entry->frame->deleteLater();
    Q_EMIT formClosed(&form);
    Q_EMIT stateChanged();
    if (Pform* next = activeForm(); next && wasActive)
        Q_EMIT next->activated();
}

Workspace::Waiting::Waiting(Workspace& workspace) : m_workspace(workspace)
{
    ++m_workspace.m_runningLoops;
}

Workspace::Waiting::~Waiting()
{
    --m_workspace.m_runningLoops;
    QMetaObject::invokeMethod(&m_workspace, &Workspace::deleteClosedForms, Qt::QueuedConnection);
}

void Workspace::deleteClosedForms()
{
    if (m_runningLoops == 0)
        std::exchange(m_closedForms, {});
}

void Workspace::closeAll()
{
    while (!m_entries.empty()) {
        Pform& newest = *m_entries.back()->form;
        newest.zavrit();
        release(newest);
    }
}

Pform* Workspace::activeForm() const
{
    const Entry* active = nullptr;
    for (const auto& entry : m_entries) {
        if (!isBlocked(*entry) && (!active || entry->activation > active->activation))
            active = entry.get();
    }
    return active ? active->form : nullptr;
}

std::vector<Pform*> Workspace::forms() const
{
    std::vector<Pform*> result;
    result.reserve(m_entries.size());
    for (const auto& entry : m_entries)
        result.push_back(entry->form);
    return result;
}

Pform* Workspace::findForm(const QString& name) const
{
    for (const auto& entry : m_entries | std::views::reverse) {
        if (entry->form->name() == name)
            return entry->form;
    }
    return nullptr;
}

bool Workspace::hasModal() const
{
    return std::ranges::any_of(m_entries, [](const auto& entry) { return entry->form->isModalForm(); });
}

bool Workspace::isBlocked(const Entry& entry) const
{
    for (const auto& later : m_entries | std::views::reverse) {
        if (later.get() == &entry)
            break;
        if (later->form->isModalForm())
            return true;
    }
    return false;
}

Workspace::Entry* Workspace::entryOf(const QWidget* widget) const
{
    const auto found =
        std::ranges::find_if(m_entries, [widget](const auto& entry) { return holds(*entry->frame, widget); });
    return found == m_entries.end() ? nullptr : found->get();
}

void Workspace::activate(Pform& form)
{
    Entry* entry = entryOf(&form);
    if (!entry || isBlocked(*entry))
        return;
    const bool changes = activeForm() != &form;
    entry->activation = ++m_activations;
    if (changes)
        restack();
    focusActiveForm();
    if (changes) {
        Q_EMIT stateChanged();
        Q_EMIT form.activated();
    }
}

void Workspace::focusActiveForm()
{
    Pform* form = activeForm();
    if (!form)
        setFocus();
    else if (QWidget* last = form->focusWidget(); last && last->isEnabled() && last->isVisibleTo(form))
        last->setFocus(Qt::ActiveWindowFocusReason);
    else
        form->focusFirst();
}

/// From the back: the blocked forms, the scrim, then the others. In each group the floating ones lie on top.
void Workspace::restack()
{
    const QScopedValueRollback restacking(m_restacking, true);
    std::vector<const Entry*> order;
    order.reserve(m_entries.size());
    for (const auto& entry : m_entries)
        order.push_back(entry.get());
    std::ranges::sort(order, {}, [this](const Entry* entry) {
        const bool blocked = isBlocked(*entry);
        const Pform::Kind kind = entry->form->kind();
        const bool floats = blocked ? kind != Pform::Kind::Agenda : kind == Pform::Kind::Floating;
        return std::tuple(!blocked, floats, entry->activation);
    });

    const auto isAgenda = [](const Entry* entry) { return entry->form->kind() == Pform::Kind::Agenda; };
    const Entry* frontAgenda = nullptr;
    m_scrim->raise();
    for (const Entry* entry : order) {
        entry->frame->raise();
        if (isBlocked(*entry))
            m_scrim->raise();
        if (isAgenda(entry))
            frontAgenda = entry;
    }
    m_scrim->setVisible(hasModal());
    for (const Entry* entry : order)
        entry->frame->setVisible(!isAgenda(entry) || entry == frontAgenda);
    if (m_desktop)
        m_desktop->setVisible(!frontAgenda);
}

void Workspace::followFocus(QWidget* focus)
{
    Entry* entry = entryOf(focus);
    if (!entry || m_restacking)
        return;
    if (isBlocked(*entry))
        return focusActiveForm();
    if (activeForm() != entry->form)
        activate(*entry->form);
    if (!entry->form->isClosed() && holds(*entry->form, focus)) {
        entry->frame->reveal(*focus);
        entry->form->focusEntered(*focus);
    }
}

bool Workspace::isClosingModal() const
{
    return !m_modalLoops.empty() && m_modalLoops.back() && m_modalLoops.back()->isClosed();
}

/// Keeps a key that the user typed while a modal form was closing, and the keys and clicks behind it: a click
/// that went first would act on the form before the caller has taken the choice.
bool Workspace::holdsTypedAhead(QObject* watched, QInputEvent& input)
{
    // A key handed out from here comes back, not spontaneous, and Qt checks its shortcuts spontaneously.
    if (!input.spontaneous())
        return false;
    if (m_handingOut && !isMouseButtonEvent(input.type())
        && isSameKey(static_cast<const QKeyEvent&>(input), *m_handingOut))
        return false;
    if (m_typedAhead.empty() && !isClosingModal() && !m_dialogClosed)
        return false;
    if (input.type() == QEvent::ShortcutOverride) {
        // Accepted, it keeps Qt from running a shortcut now; the key itself follows and is held.
        input.accept();
        return true;
    }
    m_typedAhead.push_back({std::unique_ptr<QInputEvent>(input.clone()), watched});
    handOutTypedAheadSoon();
    return true;
}

void Workspace::handOutTypedAheadSoon()
{
    if (!m_typedAhead.empty() && !std::exchange(m_handOutPosted, true))
        QMetaObject::invokeMethod(this, &Workspace::handOutTypedAhead, Qt::QueuedConnection);
}

/// As Qt hands out the keys that have queued up: one after another, and a loop that one of them starts goes
/// on with the rest. Qt shows each its shortcuts first, since it is not spontaneous.
void Workspace::handOutTypedAhead()
{
    m_handOutPosted = false;
    // While the caller of a closing form has yet to go on, the keys wait; exec() calls again. So they do for
    // the caller of a dialog that one of them has closed, until a loop waits.
    while (!m_typedAhead.empty() && !isClosingModal() && !m_dialogClosed) {
        const HeldInput held = std::move(m_typedAhead.front());
        m_typedAhead.pop_front();
        const QPointer<QWidget> dialog = QApplication::activeModalWidget();
        const bool inDialog = dialog;
        if (isMouseButtonEvent(held.input->type())) {
            // Its window finds the widget at the click's place in it now, which a form opened meanwhile may
            // cover, and hands the click on as the window system's: that widget takes the focus as for any
            // click.
            if (held.window) {
                held.input->setAccepted(true);
                QCoreApplication::sendEvent(held.window, held.input.get());
            }
        } else if (QObject* receiver = keyReceiver(*window())) {
            auto* key = static_cast<QKeyEvent*>(held.input.get());
            const QScopedValueRollback<const QKeyEvent*> handingOut(m_handingOut, key);
            key->setAccepted(true);
            QCoreApplication::sendEvent(receiver, key);
        }
        m_dialogClosed = inDialog && (!dialog || !dialog->isVisible());
    }
}

bool Workspace::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((isKeyEvent(type) || (isMouseButtonEvent(type) && watched->isWindowType()))
        && holdsTypedAhead(watched, *static_cast<QInputEvent*>(event)))
        return true;
    if ((type != QEvent::MouseButtonPress && type != QEvent::KeyPress) || !watched->isWidgetType())
        return false;
    const auto* widget = static_cast<QWidget*>(watched);
    if (type == QEvent::KeyPress && widget->window() == window()
        && isStrayAccessKey(*static_cast<QKeyEvent*>(event)))
        return true;
    Entry* entry = entryOf(widget);
    if (!entry)
        return false;
    if (type == QEvent::KeyPress) {
        const auto& key = *static_cast<const QKeyEvent*>(event);
        // Only a key that comes on the heels of the box is habit; one pressed after a look at the form that
        // leaving the box opened, Enter to answer a message say, is meant for that form.
        if (m_movingOn && entry->form != m_movingOn && !std::exchange(m_keyWhileMovingOn, true))
            return key.timestamp() - m_movedOnAt < habitualKeyTime && m_movingOn->isHabitualKey(key);
        return entry->form->swallowsHabitualKey(key);
    }
    if (!holds(*entry->frame, QApplication::focusWidget()))
        activate(*entry->form);
    return false;
}

void Workspace::resizeEvent(QResizeEvent* /*event*/)
{
    m_scrim->setGeometry(rect());
    if (m_desktop)
        m_desktop->setGeometry(rect());
    for (const auto& entry : m_entries)
        entry->frame->place();
}

void Workspace::aktualizujPrehledy()
{
    for (Pform* form : forms())
        form->setZmenenVyber(false);
}

void Workspace::setDesktop(QWidget* desktop)
{
    delete m_desktop;
    m_desktop = desktop;
    desktop->setParent(this);
    desktop->setGeometry(rect());
    desktop->lower();
    restack();
}

void Workspace::setSearchText(const QString& text)
{
    if (std::exchange(m_searchText, text) == text)
        return;
    Q_EMIT searchTextChanged();
    Q_EMIT stateChanged();
}

} // namespace zepo
