#include "programy/addressbook/mailing.h"

#include "core/context.h"
#include "platform/database_error.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "platform/text.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace zepo {
namespace {

constexpr Field<QString> subject{"subject"};
constexpr Field<QString> body{"body"};
constexpr Field<QString> attachment{"attachment"};

std::optional<QByteArray> contentOf(const QString& path)
{
    try {
        return readFile(path.trimmed());
    } catch (const Error&) {
        return std::nullopt;
    }
}

/// Unicode, or else the code page of Czech Windows.
QString decoded(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8),
                           QStringConverter::Flag::Stateless);
    const QString text = decoder(bytes);
    return decoder.hasError() ? fromCp1250(bytes) : text;
}

} // namespace

Mejly::Mejly(const QString& folder)
    : m_lock(folder + "/mejly.lock"), m_db(folder + "/mejly.sqlite", Database::Mode::Create)
{
    m_lock.setStaleLockTime(0);
    if (!m_lock.tryLock())
        throw DatabaseError("Hromadný e-mail právě používá jiný uživatel.", DatabaseError::inUse);
    m_db.execScript(R"(
        CREATE TABLE IF NOT EXISTS mejly (subject TEXT NOT NULL, body TEXT NOT NULL, attachment TEXT NOT NULL) STRICT;
        INSERT INTO mejly SELECT '', '', '' WHERE NOT EXISTS (SELECT 1 FROM mejly);)");
}

Circular Mejly::read()
{
    const Record row = m_db.first("SELECT * FROM mejly").value();
    return {row[subject], row[body], row[attachment]};
}

void Mejly::write(const Circular& circular)
{
    m_db.exec("UPDATE mejly SET subject = ?, body = ?, attachment = ?", circular.subject, circular.body,
              circular.attachment);
}

Mailing::Mailing(const Context& context, const Circular& circular) : m_context(context)
{
    m_mail.from = context.db().scalar<QString>("SELECT e_mail FROM firma");
    m_mail.subject = circular.subject.trimmed();
    m_mail.isHtml = !circular.body.trimmed().endsWith(u".txt", Qt::CaseInsensitive);
    if (const std::optional<QByteArray> text = contentOf(circular.body)) {
        m_mail.body = decoded(*text);
        m_hasBody = true;
    }
    if (circular.attachment.trimmed().isEmpty())
        return;
    if (const std::optional<QByteArray> file = contentOf(circular.attachment))
        m_mail.attachment = MailAttachment{QFileInfo(circular.attachment.trimmed()).fileName(), *file};
    m_lacksAttachment = !m_mail.attachment;
}

QString Mailing::send(const QString& address)
{
    if (address.trimmed().isEmpty())
        return "Chybí e-mail";
    if (!m_hasBody)
        return "Chyba sestavení těla";
    if (mailAddresses(address).isEmpty())
        return "Chyba vložení adresy";
    if (m_lacksAttachment)
        return "Chyba přílohy";
    try {
        m_mail.to = address;
        sendMail(sendmailCommand(m_context.oreg), mimeMessage(m_mail, m_context.clock.now()));
    } catch (const Error&) {
        return "Chyba odeslání";
    }
    m_sentAny = true;
    return "Zpráva odeslána";
}

} // namespace zepo
