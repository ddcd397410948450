#pragma once

#include "core/message.h"

#include <utility>

namespace zepo {

/// How code without widgets speaks to the user. The main window implements it, and so do tests.
class Dialogue {
public:
    virtual ~Dialogue() = default;

    /// Waits for the answer, so it is never called inside a transaction.
    virtual Button messagebox(const Message& message) = 0;
    /// A short notice that goes away by itself.
    virtual void notice(const QString& text) = 0;
    /// Says in the status bar what is being worked on; the empty text clears it.
    virtual void waitwind(const QString& text) = 0;
    /// Shows the progress bar at 0 to 100, or busy at -1. An empty caption keeps the last one.
    virtual void progressbar(const QString& caption, int percent) = 0;
    virtual void endProgress() = 0;
};

/// Shows the progress bar for as long as it lives. When a task within a task ends, the bar of the
/// enclosing one comes back, for that goes on.
class Progress {
public:
    /// -1 for as long as nothing tells how far the task has got.
    Progress(Dialogue& dialogue, const QString& caption, int percent = 0)
        : m_dialogue(dialogue),
          m_caption(caption),
          m_outer(std::exchange(innermost, this)),
          m_percent(percent)
    {
        m_dialogue.progressbar(caption, percent);
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    ~Progress()
    {
        innermost = m_outer;
        if (m_outer && &m_outer->m_dialogue == &m_dialogue)
            m_dialogue.progressbar(m_outer->m_caption, m_outer->m_percent);
        else
            m_dialogue.endProgress();
    }

    /// Cheap enough to call for every row.
    void advance(qint64 done, qint64 total)
    {
        const int percent = total > 0 ? int(100 * done / total) : 100;
        if (percent != m_percent)
            m_dialogue.progressbar({}, m_percent = percent);
    }

private:
    /// The one that lives longest is made first, so they form a stack, one on each thread.
    static thread_local inline Progress* innermost = nullptr;

    Dialogue& m_dialogue;
    QString m_caption;
    Progress* m_outer;
    int m_percent;
};

/// Says in the status bar what is being worked on for as long as it lives.
class WorkNotice {
public:
    WorkNotice(Dialogue& dialogue, const QString& text) : m_dialogue(dialogue) { m_dialogue.waitwind(text); }
    WorkNotice(const WorkNotice&) = delete;
    WorkNotice& operator=(const WorkNotice&) = delete;
    ~WorkNotice() { m_dialogue.waitwind({}); }

private:
    Dialogue& m_dialogue;
};

} // namespace zepo
