#pragma once

#include <QDateTime>
#include <QStringList>

#include <optional>

namespace zepo {

class Settings;

struct MailAttachment {
    QString fileName;
    QByteArray content;
};

struct Mail {
    /// When it is no address, the mail system names the sender.
    QString from = {};
    /// See mailAddresses().
    QString to;
    QString subject;
    QString body;
    bool isHtml = false;
    std::optional<MailAttachment> attachment = {};
};

/// The addresses in a text that separates them by commas or semicolons. None unless all are plain addresses.
QStringList mailAddresses(const QString& text);

/// What the user is told of a text that `mailAddresses` takes no address from.
inline const QString invalidAddress = "Neplatná e-mailová adresa";

/// A `mailto:` link that starts a message to the addresses of the text, and asks the mail program for
/// nothing else; empty when `mailAddresses` takes none from it.
QString mailtoLink(const QString& text);

/// The MIME message, in ASCII and with the line ends that `sendmail` expects. No text can add a header to it.
/// Throws `Error` when there is no recipient.
QByteArray mimeMessage(const Mail& mail, const QDateTime& date);

/// The setting "_Sendmail", a program and maybe its options; by default the system's `sendmail`.
QString sendmailCommand(const Settings& oreg);

/// Hands the message to the command, without a shell. Throws `Error` unless the command has taken it.
void sendMail(const QString& command, const QByteArray& message);

} // namespace zepo
