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
    /// The certificate of a TLS server for 127.0.0.1: sound, expired a day ago, issued by an authority whose
    /// own certificate the server does not send, below a root that `certificate()` gives, or one whose
    /// common name is 127.0.0.1 and whose alternative name is `banka.example`.
    enum class Certificate { Sound, Expired, WithoutItsIssuer, NamedElsewhere };
    /// How a server ends its answer: closing the connection as TLS and TCP close it, resetting it once the
    /// bytes have come, closing TCP without the notice of TLS, or giving the notice of TLS and keeping TCP
    /// open until the server goes. A plain server that notices only keeps the connection open. One that
    /// resets after the close closes as `Cleanly` does and resets the connection once the client's computer
    /// has taken in every byte and the close, all before the client reads a byte.
    enum class Close { Cleanly, Reset, WithoutNotice, NoticeOnly, ResetAfterClose };

    /// A TLS server has a certificate of its own, which no system trusts.
    explicit HttpServer(Security security = Security::Plain, Certificate certificate = Certificate::Sound);
    ~HttpServer();

    QUrl url(const QString& path = "/") const;

    void serve(const QString& path, const QByteArray& body);
    /// Answers with exactly these bytes and closes the connection.
    void serveRaw(const QString& path, const QByteArray& response, Close close = Close::Cleanly);
    /// Sends the first bytes of the response at once and the rest of it `piece` bytes at a time, each
    /// `interval` after the last.
    void drip(const QString& path, const QByteArray& atOnce, const QByteArray& slowly,
              std::chrono::milliseconds interval, qsizetype piece = 1);
    /// Sends the head of the response and then bytes without end, for as long as the client reads.
    void flood(const QString& path, const QByteArray& head);

    /// The paths asked for, with their queries.
    const QStringList& requests() const { return m_requests; }
    /// What a client must trust to trust the server: its certificate, or the root of its chain.
    const QSslCertificate& certificate() const { return m_certificate; }

private:
    struct Answer {
        QByteArray response;
        QByteArray slowly;
        std::chrono::milliseconds interval{0};
        qsizetype piece = 1;
        bool endless = false;
        Close close = Close::Cleanly;
    };

    void answer(QTcpSocket* socket);
    void close(QTcpSocket* socket, Close close);
    void resetAfterClose(QTcpSocket* socket);

    QHash<QString, Answer> m_answers;
    QStringList m_requests;
    QTemporaryDir m_keys;
    QSslCertificate m_certificate;
    std::unique_ptr<QTcpServer> m_server;
    /// Connections that the server keeps open though its sockets have let go of them.
    QList<int> m_held;
};

/// A certificate signed by its own key, of the subject `/CN=commonName` and the alternative names
/// `alternativeNames` ("DNS:banka.example,IP:127.0.0.1"), or of none where that is empty.
QSslCertificate selfSignedCertificate(const QString& commonName, const QString& alternativeNames);

/// While it lives, downloads trust the certificate of this server as they trust the system's.
class TrustedServer {
public:
    explicit TrustedServer(const HttpServer& server);
    ~TrustedServer();
    TrustedServer(const TrustedServer&) = delete;
    TrustedServer& operator=(const TrustedServer&) = delete;
};

} // namespace zepo
