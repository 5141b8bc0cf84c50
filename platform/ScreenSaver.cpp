/*
 * Holds at most one screensaver inhibition, tracked by held_: inhibit starts Asking the
 * ScreenSaver service, falls back to the portal's Inhibit on an error, and ends in Cookie or
 * PortalRequest when one answers, or Nothing when both fail. wanted_ records what the caller last
 * asked, so an answer that arrives after release is handed back at once through granted.
 */
#include "platform/ScreenSaver.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const QString ScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString ScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
constexpr uint PortalInhibitIdle = 8;

} // namespace

BusScreenSaver::BusScreenSaver(const QDBusConnection& bus) : bus_(bus) {}

BusScreenSaver::~BusScreenSaver()
{
    wanted_ = false;
    handBack();
}

void BusScreenSaver::inhibit(const QString& reason)
{
    wanted_ = true;
    // A fresh ask goes out only when nothing is held or pending, so repeated inhibit calls send
    // one request; while Asking, setting wanted_ again keeps the coming answer.
    if (held_ == Held::Nothing && bus_.isConnected()) askScreenSaver(reason);
}

void BusScreenSaver::release()
{
    wanted_ = false;
    handBack();   // an answer still on its way is handed back when it comes
}

void BusScreenSaver::askScreenSaver(const QString& reason)
{
    held_ = Held::Asking;
    QDBusMessage call = QDBusMessage::createMethodCall(ScreenSaverService, ScreenSaverPath, ScreenSaverService, "Inhibit");
    call << QStringLiteral("Moravelle") << reason;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, reason](QDBusPendingCallWatcher* answer) {
        answer->deleteLater();
        const QDBusPendingReply<uint> reply = *answer;
        if (reply.isError()) return askPortal(reason);
        cookie_ = reply.value();
        granted(Held::Cookie);
    });
}

void BusScreenSaver::askPortal(const QString& reason)
{
    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, "org.freedesktop.portal.Inhibit", "Inhibit");
    // The portal's Inhibit takes a parent window (empty here), flags and options, and returns a
    // request handle whose Close ends the inhibition.
    call << QString() << PortalInhibitIdle << QVariantMap{{"reason", reason}};
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* answer) {
        answer->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *answer;
        if (reply.isError()) {
            held_ = Held::Nothing;   // no service: the screen behaves as it would without the player
            return;
        }
        request_ = reply.value();
        granted(Held::PortalRequest);
    });
}

void BusScreenSaver::granted(Held kind)
{
    held_ = kind;
    if (!wanted_) handBack();
}

void BusScreenSaver::handBack()
{
    if (held_ == Held::Cookie) {
        QDBusMessage call = QDBusMessage::createMethodCall(ScreenSaverService, ScreenSaverPath, ScreenSaverService, "UnInhibit");
        call << cookie_;
        bus_.send(call);
    } else if (held_ == Held::PortalRequest) {
        bus_.send(QDBusMessage::createMethodCall(PortalService, request_.path(), "org.freedesktop.portal.Request", "Close"));
    }
    // A pending ask stays Asking so its answer still reaches granted, which hands it back if it is
    // no longer wanted.
    if (held_ != Held::Asking) held_ = Held::Nothing;
}
