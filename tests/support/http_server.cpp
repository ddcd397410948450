#include "tests/support/http_server.h"

#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <stdexcept>

namespace zepo {
namespace {

QByteArray response(const QByteArray& status, const QByteArray& body)
{
    return "HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

/// What a flood keeps waiting to be sent; the client's reading makes room for more.
constexpr qint64 floodQueue = 256 << 10;

} // namespace

HttpServer::HttpServer(Security security)
{
    if (security == Security::Plain) {
        m_server = std::make_unique<QTcpServer>();
    } else {
        const QString key = m_keys.filePath("key.pem");
        const QString certificate = m_keys.filePath("certificate.pem");
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                  "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                                  "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate});
        if (!openssl.waitForFinished() || openssl.exitCode() != 0)
            throw std::runtime_error("openssl made no certificate: "
                                     + openssl.readAllStandardError().toStdString());
        QFile keyFile(key);
        QFile certificateFile(certificate);
        if (!keyFile.open(QIODevice::ReadOnly) || !certificateFile.open(QIODevice::ReadOnly))
            throw std::runtime_error("the certificate cannot be read");
        m_certificate = QSslCertificate(&certificateFile);
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(m_certificate);
        configuration.setPrivateKey(QSslKey(&keyFile, QSsl::Ec));
        auto server = std::make_unique<QSslServer>();
        server->setSslConfiguration(configuration);
        m_server = std::move(server);
    }
    m_server->listen(QHostAddress::LocalHost);
    QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection())
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { answer(socket); });
    });
}

HttpServer::~HttpServer() = default;

QUrl HttpServer::url(const QString& path) const
{
    const bool isTls = dynamic_cast<const QSslServer*>(m_server.get()) != nullptr;
    return QUrl((isTls ? "https" : "http") + QString("://127.0.0.1:")
                + QString::number(m_server->serverPort()) + path);
}

void HttpServer::serve(const QString& path, const QByteArray& body)
{
    serveRaw(path, response("200 OK", body));
}

void HttpServer::serveRaw(const QString& path, const QByteArray& response)
{
    m_answers[path] = {.response = response};
}

void HttpServer::drip(const QString& path, const QByteArray& atOnce, const QByteArray& slowly,
                      std::chrono::milliseconds interval)
{
    m_answers[path] = {.response = atOnce, .slowly = slowly, .interval = interval};
}

void HttpServer::flood(const QString& path, const QByteArray& head)
{
    m_answers[path] = {.response = head, .endless = true};
}

void HttpServer::answer(QTcpSocket* socket)
{
    if (!socket->peek(socket->bytesAvailable()).endsWith("\r\n\r\n"))
        return;
    const QString path = QString::fromUtf8(socket->readAll().split(' ').value(1));
    m_requests.append(path);
    const Answer answer =
        m_answers.value(path, {.response = response("404 Not Found", "<h1>Not found</h1>")});
    if (answer.endless) {
        socket->write(answer.response);
        const auto more = [socket] {
            static const QByteArray piece(64 << 10, '7');
            while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < floodQueue)
                socket->write(piece);
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    } else if (answer.interval.count() > 0) {
        socket->write(answer.response);
        auto* timer = new QTimer(socket);
        QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, rest = answer.slowly]() mutable {
            if (socket->state() != QAbstractSocket::ConnectedState)
                return timer->stop();
            if (rest.isEmpty()) {
                timer->stop();
                return socket->disconnectFromHost();
            }
            socket->write(rest.left(1));
            rest.remove(0, 1);
        });
        timer->start(answer.interval);
    } else {
        socket->write(answer.response);
        socket->disconnectFromHost();
    }
}

TrustedServer::TrustedServer(const HttpServer& server)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(server.certificate());
    QSslConfiguration::setDefaultConfiguration(configuration);
}

TrustedServer::~TrustedServer()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(QSslConfiguration::systemCaCertificates());
    QSslConfiguration::setDefaultConfiguration(configuration);
}

} // namespace zepo
