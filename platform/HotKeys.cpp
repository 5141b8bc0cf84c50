#include "platform/HotKeys.h"
#include "platform/PortalHotKeys.h"
#include "platform/X11HotKeys.h"

#include <QDBusConnection>
#include <QGuiApplication>

namespace {

class NoHotKeys : public HotKeys {
public:
    using HotKeys::HotKeys;
    QList<int> grab(const QList<HotKey>&) override { return {}; }
    void release() override {}
};

} // namespace

HotKeys* createHotKeys(QObject* parent)
{
    if (HotKeys* x11 = createX11HotKeys(parent)) return x11;
    if (QGuiApplication::platformName().startsWith("wayland")) {
        // A session bus connection of its own: the portal takes the program's name only before any other call on it.
        const QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "moravelle hot keys");
        return new PortalHotKeys(bus, QGuiApplication::desktopFileName(), parent);
    }
    return new NoHotKeys(parent);
}
