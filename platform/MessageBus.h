#pragma once
// The desktop's session message bus. The program uses the user's session bus; a test hands in
// a connection to a bus of its own. Without a bus nothing is published and nothing is asked.

#include <QDBusConnection>

class QObject;

class MessageBus {
public:
    explicit MessageBus(const QDBusConnection& connection) : connection_(connection) {}
    // The user's session bus; not connected when the session has none.
    static MessageBus session() { return MessageBus(QDBusConnection::sessionBus()); }

    bool connected() const { return connection_.isConnected(); }
    QDBusConnection connection() const { return connection_; }
    // Publishes the object's adaptors at the path under the well-known name; false, with nothing
    // published, when there is no bus or the name belongs to someone else.
    bool publish(const QString& name, const QString& path, QObject* object);
    void withdraw(const QString& name, const QString& path);

private:
    QDBusConnection connection_;
};
