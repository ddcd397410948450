#pragma once

#include "core/message.h"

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

/// Shows the progress bar for as long as it lives.
class Progress {
public:
    Progress(Dialogue& dialogue, const QString& caption) : m_dialogue(dialogue)
    {
        m_dialogue.progressbar(caption, 0);
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    ~Progress() { m_dialogue.endProgress(); }

    /// Cheap enough to call for every row.
    void advance(qint64 done, qint64 total)
    {
        const int percent = total > 0 ? int(100 * done / total) : 100;
        if (percent != m_percent)
            m_dialogue.progressbar({}, m_percent = percent);
    }

private:
    Dialogue& m_dialogue;
    int m_percent = 0;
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
