#pragma once

#include "core/dialogue.h"
#include "platform/lock_wait.h"

#include <QObject>
#include <QTimer>

#include <optional>

class QLabel;

namespace zepo {

class Workspace;

/// Speaks to the user through the workspace, and is its context's dialogue for as long as it lives.
/// It shows messages, notices and unexpected errors itself; work and progress go out as signals for the
/// status bar, and so does a wait for data that another program holds locked.
class WindowDialogue : public QObject, public Dialogue {
    Q_OBJECT

public:
    /// It must not outlive the workspace.
    explicit WindowDialogue(Workspace& workspace);
    ~WindowDialogue() override;

    Button messagebox(const Message& message) override;
    void notice(const QString& text) override { notice(text, 3); }
    void notice(const QString& text, int seconds);
    void waitwind(const QString& text) override { Q_EMIT working(text); }
    void progressbar(const QString& caption, int percent) override { Q_EMIT progressed(caption, percent); }
    void endProgress() override { Q_EMIT progressEnded(); }

Q_SIGNALS:
    void working(const QString& text);
    void progressed(const QString& caption, int percent);
    void progressEnded();

private:
    void reportFailure(const Message& message);

    Workspace& m_workspace;
    Dialogue& m_previous;
    QLabel* m_notice;
    QTimer m_noticeTimer;
    bool m_reporting = false;
    std::optional<Progress> m_lockWait;
    LockWatch m_lockWatch;
};

} // namespace zepo
