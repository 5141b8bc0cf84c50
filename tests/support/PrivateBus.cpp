/*
 * Starts a private dbus-daemon and reads the bus address it prints as its first output line.
 * Connections get unique names so that the destructor can drop each one before stopping the
 * daemon. busCall waits with waitUntil, not a blocking call, so the thread's events keep running;
 * busProperty goes through busCall.
 */
#include "support/PrivateBus.h"
#include "support/Wait.h"

#include <QDBusArgument>
#include <QDBusPendingCall>
#include <QDBusVariant>

PrivateBus::PrivateBus()
{
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!daemon_.waitForStarted(5000)) return;
    // --print-address=1 writes the address to stdout. If no line comes within 5 s, address_ stays
    // empty and started() reports false.
    if (!waitUntil([&] { return daemon_.canReadLine(); }, 5000)) return;
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus()
{
    for (const QString& name : std::as_const(names_)) QDBusConnection::disconnectFromBus(name);
    daemon_.terminate();
    daemon_.waitForFinished(5000);
}

QDBusConnection PrivateBus::connect()
{
    // The counter is shared by every bus in the process, so names never repeat, even across
    // suites.
    static int made = 0;
    const QString name = QString("test bus connection %1").arg(++made);
    names_ << name;
    return QDBusConnection::connectToBus(address_, name);
}

QDBusMessage busCall(QDBusConnection& bus, const QString& service, const QString& path, const QString& interface,
                     const QString& method, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    const QDBusPendingCall answer = bus.asyncCall(call);
    waitUntil([&] { return answer.isFinished(); }, 5000);
    // If the call has not finished after the 5 s wait, the result is an empty, invalid message.
    return answer.isFinished() ? answer.reply() : QDBusMessage();
}

QVariant busProperty(QDBusConnection& bus, const QString& service, const QString& path, const QString& interface,
                     const QString& name)
{
    const QDBusMessage reply =
        busCall(bus, service, path, "org.freedesktop.DBus.Properties", "Get", {interface, name});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    const QVariant value = reply.arguments().first().value<QDBusVariant>().variant();
    // Structured values such as a{sv} arrive as QDBusArgument and are unpacked into a QVariantMap;
    // plain values pass through unchanged.
    if (value.canConvert<QDBusArgument>()) return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value;
}
