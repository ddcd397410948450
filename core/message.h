#pragma once

#include <QString>

namespace zepo {

/// A button of the message box. `None` is the answer when the box was closed with Esc.
enum class Button { None = 0, OK = 1, Ano = 2, Ne = 4, Storno = 8, Opakovat = 16, Zavrit = 32 };

/// The buttons shown, as the sum of their values; 256 more puts the focus on the second.
enum class Buttons {
    OK = 1,
    AnoNe = 6,
    Storno = 8,
    Zavrit = 32,
    /// Ano and Ne, with Ne focused.
    AnoNeDefaultNe = 262,
};

enum class MessageIcon {
    None = 0,
    Delete = 89,
    Search = 177,
    Question = 32514,
    Reminder = 65532,
    Information = 65533,
    Error = 65534,
    Warning = 65535,
};

/// The characters of each text of a message that the message box shows; the rest is cut.
constexpr int longestMessageText = 250;

struct Message {
    /// Empty for the caption of the active form.
    QString caption;
    QString instruction;
    QString text;
    QString expanded;
    Buttons buttons = Buttons::OK;
    MessageIcon icon = MessageIcon::None;
    QString footer;
    MessageIcon footerIcon = MessageIcon::Information;
};

/// "Chyba zadaných údajů", with Storno alone.
Message inputError(const QString& text, const QString& expanded = {}, const QString& footer = {});
/// Ano and Ne, with Ne focused.
Message question(const QString& instruction, const QString& text, const QString& expanded = {},
                 const QString& footer = {});

} // namespace zepo
