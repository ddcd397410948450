#include "platform/download.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace zepo {
namespace {

constexpr int silenceTimeoutMs = 30'000;

/// One GET, read step by step from a nested event loop.
class Transfer : public QObject {
public:
    Transfer(const QUrl& url, std::chrono::milliseconds deadline, qint64 slowestLine = 0)
        : m_deadline(deadline), m_slowestLine(slowestLine)
    {
        if (url.scheme() != "http" && url.scheme() != "https")
            return;
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Zepo9"));
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        // A compressed body could not be compared with its announced length.
        request.setRawHeader("Accept-Encoding", "identity");
        request.setTransferTimeout(silenceTimeoutMs);
        m_reply.reset(m_network.get(request));
        connect(m_reply.get(), &QNetworkReply::metaDataChanged, &m_loop, &QEventLoop::quit);
        connect(m_reply.get(), &QNetworkReply::readyRead, &m_loop, &QEventLoop::quit);
        connect(m_reply.get(), &QNetworkReply::finished, &m_loop, &QEventLoop::quit);
        QCoreApplication::instance()->installEventFilter(this);
        m_clock.start();
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::CoarseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // As if the line went dead: what has come so far is all there is.
            m_reply->abort();
            m_loop.quit();
        });
        m_timer.start(m_deadline);
    }

    /// Waits for the head of the file's answer. Gives an empty text when it came, else why not.
    QString awaitAnswer()
    {
        while (m_reply && !hasAnswer() && !isErrorPage() && waitForNews()) {
        }
        if (m_cancelled)
            return "Přenos byl přerušen";
        if (m_reply && isOffline())
            return "Nepodařilo se otevřít internetové spojení";
        if (m_reply && m_reply->error() == QNetworkReply::TooManyRedirectsError)
            return redirectLoop;
        if (m_reply && isErrorPage())
            return errorAnswer;
        if (!m_reply || !hasAnswer())
            return "Nepodařilo se otevřít soubor";
        return {};
    }

    /// The length of the body that the head announces, if it does.
    std::optional<qint64> announcedLength() const
    {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        return length.isValid() ? std::optional(length.toLongLong()) : std::nullopt;
    }

    /// Gives the body the time that `bytes` take on the slowest line.
    void allowFor(qint64 bytes)
    {
        if (m_slowestLine <= 0 || !m_timer.isActive())
            return;
        const qint64 onTheLine = bytes / m_slowestLine * 1000 + bytes % m_slowestLine * 1000 / m_slowestLine;
        const qint64 left = m_deadline.count() + onTheLine - m_clock.elapsed();
        m_timer.start(
            std::chrono::milliseconds(std::clamp<qint64>(left, 0, std::numeric_limits<int>::max())));
    }

    /// The answer ended as the protocol ends it: not broken off, timed out or cancelled.
    bool hasEnded() const
    {
        return !m_cancelled && m_reply->isFinished() && m_reply->error() == QNetworkReply::NoError;
    }

    /// Empty at the end of the body, after a failure and after Esc.
    QByteArray nextChunk()
    {
        while (m_reply->bytesAvailable() == 0 && waitForNews()) {
        }
        return m_cancelled || !m_reply->isOpen() ? QByteArray() : m_reply->readAll();
    }

    bool isCancelled() const { return m_cancelled; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        if (isKey && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            m_cancelled = true;
            m_loop.quit();
        }
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return event->isInputEvent() || event->type() == QEvent::Shortcut;
    }

private:
    bool isOffline() const
    {
        using enum QNetworkReply::NetworkError;
        return QList{HostNotFoundError, TemporaryNetworkFailureError, ProxyNotFoundError,
                     ProxyConnectionRefusedError}
            .contains(m_reply->error());
    }

    /// The file itself, after any redirects; an error page is no file.
    bool hasAnswer() const
    {
        return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    }

    /// An answer of another status than the file or a redirect: an error page, whose body is not waited for.
    /// A redirect that is not followed, to plain HTTP from HTTPS say, is no page of the server's.
    bool isErrorPage() const
    {
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return status.isValid() && !hasAnswer() && status.toInt() / 100 != 3;
    }

    bool waitForNews()
    {
        if (m_cancelled || m_reply->isFinished())
            return false;
        return m_loop.exec() == 0;
    }

    std::chrono::milliseconds m_deadline;
    qint64 m_slowestLine;
    QElapsedTimer m_clock;
    QTimer m_timer;
    QNetworkAccessManager m_network;
    QEventLoop m_loop;
    std::unique_ptr<QNetworkReply> m_reply;
    bool m_cancelled = false;
};

} // namespace

Transferred download(const QUrl& url, const QString& outputFile, const TransferLimits& limits,
                     const DownloadProgress& progress)
{
    Transfer transfer(url, limits.deadline, limits.slowestLine);
    if (const QString error = transfer.awaitAnswer(); !error.isEmpty())
        return {error, transfer.isCancelled()};
    const std::optional<qint64> announced = transfer.announcedLength();
    if (announced && *announced > limits.largest)
        return {tooLargeAnswer};
    const qint64 size = announced.value_or(limits.largest);
    transfer.allowFor(size);

    QFile file(outputFile);
    if (outputFile.isEmpty() || !file.open(QIODevice::WriteOnly))
        return {"Chyba přenosu"};

    qint64 bytesRead = 0;
    bool isWritten = true;
    for (QByteArray chunk = transfer.nextChunk(); !chunk.isEmpty(); chunk = transfer.nextChunk()) {
        // An announced length keeps the body within the bound; a body of no announced length ends at it.
        if (bytesRead + chunk.size() > limits.largest)
            return {tooLargeAnswer};
        if (file.write(chunk) != chunk.size()) {
            isWritten = false;
            break;
        }
        bytesRead += chunk.size();
        if (progress)
            progress(bytesRead, size);
    }
    const bool isWhole =
        isWritten && file.flush() && transfer.hasEnded() && (!announced || bytesRead == *announced);
    if (isWhole)
        return {};
    return {"Přenos nebyl dokončen", transfer.isCancelled()};
}

QString readUrl(const QUrl& url, const QString& outputFile, const TransferLimits& limits,
                const DownloadProgress& progress)
{
    return download(url, outputFile, limits, progress).error;
}

UrlSize readUrlSize(const QUrl& url, std::chrono::milliseconds deadline)
{
    Transfer transfer(url, deadline);
    if (const QString error = transfer.awaitAnswer(); !error.isEmpty())
        return {0, error};
    const std::optional<qint64> announced = transfer.announcedLength();
    if (!announced)
        return {0, "Nepodařilo se zjistit informace o souboru"};
    return {*announced, {}};
}

QUrl downloadAddress(const QString& setting)
{
    const QString address = setting.trimmed();
    const bool hasScheme = address.startsWith("https://", Qt::CaseInsensitive)
                           || address.startsWith("http://", Qt::CaseInsensitive);
    return QUrl(hasScheme ? address : "https://" + address);
}

} // namespace zepo
