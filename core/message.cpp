/*
 * Builds two ready-made kinds of message as plain values, and leaves showing them to the caller.
 */
#include "core/message.h"

namespace zepo {

Message inputError(const QString& text, const QString& expanded, const QString& footer)
{
    // The caption stays empty, which stands for that of the active form.
    return {.instruction = "Chyba zadaných údajů",
            .text = text,
            .expanded = expanded,
            .buttons = Buttons::Storno,
            .icon = MessageIcon::Error,
            .footer = footer};
}

Message question(const QString& instruction, const QString& text, const QString& expanded,
                 const QString& footer)
{
    // With the focus on Ne, a hasty Enter declines.
    return {.instruction = instruction,
            .text = text,
            .expanded = expanded,
            .buttons = Buttons::AnoNeDefaultNe,
            .icon = MessageIcon::Question,
            .footer = footer};
}

} // namespace zepo
