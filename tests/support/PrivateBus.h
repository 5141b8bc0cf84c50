#pragma once
// A session bus of the test's own (dbus-daemon), and calls on it that keep the window thread's
// events running, so that a player served on the same thread can answer.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    // False when dbus-daemon is missing or did not start.
    bool started() const { return !address_.isEmpty(); }
    QString address() const { return address_; }
    // A new connection to the bus, under a name no other connection of this process has.
    QDBusConnection connect();

private:
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

// The tests of a suite share one private bus: a dbus-daemon takes a while to start.
class SuiteOnAPrivateBus : public testing::Test {
protected:
    static void SetUpTestSuite() { bus = new PrivateBus; }
    static void TearDownTestSuite()
    {
        delete bus;
        bus = nullptr;
    }
    static inline PrivateBus* bus = nullptr;
};

// Calls the method and waits (up to 5 s) for its answer.
QDBusMessage busCall(QDBusConnection& bus, const QString& service, const QString& path, const QString& interface,
                     const QString& method, const QVariantList& arguments = {});
// A property read with org.freedesktop.DBus.Properties.Get; maps come back as QVariantMap.
QVariant busProperty(QDBusConnection& bus, const QString& service, const QString& path, const QString& interface,
                     const QString& name);
