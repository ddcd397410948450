/*
 * Builds a MIME message as bytes and pipes it to a sendmail program. Each part writes its own type
 * header and then its Base64 body, whose first lines end the headers, so the pieces must be joined
 * in that order. Addresses pass one strict pattern before they reach a header or a link, and the
 * subject is encoded, which keeps line breaks in either from starting a new header.
 */
#include "platform/mail.h"

#include "platform/error.h"
#include "platform/settings.h"

#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace zepo {
namespace {

// How long the program may take over one message before it is killed.
constexpr int patienceMs = 60'000;

/// It cannot occur in Base64, which is how every part is written.
const QByteArray boundary = "=_zepo_part";

QByteArray base64Body(const QByteArray& content)
{
    // 57 bytes give 76 characters, the longest Base64 line that MIME allows. The number must stay
    // divisible by 3, or padding would appear in the middle of the data.
    constexpr qsizetype bytesPerLine = 57;
    QByteArray lines = "Content-Transfer-Encoding: base64\n\n";
    for (qsizetype at = 0; at < content.size(); at += bytesPerLine)
        lines += content.mid(at, bytesPerLine).toBase64() + '\n';
    return lines;
}

/// RFC 2047 words, each short enough for a line and ending with a whole character.
QByteArray encodedWords(QString text)
{
    // 39 bytes give 52 characters of Base64, and the 12 around them make a word of 64, below the
    // limit of 75.
    constexpr qsizetype bytesPerWord = 39;
    static const QRegularExpression controls("[\\x00-\\x1f]+");
    const QByteArray bytes = text.replace(controls, " ").toUtf8();
    QByteArrayList words;
    for (qsizetype at = 0, end = 0; at < bytes.size(); at = end) {
        end = std::min(at + bytesPerWord, bytes.size());
        // A byte of the form 10xxxxxx continues a character. When a letter of two bytes lies at 38
        // and 39, the cut moves back from 39 to 38 and the letter goes whole into the next word.
        while (end < bytes.size() && (bytes[end] & 0xc0) == 0x80)
            --end;
        words << "=?UTF-8?B?" + bytes.mid(at, end - at).toBase64() + "?=";
    }
    // The blank after the line end continues the header, and readers drop the white space between
    // two encoded words.
    return words.join("\n ");
}

QByteArray textPart(const Mail& mail)
{
    static const QRegularExpression lineEnd("\r\n|\r|\n");
    const QByteArray type = mail.isHtml ? "text/html" : "text/plain";
    return "Content-Type: " + type + "; charset=UTF-8\n"
           + base64Body(QString(mail.body).replace(lineEnd, "\r\n").toUtf8());
}

QByteArray attachmentPart(const MailAttachment& file)
{
    // Only the name is looked at, so no such file needs to exist on the disk.
    const QString known =
        QMimeDatabase().mimeTypeForFile(file.fileName, QMimeDatabase::MatchExtension).name();
    // Composite types must not be in Base64.
    const bool composite = known.startsWith(u"message/") || known.startsWith(u"multipart/");
    const QByteArray type = composite ? "application/octet-stream" : known.toLatin1();
    return "Content-Type: " + type + "\nContent-Disposition: attachment;\n filename*=UTF-8''"
           + QUrl::toPercentEncoding(file.fileName) + '\n' + base64Body(file.content);
}

QByteArray content(const Mail& mail)
{
    if (!mail.attachment)
        return textPart(mail);
    // A divider has to start on a new line, hence the line end in front; the last one is closed by
    // two more hyphens.
    const QByteArray divider = "\n--" + boundary;
    return "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\n" + divider + '\n' + textPart(mail)
           + divider + '\n' + attachmentPart(*mail.attachment) + divider + "--\n";
}

} // namespace

QStringList mailAddresses(const QString& text)
{
    static const QRegularExpression separator("[,;]");
    // Without "|" and "/", which some mail systems read as a program or a file.
    static const QRegularExpression plain(R"(\A *(?:mailto:)?(\w[\w.#$&'*+=?^{}~-]*@\w[\w.-]*) *\z)",
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList addresses;
    for (const QString& part : text.trimmed().split(separator, Qt::SkipEmptyParts)) {
        // Without the Unicode option `\w` takes ASCII only, so the later `toLatin1` loses nothing.
        // One part that does not match empties the whole result, and a message never goes to just
        // some of its recipients.
        const QRegularExpressionMatch match = plain.match(part);
        if (!match.hasMatch())
            return {};
        addresses << match.captured(1);
    }
    return addresses;
}

QString mailtoLink(const QString& text)
{
    const QStringList addresses = mailAddresses(text);
    if (addresses.isEmpty())
        return {};
    QByteArrayList encoded;
    // A "?", "#" or "&" that an address may hold would otherwise begin the link's query or fragment.
    for (const QString& address : addresses)
        encoded << QUrl::toPercentEncoding(address, "@");
    return "mailto:" + QString::fromLatin1(encoded.join(','));
}

QByteArray mimeMessage(const Mail& mail, const QDateTime& date)
{
    const QStringList recipients = mailAddresses(mail.to);
    if (recipients.isEmpty())
        throw Error(invalidAddress + ": " + mail.to);

    QByteArray head;
    if (const QStringList senders = mailAddresses(mail.from); !senders.isEmpty())
        head += "From: " + senders.first().toLatin1() + '\n';
    head += "To: " + recipients.join(u",\n ").toLatin1() + '\n';
    head += "Subject: " + encodedWords(mail.subject) + '\n';
    head += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + '\n';
    // The head ends without a blank line because the headers of the content still belong to it.
    return head + "MIME-Version: 1.0\n" + content(mail);
}

QString sendmailCommand(const Settings& oreg)
{
    if (const QString chosen = oreg.regvalue("_Sendmail"); !chosen.isEmpty())
        return chosen;
    // The directory of the fallback is often not in the search path of an ordinary user.
    return QStandardPaths::findExecutable("sendmail").isEmpty() ? "/usr/sbin/sendmail" : "sendmail";
}

void sendMail(const QString& command, const QByteArray& message)
{
    const QStringList words = QProcess::splitCommand(command);
    QProcess sendmail;
    // With -t the recipients are read from the message, so none of them can pass for an option.
    sendmail.start(words.value(0), words.mid(1) << "-i"
                                                << "-t");
    if (!sendmail.waitForStarted())
        throw Error("Nelze spustit program " + command);
    sendmail.write(message);
    // The program reads to the end of its input, so without this it would wait for more until the
    // time is up.
    sendmail.closeWriteChannel();
    if (!sendmail.waitForFinished(patienceMs)) {
        sendmail.kill();
        // A killed program has no normal exit, so the check below reports it as a failure.
        sendmail.waitForFinished();
    }
    if (sendmail.exitStatus() != QProcess::NormalExit || sendmail.exitCode() != 0)
        throw Error("Poštovní systém zprávu nepřijal. " + QString::fromUtf8(sendmail.readAllStandardError()));
}

} // namespace zepo
