/*
 * Runs a web server on loopback, plain or over TLS with keys and certificates that the `openssl`
 * program makes anew for each server. A test first lays down an answer for a path, which is only
 * stored in `m_answers`; `answer` looks it up once the head of a request has come, sends it and
 * hands the connection to `close`, or to a handler that feeds it further. Signals and timers of
 * the sockets drive the sending, so the event loop must run for anything to go out; only
 * `resetAfterClose` does its work without returning to the loop.
 */
#include "tests/support/http_server.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <linux/sockios.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zepo {
namespace {

// The length is that of the bytes, not of the letters: a body of one "ř" in UTF-8 gives 2.
QByteArray response(const QByteArray& status, const QByteArray& body)
{
    return "HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

/// What a flood keeps waiting to be sent; the client's reading makes room for more.
constexpr qint64 floodQueue = 256 << 10;

// Waits for the program to end. The wait also fails where the program cannot be started, so a
// computer without it ends in the exception too.
void openssl(const QStringList& arguments)
{
    QProcess openssl;
    openssl.start("openssl", arguments);
    if (!openssl.waitForFinished() || openssl.exitCode() != 0)
        throw std::runtime_error("openssl failed: " + openssl.readAllStandardError().toStdString());
}

/// A key and a request for a certificate of `subject`, in `folder` under `name`.
void request(const QString& folder, const QString& name, const QString& subject)
{
    // `-nodes` leaves the key without a password, so that it can be read back with none given. The
    // key is an elliptic one, which the constructor relies on when it reads it as `QSsl::Ec`.
    openssl({"req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-subj",
             subject, "-keyout", folder + '/' + name + ".key", "-out", folder + '/' + name + ".csr"});
}

/// Signs the request `name` by the key of `issuer`, or by its own key where there is none, with the
/// extensions `extensions` for `days` from now (before now where negative).
void sign(const QString& folder, const QString& name, const QString& issuer, int days,
          const QString& extensions)
{
    // The extensions go through a file of their own, one to a line, because `x509 -req` takes them
    // from there and not from the command line.
    const QString extensionFile = folder + '/' + name + ".ext";
    QFile file(extensionFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(extensions.toUtf8() + '\n') < 0)
        throw std::runtime_error("the extensions of a certificate cannot be written");
    // Closing writes out what the file still buffers; openssl would otherwise read an empty or a
    // partial file.
    file.close();
    QStringList arguments{
        "x509",     "-req",        "-in",  folder + '/' + name + ".csr", "-days", QString::number(days),
        "-extfile", extensionFile, "-out", folder + '/' + name + ".pem"};
    // An issuer must have been signed before, as both its `.pem` and its `.key` are read here.
    // `-CAcreateserial` makes the file of serial numbers where the issuer has none yet.
    if (issuer.isEmpty())
        arguments << "-signkey" << folder + '/' + name + ".key";
    else
        arguments << "-CA" << folder + '/' + issuer + ".pem"
                  << "-CAkey" << folder + '/' + issuer + ".key"
                  << "-CAcreateserial";
    openssl(arguments);
}

// A missing or unreadable file gives an empty list, not an error, hence the check of the count.
QSslCertificate certificateIn(const QString& path)
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(path);
    if (certificates.size() != 1)
        throw std::runtime_error("the certificate cannot be read");
    return certificates.front();
}

/// Whether the client has taken in every byte that the socket was given to send.
bool isSent(QTcpSocket* socket)
{
    auto* secure = qobject_cast<QSslSocket*>(socket);
    int unacknowledged = 0;
    // The bytes pass three queues: the socket's own, that of the encrypted bytes under TLS, and
    // the system's, where SIOCOUTQ counts what the other side has not acknowledged. The system is
    // asked last, since its queue may be empty while the socket still holds bytes. A failed
    // question counts as not sent.
    return socket->bytesToWrite() == 0 && (!secure || secure->encryptedBytesToWrite() == 0)
           && ::ioctl(int(socket->socketDescriptor()), SIOCOUTQ, &unacknowledged) == 0 && unacknowledged == 0;
}

/// Waits, without letting the event loop run, until the client's computer has acknowledged every byte that
/// the connection `descriptor` sent, its close too.
void awaitAcknowledged(int descriptor)
{
    QElapsedTimer clock;
    clock.start();
    // Starts from 1 so that the system is asked at least once. It is asked again every 200
    // microseconds, and after 5 seconds the wait ends in an exception instead of hanging the test.
    for (int unacknowledged = 1; unacknowledged != 0;) {
        if (::ioctl(descriptor, SIOCOUTQ, &unacknowledged) != 0 || clock.elapsed() > 5000)
            throw std::runtime_error("the client's computer does not take in the answer");
        if (unacknowledged != 0)
            ::usleep(200);
    }
}

} // namespace

// The certificates have to be complete before the server listens, as the TLS configuration is read
// from their files. The files lie in `m_keys`, a temporary folder that goes with the server.
HttpServer::HttpServer(Security security, Certificate certificate)
{
    if (security == Security::Plain) {
        m_server = std::make_unique<QTcpServer>();
    } else {
        const QString folder = m_keys.path();
        const QString server = certificate == Certificate::NamedElsewhere ? "subjectAltName=DNS:banka.example"
                                                                          : "subjectAltName=IP:127.0.0.1";
        const QString authority = "basicConstraints=critical,CA:TRUE\nkeyUsage=critical,keyCertSign,cRLSign";
        request(folder, "server", "/CN=127.0.0.1");
        // Each certificate is signed after its issuer: the root by itself, the issuer by the root,
        // the server by the issuer. The client is given the root to trust, but the link between
        // the two is never sent, so it cannot build the chain.
        if (certificate == Certificate::WithoutItsIssuer) {
            request(folder, "root", "/CN=Zkusebni koren");
            sign(folder, "root", {}, 2, authority);
            request(folder, "issuer", "/CN=Zkusebni autorita");
            sign(folder, "issuer", "root", 2, authority);
            sign(folder, "server", "issuer", 2, server);
            m_certificate = certificateIn(folder + "/root.pem");
        } else {
            // With -1 the validity ends a day before now, with 2 it lasts well beyond a test.
            sign(folder, "server", {}, certificate == Certificate::Expired ? -1 : 2, server);
            m_certificate = certificateIn(folder + "/server.pem");
        }
        QFile keyFile(folder + "/server.key");
        if (!keyFile.open(QIODevice::ReadOnly))
            throw std::runtime_error("the key cannot be read");
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        // Only the server's own certificate is set, without a chain; this is what makes
        // `WithoutItsIssuer` lack its issuer.
        configuration.setLocalCertificate(certificateIn(folder + "/server.pem"));
        configuration.setPrivateKey(QSslKey(&keyFile, QSsl::Ec));
        auto tls = std::make_unique<QSslServer>();
        tls->setSslConfiguration(configuration);
        m_server = std::move(tls);
    }
    // No port is given, so the system picks a free one and several servers can run side by side;
    // `url` asks for it afterwards.
    m_server->listen(QHostAddress::LocalHost);
    // The signal comes once a connection is in the queue, which for TLS is after the handshake.
    // The loop empties the queue, as more than one may be waiting.
    QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection())
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { answer(socket); });
    });
}

HttpServer::~HttpServer()
{
    // These duplicates belong to no socket, so nothing else would close them.
    for (const int connection : m_held)
        ::close(connection);
}

QUrl HttpServer::url(const QString& path) const
{
    // The scheme follows from the type of the server that the constructor chose.
    const bool isTls = dynamic_cast<const QSslServer*>(m_server.get()) != nullptr;
    return QUrl((isTls ? "https" : "http") + QString("://127.0.0.1:")
                + QString::number(m_server->serverPort()) + path);
}

void HttpServer::serve(const QString& path, const QByteArray& body)
{
    serveRaw(path, response("200 OK", body));
}

void HttpServer::serveRaw(const QString& path, const QByteArray& response, Close close)
{
    // A later answer for the same path replaces the earlier one. The path is compared as a whole
    // with its query, so "/a" does not answer "/a?x=1".
    m_answers[path] = {.response = response, .close = close};
}

void HttpServer::drip(const QString& path, const QByteArray& atOnce, const QByteArray& slowly,
                      std::chrono::milliseconds interval, qsizetype piece)
{
    // The interval must be above zero, since that is how `answer` recognises a slow response. Ten
    // bytes in pieces of 4 go out as 4, 4 and 2, and the connection closes one interval after the
    // last piece.
    m_answers[path] = {.response = atOnce, .slowly = slowly, .interval = interval, .piece = piece};
}

void HttpServer::flood(const QString& path, const QByteArray& head)
{
    m_answers[path] = {.response = head, .endless = true};
}

void HttpServer::answer(QTcpSocket* socket)
{
    // A head may come in several parts; `peek` leaves them in the socket until the empty line has
    // come. Requests are therefore expected to have no body.
    if (!socket->peek(socket->bytesAvailable()).endsWith("\r\n\r\n"))
        return;
    // "GET /a?x=1 HTTP/1.1" gives "/a?x=1". A path without an answer is recorded too and gets a
    // 404.
    const QString path = QString::fromUtf8(socket->readAll().split(' ').value(1));
    m_requests.append(path);
    const Answer answer =
        m_answers.value(path, {.response = response("404 Not Found", "<h1>Not found</h1>")});
    if (answer.endless) {
        socket->write(answer.response);
        // Tops up the queue in pieces of 64 KiB until it holds 256 KiB: after a head of 100 bytes
        // that takes four. Each `bytesWritten` calls it again, so memory does not grow with a
        // client that stops reading.
        const auto more = [socket] {
            static const QByteArray piece(64 << 10, '7');
            while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < floodQueue)
                socket->write(piece);
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    } else if (answer.interval.count() > 0) {
        socket->write(answer.response);
        // The timer is a child of the socket and goes with it. The lambda is mutable because it
        // keeps its own rest of the body and shortens it with each piece.
        auto* timer = new QTimer(socket);
        QObject::connect(timer, &QTimer::timeout, socket,
                         [socket, timer, piece = answer.piece, rest = answer.slowly]() mutable {
                             if (socket->state() != QAbstractSocket::ConnectedState)
                                 return timer->stop();
                             if (rest.isEmpty()) {
                                 timer->stop();
                                 return socket->disconnectFromHost();
                             }
                             socket->write(rest.left(piece));
                             rest.remove(0, piece);
                         });
        timer->start(answer.interval);
    } else {
        socket->write(answer.response);
        close(socket, answer.close);
    }
}

// Called once the whole answer has been given to the socket, though not necessarily sent.
// `disconnectFromHost` sends what is queued before it closes, while `abort` does not, so the ways
// that end in `abort` have to wait first.
void HttpServer::close(QTcpSocket* socket, Close close)
{
    switch (close) {
    case Close::Cleanly:
        return socket->disconnectFromHost();
    case Close::NoticeOnly:
        // The socket closes its descriptor; this one keeps the connection open.
        m_held.append(::dup(int(socket->socketDescriptor())));
        return socket->disconnectFromHost();
    case Close::ResetAfterClose:
        return resetAfterClose(socket);
    case Close::Reset:
    case Close::WithoutNotice:
        break;
    }
    // Only once the client has the bytes: what the socket still holds would be thrown away.
    auto* timer = new QTimer(socket);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, close] {
        if (socket->state() != QAbstractSocket::ConnectedState)
            return timer->stop();
        if (!isSent(socket))
            return;
        timer->stop();
        // A linger time of 0 turns the close of the descriptor into a reset. Without it `abort`
        // closes TCP in the usual way, but under TLS leaves out the closing notice.
        if (close == Close::Reset) {
            const linger immediately{.l_onoff = 1, .l_linger = 0};
            ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &immediately,
                         sizeof immediately);
        }
        socket->abort();
    });
    timer->start(5);
}

// The duplicate keeps the connection open after the socket has closed its own descriptor. That is
// why the end of the stream has to be sent by `shutdown`: closing one of two descriptors sends
// nothing. The answer must fit into the system's send buffer, or the check of the queues throws.
void HttpServer::resetAfterClose(QTcpSocket* socket)
{
    // All of it at once, so that the client, which runs in this event loop, reads nothing before the reset.
    const int connection = ::dup(int(socket->socketDescriptor()));
    socket->flush();
    socket->disconnectFromHost();
    // The notice of TLS, which the socket has only queued.
    socket->flush();
    auto* secure = qobject_cast<QSslSocket*>(socket);
    if (socket->bytesToWrite() != 0 || (secure && secure->encryptedBytesToWrite() != 0))
        throw std::runtime_error("the answer does not go out at once");
    ::shutdown(connection, SHUT_WR);
    // A reset throws away what is still on its way, so it has to wait for the acknowledgement.
    awaitAcknowledged(connection);
    const linger immediately{.l_onoff = 1, .l_linger = 0};
    ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &immediately, sizeof immediately);
    ::close(connection);
}

// The key is deleted with the folder on return; only the certificate remains, in memory.
QSslCertificate selfSignedCertificate(const QString& commonName, const QString& alternativeNames)
{
    const QTemporaryDir folder;
    request(folder.path(), "own", "/CN=" + commonName);
    sign(folder.path(), "own", {}, 2,
         alternativeNames.isEmpty() ? "basicConstraints=CA:FALSE" : "subjectAltName=" + alternativeNames);
    return certificateIn(folder.path() + "/own.pem");
}

// Changes the default configuration of the whole process, so it must be in place before the client
// takes its configuration from there.
TrustedServer::TrustedServer(const HttpServer& server)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(server.certificate());
    QSslConfiguration::setDefaultConfiguration(configuration);
}

// Goes back to the system's certificates, not to the list found at the start, so two of these must
// not overlap.
TrustedServer::~TrustedServer()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(QSslConfiguration::systemCaCertificates());
    QSslConfiguration::setDefaultConfiguration(configuration);
}

} // namespace zepo
