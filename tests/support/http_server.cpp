#include "tests/support/http_server.h"

#include <QTcpSocket>

namespace zepo {
namespace {

QByteArray response(const QByteArray& status, const QByteArray& body)
{
    return "HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

HttpServer::HttpServer()
{
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection())
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { answer(socket); });
    });
}

QUrl HttpServer::url(const QString& path) const
{
    return QUrl("http://127.0.0.1:" + QString::number(m_server.serverPort()) + path);
}

void HttpServer::serve(const QString& path, const QByteArray& body)
{
    serveRaw(path, response("200 OK", body));
}

void HttpServer::answer(QTcpSocket* socket)
{
    if (!socket->peek(socket->bytesAvailable()).endsWith("\r\n\r\n"))
        return;
    const QString path = QString::fromUtf8(socket->readAll().split(' ').value(1));
    m_requests.append(path);
    socket->write(m_responses.value(path, response("404 Not Found", "<h1>Not found</h1>")));
    socket->disconnectFromHost();
}

} // namespace zepo
