#pragma once
// A web server on the loopback address for tests: each path answers with the body set
// for it, any other path with "404 Not Found". It runs on the test's own event loop.

#include <QMap>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class LoopbackServer : public QObject {
    Q_OBJECT
public:
    LoopbackServer();
    QUrl url() const;   // http://127.0.0.1:port

    QMap<QString, QByteArray> bodies;   // by path, without the query
    QStringList stalled;                // paths that are never answered
    QStringList requests;               // the request targets as sent ("/release.php?silly=1&...")

private:
    void answer(QTcpSocket* socket);
    QTcpServer server_;
};
