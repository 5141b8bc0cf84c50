#pragma once
// Hot keys through the desktop portal's GlobalShortcuts, where a Wayland desktop offers them. The
// desktop may ask the user before it binds them, so every step goes on when the bus answers and the
// window thread never waits for the portal.

#include "platform/HotKeys.h"

#include <QDBusConnection>
#include <QHash>
#include <functional>

class QDBusMessage;

class PortalHotKeys : public HotKeys {
    Q_OBJECT
public:
    // `appId` names the program to the portal (its desktop entry's name); empty leaves it to the portal.
    PortalHotKeys(const QDBusConnection& bus, const QString& appId, QObject* parent = nullptr);
    ~PortalHotKeys() override;

    // Returns at once the keys the portal has no name for; `unavailable` follows when the desktop
    // has no global shortcuts or refuses them.
    QList<int> grab(const QList<HotKey>& keys) override;
    // Closes the portal's session: the desktop forgets the triggers until the next grab.
    void release() override;

    // The trigger offered for Alt with the key, in the XDG shortcuts' syntax; empty for a key it cannot name.
    static QString triggerOf(int key);
    // The shortcut's id at the portal: the desktop keeps the user's own trigger under it between runs.
    static QString shortcutIdOf(int key);

private slots:
    void responded(const QDBusMessage& message);
    void activated(const QDBusMessage& message);

private:
    using Response = std::function<void(uint response, const QVariantMap& results)>;
    void call(const QString& path, const QString& interface, const QString& method, const QVariantList& arguments,
              std::function<void(const QDBusMessage&)> then);
    // A portal method answered through a Request object's Response signal, followed from before the call.
    void request(const QString& method, QVariantList arguments, QVariantMap options, Response then);
    void follow(const QString& requestPath, bool on);
    void askVersion(int round);
    void createSession(int round);
    void bind(int round);
    void fail(int round);
    void closeSession(const QString& session);
    QString token();
    QString handle(const QString& kind, const QString& token) const;

    QDBusConnection bus_;
    QString appId_;
    bool registered_ = false;
    int round_ = 0;   // counts grabs and releases: answers to an earlier one are dropped
    QList<HotKey> keys_;
    QHash<QString, int> ids_;   // shortcut id -> hot key id
    QString session_;
    bool listening_ = false;
    QHash<QString, Response> requests_;   // request path -> what its Response goes on with
};
