/*
 * Serves HTTP on an ephemeral localhost port, which url() reports, and records every request
 * target in order. Each complete request gets its canned body by path, a 404 with "not here" for
 * unknown paths, or no answer at all for stalled paths.
 */
#include "support/LoopbackServer.h"

#include <QTcpSocket>

LoopbackServer::LoopbackServer()
{
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl LoopbackServer::url() const { return QUrl(QString("http://127.0.0.1:%1").arg(server_.serverPort())); }

void LoopbackServer::answer(QTcpSocket* socket)
{
    if (!socket->canReadLine()) return;
    const QByteArray head = socket->peek(64 * 1024);
    if (!head.contains("\r\n\r\n")) return;   // the rest of the header is still on its way
    socket->readAll();
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QString target = QString::fromLatin1(requestLine.value(1));
    requests << target;
    // The query is dropped before the lookup, so "/a?x=1" and "/a" share a body; without a '?',
    // indexOf gives -1 and left(-1) keeps the whole target.
    const QString path = target.left(target.indexOf('?'));
    if (stalled.contains(path)) return;
    const bool known = bodies.contains(path);
    const QByteArray body = known ? bodies[path] : QByteArray("not here");
    socket->write((known ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                  QByteArray("Content-Type: application/octet-stream\r\nContent-Length: ") + QByteArray::number(body.size()) +
                  "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}
