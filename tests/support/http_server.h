#pragma once

#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

namespace zepo {

/// A web server on loopback. It runs in the event loop of the download that calls it.
class HttpServer {
public:
    HttpServer();

    QUrl url(const QString& path = "/") const;

    void serve(const QString& path, const QByteArray& body);
    /// Answers with exactly these bytes and closes the connection.
    void serveRaw(const QString& path, const QByteArray& response) { m_responses[path] = response; }

    /// The paths asked for, with their queries.
    const QStringList& requests() const { return m_requests; }

private:
    void answer(QTcpSocket* socket);

    QHash<QString, QByteArray> m_responses;
    QStringList m_requests;
    QTcpServer m_server;
};

} // namespace zepo
