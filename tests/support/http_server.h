#pragma once

#include <QHash>
#include <QSslCertificate>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>
#include <memory>

namespace zepo {

/// A web server on loopback. It runs in the event loop of the download that calls it.
class HttpServer {
public:
    enum class Security { Plain, Tls };

    /// A TLS server has a certificate of its own for 127.0.0.1, which no system trusts.
    explicit HttpServer(Security security = Security::Plain);
    ~HttpServer();

    QUrl url(const QString& path = "/") const;

    void serve(const QString& path, const QByteArray& body);
    /// Answers with exactly these bytes and closes the connection.
    void serveRaw(const QString& path, const QByteArray& response);
    /// Sends the first bytes of the response at once and the rest of it one byte at a time, each `interval`
    /// after the last.
    void drip(const QString& path, const QByteArray& atOnce, const QByteArray& slowly,
              std::chrono::milliseconds interval);
    /// Sends the head of the response and then bytes without end, for as long as the client reads.
    void flood(const QString& path, const QByteArray& head);

    /// The paths asked for, with their queries.
    const QStringList& requests() const { return m_requests; }
    const QSslCertificate& certificate() const { return m_certificate; }

private:
    struct Answer {
        QByteArray response;
        QByteArray slowly;
        std::chrono::milliseconds interval{0};
        bool endless = false;
    };

    void answer(QTcpSocket* socket);

    QHash<QString, Answer> m_answers;
    QStringList m_requests;
    QTemporaryDir m_keys;
    QSslCertificate m_certificate;
    std::unique_ptr<QTcpServer> m_server;
};

/// While it lives, downloads trust the certificate of this server as they trust the system's.
class TrustedServer {
public:
    explicit TrustedServer(const HttpServer& server);
    ~TrustedServer();
    TrustedServer(const TrustedServer&) = delete;
    TrustedServer& operator=(const TrustedServer&) = delete;
};

} // namespace zepo
