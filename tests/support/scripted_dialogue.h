#pragma once

#include "core/dialogue.h"

#include <QList>
#include <QStringList>

namespace zepo {

/// A user without a screen: notes what is said and gives the prepared answers. A question that
/// has no answer prepared fails the test.
class ScriptedDialogue : public Dialogue {
public:
    QList<Message> messages;
    QStringList notices;
    /// Each call of progressbar() as its caption, a space and its percentage.
    QStringList bars;

    /// Prepares the answer to the next question. A message with one button needs none.
    void answer(Button button) { m_answers << button; }
    /// The last message; an empty one when there was none.
    Message last() const { return messages.isEmpty() ? Message() : messages.last(); }

    Button messagebox(const Message& message) override;
    void notice(const QString& text) override { notices << text; }
    void waitwind(const QString&) override {}
    void progressbar(const QString& caption, int percent) override
    {
        bars << caption + ' ' + QString::number(percent);
    }
    void endProgress() override {}

private:
    QList<Button> m_answers;
};

} // namespace zepo
