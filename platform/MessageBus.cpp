/*
 * Registers an object's adaptors at a path and claims a well-known name for it, or undoes both.
 */
#include "platform/MessageBus.h"

bool MessageBus::publish(const QString& name, const QString& path, QObject* object)
{
    if (!connected() || !connection_.registerObject(path, object, QDBusConnection::ExportAdaptors)) return false;
    if (connection_.registerService(name)) return true;
    // The name is taken: the path is freed again so nothing stays published.
    connection_.unregisterObject(path);
    return false;
}

void MessageBus::withdraw(const QString& name, const QString& path)
{
    if (!connected()) return;
    connection_.unregisterService(name);
    connection_.unregisterObject(path);
}
