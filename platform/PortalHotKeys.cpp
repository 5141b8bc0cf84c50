/*
 * Binds global hot keys through the GlobalShortcuts portal as a chain of asynchronous D-Bus steps:
 * grab may register the app id once, askVersion checks the interface exists, createSession opens a
 * session, and bind hands it the shortcuts. Every step carries the round it began in and drops out
 * once release or a new grab has advanced round_. Request-style methods answer through a Response
 * signal on a request path, which requests_ maps to what continues; Activated signals for the
 * session become pressed.
 */
#include "platform/PortalHotKeys.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QRandomGenerator>
#include <utility>

// One shortcut of BindShortcuts, (sa{sv}) on the bus.
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};
// Known to Qt's metatype system so that QDBusArgument can marshal it through the two operators
// below.
Q_DECLARE_METATYPE(PortalShortcut)

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

namespace {

const QString Portal = "org.freedesktop.portal.Desktop";
const QString PortalPath = "/org/freedesktop/portal/desktop";
const QString Shortcuts = "org.freedesktop.portal.GlobalShortcuts";
const QString Request = "org.freedesktop.portal.Request";

// xkbcommon's keysym names (without XKB_KEY_) of the keys the player binds.
const char* keysymName(int key)
{
    // Keys without a name here return null, which grab reports back as missing.
    switch (key) {
    case Qt::Key_Space: return "space";
    case Qt::Key_Left: return "Left";
    case Qt::Key_Up: return "Up";
    case Qt::Key_Right: return "Right";
    case Qt::Key_Down: return "Down";
    case Qt::Key_Escape: return "Escape";
    case Qt::Key_Print: return "Print";
    case Qt::Key_Return: return "Return";
    case Qt::Key_F1: return "F1";
    default: return nullptr;
    }
}

// The session handle comes as a string from the portal's documented answer, as an object path from some.
QString pathIn(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>()) return value.value<QDBusObjectPath>().path();
    return value.toString();
}

} // namespace

// The shortcut type and its list must be known to D-Bus before bind sends them as a(sa{sv}).
PortalHotKeys::PortalHotKeys(const QDBusConnection& bus, const QString& appId, QObject* parent)
    : HotKeys(parent), bus_(bus), appId_(appId)
{
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
}

PortalHotKeys::~PortalHotKeys()
{
    // Release sends its Close messages; each Response still followed is then disconnected so none
    // reaches a destroyed object.
    release();
    for (auto at = requests_.constBegin(); at != requests_.constEnd(); ++at) follow(at.key(), false);
}

QString PortalHotKeys::triggerOf(int key)
{
    const char* name = keysymName(key);
    // Example: Qt::Key_Left gives ALT+Left here and alt-left as its shortcut id.
    return name ? QString("ALT+") + name : QString();
}

QString PortalHotKeys::shortcutIdOf(int key)
{
    const char* name = keysymName(key);
    return name ? QString("alt-") + QString(name).toLower() : QString();
}

QList<int> PortalHotKeys::grab(const QList<HotKey>& keys)
{
    release();
    // Taken after release has advanced round_, so only this grab's answers pass the checks.
    const int round = round_;
    keys_.clear();
    ids_.clear();
    QList<int> missing;
    for (int i = 0; i < keys.size(); ++i) {
        if (triggerOf(keys[i].key).isEmpty()) missing << keys[i].key;
        else {
            keys_ << keys[i];
            // The value is the key's one-based position in `keys`, counting skipped keys, so that
            // 0 stays free to mean an unknown id in activated.
            ids_.insert(shortcutIdOf(keys[i].key), i + 1);
        }
    }
    if (!bus_.isConnected()) {
        // Said after grab returns, as every other portal answer is.
        QMetaObject::invokeMethod(this, [this, round] { fail(round); }, Qt::QueuedConnection);
        return missing;
    }
    // Register is sent only on the first grab with an app id; its answer is not checked, and the
    // chain goes on to askVersion either way.
    if (registered_ || appId_.isEmpty()) askVersion(round);
    else {
        // A portal without the registry (or one that knows the program already) refuses: it goes on all the same.
        registered_ = true;
        call(PortalPath, "org.freedesktop.host.portal.Registry", "Register", {appId_, QVariantMap()},
             [this, round](const QDBusMessage&) { askVersion(round); });
    }
    return missing;
}

void PortalHotKeys::release()
{
    ++round_;
    // The session is taken out before closing, so session_ is empty at once and activated ignores
    // late presses.
    closeSession(std::exchange(session_, {}));
    if (listening_)
        bus_.disconnect(Portal, PortalPath, Shortcuts, "Activated", this, SLOT(activated(QDBusMessage)));
    listening_ = false;
    // A dialog still open for an earlier grab goes away; a session it still makes is closed on its answer.
    for (auto at = requests_.constBegin(); at != requests_.constEnd(); ++at)
        bus_.send(QDBusMessage::createMethodCall(Portal, at.key(), Request, "Close"));
}

void PortalHotKeys::askVersion(int round)
{
    // The version is read only to learn whether the interface exists: an error reply ends the
    // round through fail.
    if (round != round_) return;
    // A portal without the interface (sway, older GNOME) cannot say its version.
    call(PortalPath, "org.freedesktop.DBus.Properties", "Get", {Shortcuts, QString("version")},
         [this, round](const QDBusMessage& reply) {
             if (reply.type() != QDBusMessage::ReplyMessage) fail(round);
             else createSession(round);
         });
}

void PortalHotKeys::createSession(int round)
{
    if (round != round_) return;
    // A response of 0 is success; the session handle arrives in the results under session_handle.
    request("CreateSession", {}, {{"session_handle_token", token()}}, [this, round](uint response, const QVariantMap& results) {
        const QString session = pathIn(results.value("session_handle"));
        if (round != round_) {   // released meanwhile
            // A session the portal made after release is closed at once, so it does not outlive
            // its round.
            if (response == 0) closeSession(session);
            return;
        }
        if (response != 0 || session.isEmpty()) return fail(round);
        session_ = session;
        bind(round);
    });
}

void PortalHotKeys::bind(int round)
{
    if (round != round_) return;
    QList<PortalShortcut> shortcuts;
    for (const HotKey& key : std::as_const(keys_))
        shortcuts << PortalShortcut{shortcutIdOf(key.key), {{"description", key.what}, {"preferred_trigger", triggerOf(key.key)}}};
    // Followed before the desktop binds them, so that no press right after is lost.
    listening_ = bus_.connect(Portal, PortalPath, Shortcuts, "Activated", this, SLOT(activated(QDBusMessage)));
    // The arguments are the session as an object path, the shortcuts and an empty parent-window
    // string; request appends the options.
    request("BindShortcuts", {QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(shortcuts), QString()}, {},
            [this, round](uint response, const QVariantMap&) {
                // A successful bind needs nothing further: presses then arrive through activated.
                if (round == round_ && response != 0) fail(round);
            });
}

void PortalHotKeys::fail(int round)
{
    if (round != round_) return;
    release();   // ends the round, so it is said once
    emit unavailable();
}

void PortalHotKeys::closeSession(const QString& session)
{
    if (session.isEmpty()) return;
    bus_.send(QDBusMessage::createMethodCall(Portal, session, "org.freedesktop.portal.Session", "Close"));
}

void PortalHotKeys::activated(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    // Activated carries the session handle first and the shortcut id second; presses for another
    // session, or with no session open, are ignored.
    if (arguments.size() < 2 || session_.isEmpty() || pathIn(arguments[0]) != session_) return;
    if (const int id = ids_.value(arguments[1].toString(), 0)) emit pressed(id);
}

void PortalHotKeys::call(const QString& path, const QString& interface, const QString& method,
                         const QVariantList& arguments, std::function<void(const QDBusMessage&)> then)
{
    QDBusMessage message = QDBusMessage::createMethodCall(Portal, path, interface, method);
    message.setArguments(arguments);
    // The call runs asynchronously; `then` gets the reply, which is an error message when the call
    // failed.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, then = std::move(then)] {
        watcher->deleteLater();
        then(watcher->reply());
    });
}

void PortalHotKeys::request(const QString& method, QVariantList arguments, QVariantMap options, Response then)
{
    const QString token = this->token();
    // The portal builds the request path from the caller's bus name and handle_token, so passing
    // the token lets the path be known before the call is made.
    const QString path = handle("request", token);
    options.insert("handle_token", token);
    arguments << options;
    // The Response may come before the call's answer: it is followed on the path the portal will use.
    requests_.insert(path, then);
    follow(path, true);
    call(PortalPath, Shortcuts, method, arguments, [this, path, then](const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage) {
            // Removal succeeds only if the Response has not already taken the entry, so `then`
            // runs once.
            if (requests_.remove(path)) {
                follow(path, false);
                then(2, {});   // as the portal's "other error"
            }
            return;
        }
        // An old portal chooses a path of its own.
        const QString given = pathIn(reply.arguments().value(0));
        // The reply's first argument is the request handle; nothing moves when it matches the
        // prediction or the Response already came.
        if (given.isEmpty() || given == path || !requests_.contains(path)) return;
        // The pending continuation moves to the portal's own path, and the signal is followed
        // there instead.
        requests_.insert(given, requests_.take(path));
        follow(path, false);
        follow(given, true);
    });
}

void PortalHotKeys::responded(const QDBusMessage& message)
{
    const Response then = requests_.take(message.path());
    // A path no longer pending, one already answered or failed, is ignored.
    if (!then) return;
    follow(message.path(), false);
    const QList<QVariant> arguments = message.arguments();
    QVariantMap results;
    if (arguments.size() > 1) results = qdbus_cast<QVariantMap>(arguments[1]);
    // A missing response code is read as 2, the same failure code the call's error path uses.
    then(arguments.value(0, 2u).toUInt(), results);
}

void PortalHotKeys::follow(const QString& requestPath, bool on)
{
    if (on) bus_.connect(Portal, requestPath, Request, "Response", this, SLOT(responded(QDBusMessage)));
    else bus_.disconnect(Portal, requestPath, Request, "Response", this, SLOT(responded(QDBusMessage)));
}

QString PortalHotKeys::token()
{
    return QString("moravelle%1").arg(QRandomGenerator::global()->generate());
}

QString PortalHotKeys::handle(const QString& kind, const QString& token) const
{
    // The caller's unique name without its ':' and with '_' for each '.'.
    QString sender = bus_.baseService();
    // Example: bus name :1.42 and token moravelle7 give
    // /org/freedesktop/portal/desktop/request/1_42/moravelle7.
    sender.remove(0, sender.startsWith(':') ? 1 : 0).replace('.', '_');
    return PortalPath + "/" + kind + "/" + sender + "/" + token;
}
