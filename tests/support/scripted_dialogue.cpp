/*
 * Replies to the program's messages from the queue that answer() fills, in the order of filling.
 */
#include "tests/support/scripted_dialogue.h"

#include <bit>
#include <gtest/gtest.h>

namespace zepo {

Button ScriptedDialogue::messagebox(const Message& message)
{
    messages << message;
    // One bit set means one button, which is then the only possible reply; the prepared answers
    // stay untouched.
    if (std::has_single_bit(unsigned(message.buttons)))
        return Button(message.buttons);
    if (m_answers.isEmpty()) {
        ADD_FAILURE() << "unexpected question: " << qUtf8Printable(message.instruction + " " + message.text);
        return Button::None;
    }
    return m_answers.takeFirst();
}

} // namespace zepo
