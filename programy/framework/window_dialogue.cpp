/*
 * Shows messages and notices over the workspace and reports errors that escaped event handling.
 * The constructor installs the object as the context's dialogue and the destructor puts the
 * previous one back. The flag m_reporting is shared by messagebox() and reportFailure(), so that
 * one failure does not pile up message after message.
 */
#include "programy/framework/window_dialogue.h"

#include "core/context.h"
#include "platform/lock_wait.h"
#include "programy/framework/guarded_application.h"
#include "programy/framework/msgbox.h"
#include "programy/framework/theme.h"
#include "programy/framework/workspace.h"

#include <QLabel>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace zepo {

WindowDialogue::WindowDialogue(Workspace& workspace)
    : m_workspace(workspace),
      m_previous(workspace.context().dialogue()),
      m_notice(new QLabel(&workspace)),
      m_lockWatch([this](bool waiting) {
          // Repeated calls during one wait keep the same Progress; the end of the wait destroys
          // it.
          if (!waiting)
              m_lockWait.reset();
          else if (!m_lockWait)
              m_lockWait.emplace(*this, "Data právě používá jiný uživatel. Čekám, až je uvolní...", -1);
      })
{
    m_notice->setObjectName("notice");
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setContentsMargins(16, 10, 16, 10);
    m_notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_notice->hide();
    setLook(m_notice, Look::TitleBar);
    m_noticeTimer.setSingleShot(true);
    connect(&m_noticeTimer, &QTimer::timeout, m_notice, &QLabel::hide);
    // Restacking raises form frames, which would otherwise cover a notice still on show.
    connect(&workspace, &Workspace::stateChanged, m_notice, &QLabel::raise);

    if (auto* application = qobject_cast<GuardedApplication*>(qApp))
        connect(application, &GuardedApplication::failed, this, &WindowDialogue::reportFailure);
    workspace.context().setDialogue(*this);
}

WindowDialogue::~WindowDialogue()
{
    // A dialogue installed after this one stays in place.
    if (&m_workspace.context().dialogue() == this)
        m_workspace.context().setDialogue(m_previous);
}

Button WindowDialogue::messagebox(const Message& message)
{
    Message shown = message;
    if (shown.caption.isEmpty()) {
        const QWidget* active = m_workspace.activeForm();
        shown.caption = (active ? active : m_workspace.window())->windowTitle();
    }
    // What fails while a failure is told, such as the form behind the message that reads the same locked file
    // again when it comes back, is that failure.
    const QScopedValueRollback telling(m_reporting, m_reporting || message.icon == MessageIcon::Error);
    const LockWait::Asking asking;
    return Button(Msgbox(m_workspace, shown).exec().as<qint64>());
}

void WindowDialogue::notice(const QString& text, int seconds)
{
    constexpr int inset = 12;
    m_notice->setText(text);
    m_notice->adjustSize();
    // The width is final only after adjustSize(): a notice 300 wide in a workspace of 1000 starts
    // at 1000 - 300 - 12 = 688.
    m_notice->move(m_workspace.width() - m_notice->width() - inset, inset);
    m_notice->raise();
    m_notice->show();
    // Starting a running timer restarts it, so a new notice gets its full time.
    m_noticeTimer.start(std::chrono::seconds(seconds));
}

/// Later, because the failed event may be a paint or a change of focus; and once, because it may keep
/// failing.
void WindowDialogue::reportFailure(const Message& message)
{
    // The flag is set here, before the report is queued, so failures arriving in between are
    // dropped too.
    if (std::exchange(m_reporting, true))
        return;
    const auto report = [this, message] {
        // Cleared even if the message throws; otherwise no later failure would be reported.
        const auto done = qScopeGuard([this] { m_reporting = false; });
        waitwind({});
        endProgress();
        messagebox(message);
    };
    QMetaObject::invokeMethod(this, report, Qt::QueuedConnection);
}

} // namespace zepo
