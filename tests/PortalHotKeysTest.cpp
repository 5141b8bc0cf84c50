// The hot keys on Wayland: bound through a stand-in desktop portal on a bus of the test's own,
// pressed by its Activated signal, released by closing the session; and a desktop without global
// shortcuts said once.
#include "platform/PortalHotKeys.h"
#include "support/PrivateBus.h"
#include "support/Wait.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <gtest/gtest.h>

namespace {

// The bus name, object path and interface the portal object serves and the hot keys are expected
// to call; request and session paths hang below PortalPath.
const QString Portal = "org.freedesktop.portal.Desktop";
const QString PortalPath = "/org/freedesktop/portal/desktop";
const QString Shortcuts = "org.freedesktop.portal.GlobalShortcuts";

// One shortcut as the portal received it in BindShortcuts. The defaulted == lets whole lists go
// through EXPECT_EQ.
struct Bound {
    QString id, description, trigger;
    bool operator==(const Bound&) const = default;
};
// Lets gtest print a Bound readably in failure messages.
void PrintTo(const Bound& b, std::ostream* out) { *out << qPrintable(b.id + " " + b.trigger + " " + b.description); }

// Stands in for xdg-desktop-portal: the Registry, GlobalShortcuts and the sessions it makes.
// It answers every request's Response before the call's own reply, as a quick portal may.
class StandInPortal : public QDBusVirtualObject {
public:
    // Keeps the connection it is registered on; every reply and signal it makes goes out on that
    // same connection.
    explicit StandInPortal(QDBusConnection bus) : bus_(bus) {}

    bool withShortcuts = true;   // false: a portal without the interface (sway, older GNOME)
    // Any non-zero value records no session and leaves session_handle out of the results.
    uint createAnswer = 0;       // the Response to CreateSession: 1 cancelled, 2 failed
    // The Response code sent for BindShortcuts, either at once or when answerBind() runs.
    uint bindAnswer = 0;
    bool holdBind = false;       // the desktop's dialog stays open until answerBind()

    // Application ids passed to Register, in call order.
    QStringList registered;
    // Object paths of the sessions created successfully, in order.
    QStringList sessions;
    // Every shortcut bound across all BindShortcuts calls, so two grabs double its size.
    QList<Bound> bound;
    // Paths of the sessions closed through Session.Close.
    QStringList closed;

    // Emits Activated from PortalPath with a session path, the shortcut id, timestamp 1000 and no
    // options. Without a session argument it uses the first session made, or else a path no
    // session has.
    void activate(const QString& id, const QString& session = {})
    {
        QDBusMessage signal = QDBusMessage::createSignal(PortalPath, Shortcuts, "Activated");
        // sessions.value(0, …) yields the fallback path when no session exists, instead of
        // indexing an empty list.
        const QString in = !session.isEmpty() ? session : sessions.value(0, PortalPath + "/session/none");
        signal << QVariant::fromValue(QDBusObjectPath(in)) << id
               << qulonglong(1000) << QVariantMap();
        bus_.send(signal);
    }
    // Sends the withheld BindShortcuts Response and leaves heldBind_ empty.
    void answerBind() { respond(std::exchange(heldBind_, {}), bindAnswer, {}); }

    QString introspect(const QString&) const override { return {}; }
    // Dispatches on interface plus member. Properties.Get reports version 1 only for
    // GlobalShortcuts while withShortcuts holds. While withShortcuts is false, CreateSession and
    // BindShortcuts fall through to the UnknownMethod error. Register, Session.Close and
    // Request.Close get an empty reply.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        const QList<QVariant> arguments = message.arguments();
        const QString member = message.interface() + "." + message.member();
        if (member == "org.freedesktop.host.portal.Registry.Register") {
            registered << arguments.value(0).toString();
        } else if (member == "org.freedesktop.DBus.Properties.Get") {
            if (arguments.value(0).toString() != Shortcuts || !withShortcuts)
                return answer(message.createErrorReply("org.freedesktop.DBus.Error.InvalidArgs", "No such interface"));
            return answer(message.createReply(QVariant::fromValue(QDBusVariant(uint(1)))));
        } else if (member == Shortcuts + ".CreateSession" && withShortcuts) {
            const QVariantMap options = qdbus_cast<QVariantMap>(arguments.value(0));
            const QString session = pathOf(message, "session", options.value("session_handle_token").toString());
            QVariantMap results;
            if (createAnswer == 0) {
                sessions << session;
                results.insert("session_handle", session);
            }
            // respond() emits the Response before answer() sends the call's reply, so the client
            // may get the result before it learns the request path.
            return answer(message, respond(pathOf(message, "request", options.value("handle_token").toString()), createAnswer, results));
        } else if (member == Shortcuts + ".BindShortcuts" && withShortcuts) {
            // Argument 1 is an array of (id, properties) structures that must be walked by hand;
            // argument 3 holds the options with the handle token.
            const QDBusArgument list = arguments.value(1).value<QDBusArgument>();
            list.beginArray();
            while (!list.atEnd()) {
                QString id;
                QVariantMap properties;
                list.beginStructure();
                list >> id >> properties;
                list.endStructure();
                bound << Bound{id, properties.value("description").toString(), properties.value("preferred_trigger").toString()};
            }
            list.endArray();
            const QVariantMap options = qdbus_cast<QVariantMap>(arguments.value(3));
            const QString request = pathOf(message, "request", options.value("handle_token").toString());
            // While holdBind is set, only the request path is kept and no Response goes out until
            // answerBind().
            if (holdBind) heldBind_ = request;
            else respond(request, bindAnswer, {});
            return answer(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        } else if (member == "org.freedesktop.portal.Session.Close") {
            closed << message.path();
        } else if (member != "org.freedesktop.portal.Request.Close") {
            return answer(message.createErrorReply("org.freedesktop.DBus.Error.UnknownMethod", member));
        }
        return answer(message.createReply());
    }

private:
    // Builds a request or session path from the caller's unique name: ":1.42" drops its colon and
    // turns dots into underscores, giving PortalPath + "/request/1_42/" + token.
    static QString pathOf(const QDBusMessage& message, const QString& kind, const QString& token)
    {
        return PortalPath + "/" + kind + "/" + message.service().mid(1).replace('.', '_') + "/" + token;
    }
    // The Response signal is emitted from the request's own path. Returning that path lets a call
    // send it and reply with it in one expression.
    QString respond(const QString& request, uint response, const QVariantMap& results)
    {
        QDBusMessage signal = QDBusMessage::createSignal(request, "org.freedesktop.portal.Request", "Response");
        signal << response << results;
        bus_.send(signal);
        return request;
    }
    // Replies to a method call with the request's object path.
    bool answer(const QDBusMessage& message, const QString& request)
    {
        return answer(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
    }
    // The send result becomes handleMessage's return value.
    bool answer(const QDBusMessage& reply) { return bus_.send(reply); }

    QDBusConnection bus_;
    QString heldBind_;
};

// What the hot keys said.
struct Heard {
    // Ids from pressed, in order, and how many times unavailable was emitted.
    QList<int> pressed;
    int unavailable = 0;
};

// The presses below expect each key's id to be its 1-based place here: Space presses 1, Left 2,
// Print 7, Return 8, F1 9. Escape and Return share a description but get separate ids.
const QList<HotKey> PlayerKeys = {
    {Qt::Key_Space, "Pause or play"},
    {Qt::Key_Left, "Skip back"},
    {Qt::Key_Right, "Skip forward"},
    {Qt::Key_Escape, "Picture over the whole screen, or back"},
    {Qt::Key_Up, "Jump forward"},
    {Qt::Key_Down, "Jump back"},
    {Qt::Key_Print, "Take a snapshot"},
    {Qt::Key_Return, "Picture over the whole screen, or back"},
    {Qt::Key_F1, "Time left in large letters over the picture, or away"},
};

class PortalHotKeysTest : public SuiteOnAPrivateBus {
protected:
    void SetUp() override
    {
        // Without a dbus-daemon on the private bus the whole suite is skipped rather than failed.
        if (!bus->started()) GTEST_SKIP() << "dbus-daemon is not there";
        portalBus = bus->connect();
        portal = std::make_unique<StandInPortal>(portalBus);
        // SubPath lets the request and session objects below PortalPath reach handleMessage too.
        ASSERT_TRUE(portalBus.registerVirtualObject(PortalPath, portal.get(), QDBusConnection::SubPath));
        ASSERT_TRUE(portalBus.registerService(Portal));
        // Reset here because the loop in ADesktopWithoutGlobalShortcutsIsSaidOnce calls SetUp more
        // than once.
        heard = {};
        // A second connection, so the hot keys and the portal really exchange messages over the
        // bus.
        client = bus->connect();
        hotKeys = std::make_unique<PortalHotKeys>(client, "moravelle");
        QObject::connect(hotKeys.get(), &HotKeys::pressed, [this](int id) { heard.pressed << id; });
        QObject::connect(hotKeys.get(), &HotKeys::unavailable, [this] { ++heard.unavailable; });
    }
    void TearDown() override
    {
        // The hot keys are destroyed while the portal is still registered. The `portal` check
        // covers a SetUp skipped before the portal existed.
        hotKeys.reset();
        if (portal) {
            portalBus.unregisterService(Portal);
            portalBus.unregisterObject(PortalPath, QDBusConnection::UnregisterTree);
        }
    }
    // Until each side has handled what the other sent so far: a Ping is answered after them in the bus's order.
    void settle()
    {
        // Pinging in both directions and then draining events gives queued signals, such as
        // Activated or Response, time to be handled.
        busCall(client, Portal, PortalPath, "org.freedesktop.DBus.Peer", "Ping");
        busCall(portalBus, client.baseService(), "/", "org.freedesktop.DBus.Peer", "Ping");
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    // Unconnected until SetUp assigns the private bus connections.
    QDBusConnection portalBus{QString()};
    QDBusConnection client{QString()};
    std::unique_ptr<StandInPortal> portal;
    std::unique_ptr<PortalHotKeys> hotKeys;
    Heard heard;
};

TEST_F(PortalHotKeysTest, BindsTheAltKeysPressesTheirIdsAndClosesTheSessionOnRelease)
{
    EXPECT_TRUE(hotKeys->grab(PlayerKeys).isEmpty()) << "nothing is known to be missing at once";
    // Binding happens after grab returns, so the test waits up to 5000 ms for all nine shortcuts.
    ASSERT_TRUE(waitUntil([&] { return portal->bound.size() == PlayerKeys.size(); }, 5000));
    EXPECT_EQ(portal->registered, QStringList{"moravelle"});
    ASSERT_EQ(portal->sessions.size(), 1);
    // Each id is "alt-" plus the lower-case key name, and each trigger is "ALT+" plus the key
    // name.
    const QList<Bound> expected = {
        {"alt-space", "Pause or play", "ALT+space"},
        {"alt-left", "Skip back", "ALT+Left"},
        {"alt-right", "Skip forward", "ALT+Right"},
        {"alt-escape", "Picture over the whole screen, or back", "ALT+Escape"},
        {"alt-up", "Jump forward", "ALT+Up"},
        {"alt-down", "Jump back", "ALT+Down"},
        {"alt-print", "Take a snapshot", "ALT+Print"},
        {"alt-return", "Picture over the whole screen, or back", "ALT+Return"},
        {"alt-f1", "Time left in large letters over the picture, or away", "ALT+F1"},
    };
    EXPECT_EQ(portal->bound, expected);

    // Each shortcut presses its own id; another session's and unknown shortcuts press nothing.
    const struct { QString id; QString session; QList<int> pressed; } presses[] = {
        {"alt-print", {}, {7}},
        {"alt-space", {}, {1}},
        {"alt-f1", {}, {9}},
        {"alt-return", {}, {8}},
        {"alt-space", PortalPath + "/session/other/token", {}},
        {"alt-p", {}, {}},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.id.toStdString() + " " + press.session.toStdString());
        heard.pressed.clear();
        portal->activate(press.id, press.session);
        // Where nothing should be pressed, waiting would only run out the timeout, so the test
        // settles and checks instead.
        if (press.pressed.isEmpty()) {
            settle();
            EXPECT_TRUE(heard.pressed.isEmpty());   // (Qt's == of two empty int lists trips the sanitizer)
        } else {
            waitUntil([&] { return !heard.pressed.isEmpty(); }, 5000);
            EXPECT_EQ(heard.pressed, press.pressed);
        }
    }

    hotKeys->release();
    ASSERT_TRUE(waitUntil([&] { return !portal->closed.isEmpty(); }, 5000));
    // Only the one session made is closed.
    EXPECT_EQ(portal->closed, portal->sessions);
    heard.pressed.clear();
    portal->activate("alt-space");
    settle();
    EXPECT_TRUE(heard.pressed.isEmpty()) << "released, the keys press nothing";
    EXPECT_EQ(heard.unavailable, 0);
    EXPECT_EQ(portal->registered.size(), 1) << "the program is named to the portal once";
}

TEST_F(PortalHotKeysTest, AnOpenDialogKeepsNothingWaitingAndAReleaseBeforeItsAnswerClosesTheSession)
{
    // The bind dialog's answer is withheld, so grab has to return, and the portal sees
    // BindShortcuts, without any Response.
    portal->holdBind = true;
    EXPECT_TRUE(hotKeys->grab(PlayerKeys).isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !portal->bound.isEmpty(); }, 5000)) << "the window thread went on meanwhile";
    hotKeys->release();
    ASSERT_TRUE(waitUntil([&] { return !portal->closed.isEmpty(); }, 5000));
    EXPECT_EQ(portal->closed, portal->sessions);
    // The late Response arrives for a session already closed; it must neither revive the keys nor
    // count as unavailable.
    portal->answerBind();   // the user answers the dialog after all
    settle();
    portal->activate("alt-space");
    settle();
    EXPECT_TRUE(heard.pressed.isEmpty());
    EXPECT_EQ(heard.unavailable, 0);

    // Grabbed again, the keys work in a new session.
    portal->holdBind = false;
    hotKeys->grab(PlayerKeys);
    // The second grab makes a second session and binds all nine keys again.
    ASSERT_TRUE(waitUntil([&] { return portal->sessions.size() == 2 && portal->bound.size() == 2 * PlayerKeys.size(); }, 5000));
    settle();
    // Activation in the newest session presses id 2 for Left.
    portal->activate("alt-left", portal->sessions.last());
    EXPECT_TRUE(waitUntil([&] { return heard.pressed == QList<int>{2}; }, 5000));
}

TEST_F(PortalHotKeysTest, ADesktopWithoutGlobalShortcutsIsSaidOnce)
{
    const struct {
        const char* desktop;
        std::function<void()> make;
    } desktops[] = {
        {"a portal without the interface", [&] { portal->withShortcuts = false; }},
        {"a session refused", [&] { portal->createAnswer = 2; }},
        {"the session's dialog cancelled", [&] { portal->createAnswer = 1; }},
        {"the shortcuts refused", [&] { portal->bindAnswer = 1; }},
        {"no portal on the bus", [&] { portalBus.unregisterService(Portal); }},
    };
    for (const auto& desktop : desktops) {
        SCOPED_TRACE(desktop.desktop);
        // TearDown then SetUp rebuild the portal and the hot keys for each case, with `heard`
        // reset.
        TearDown();
        SetUp();
        desktop.make();
        EXPECT_TRUE(hotKeys->grab(PlayerKeys).isEmpty());
        EXPECT_EQ(heard.unavailable, 0) << "said only after grab returns";
        ASSERT_TRUE(waitUntil([&] { return heard.unavailable > 0; }, 5000));
        settle();
        // After settling, the count is still 1, so unavailable is emitted exactly once for each
        // grab.
        EXPECT_EQ(heard.unavailable, 1);
        EXPECT_EQ(portal->closed, portal->sessions) << "a session made is closed again";
        portal->activate("alt-space");
        settle();
        EXPECT_TRUE(heard.pressed.isEmpty());
    }
}

TEST(PortalHotKeys, WithoutASessionBusTheyAreUnavailableAfterGrabReturns)
{
    // A connection that was never opened; grab still returns normally and reports unavailable
    // later through the signal.
    PortalHotKeys hotKeys(QDBusConnection(QString()), "moravelle");
    int unavailable = 0;
    QObject::connect(&hotKeys, &HotKeys::unavailable, [&] { ++unavailable; });
    EXPECT_TRUE(hotKeys.grab(PlayerKeys).isEmpty());
    EXPECT_EQ(unavailable, 0);
    EXPECT_TRUE(waitUntil([&] { return unavailable == 1; }, 5000));
}

} // namespace
