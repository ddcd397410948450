#include "platform/download.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <memory>

namespace zepo {
namespace {

constexpr int silenceTimeoutMs = 30'000;

/// One GET, read step by step from a nested event loop.
class Transfer : public QObject {
public:
    explicit Transfer(const QUrl& url)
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
    }

    UrlSize awaitSize()
    {
        while (m_reply && !hasAnswer() && waitForNews()) {
        }
        if (m_cancelled)
            return {0, "Přenos byl přerušen"};
        if (m_reply && isOffline())
            return {0, "Nepodařilo se otevřít internetové spojení"};
        if (!m_reply || !hasAnswer())
            return {0, "Nepodařilo se otevřít soubor"};
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid())
            return {0, "Nepodařilo se zjistit informace o souboru"};
        return {length.toLongLong(), {}};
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

    bool hasAnswer() const
    {
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool isRedirect = status / 100 == 3;
        return status >= 200 && !isRedirect;
    }

    bool waitForNews()
    {
        if (m_cancelled || m_reply->isFinished())
            return false;
        return m_loop.exec() == 0;
    }

    QNetworkAccessManager m_network;
    QEventLoop m_loop;
    std::unique_ptr<QNetworkReply> m_reply;
    bool m_cancelled = false;
};

} // namespace

QString readUrl(const QUrl& url, const QString& outputFile, const DownloadProgress& progress)
{
    Transfer transfer(url);
    const UrlSize size = transfer.awaitSize();
    if (!size.error.isEmpty())
        return size.error;

    QFile file(outputFile);
    if (outputFile.isEmpty() || !file.open(QIODevice::WriteOnly))
        return "Chyba přenosu";

    qint64 bytesRead = 0;
    for (QByteArray chunk = transfer.nextChunk(); !chunk.isEmpty(); chunk = transfer.nextChunk()) {
        if (file.write(chunk) != chunk.size())
            break;
        bytesRead += chunk.size();
        if (progress)
            progress(bytesRead, size.bytes);
    }
    const bool complete = file.flush() && bytesRead == size.bytes && !transfer.isCancelled();
    return complete ? QString() : "Přenos nebyl dokončen";
}

UrlSize readUrlSize(const QUrl& url)
{
    return Transfer(url).awaitSize();
}

} // namespace zepo
