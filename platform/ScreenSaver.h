#pragma once
// Keeps the screen from blanking while a film plays: the session's screensaver inhibition.

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>

class ScreenSaver {
public:
    virtual ~ScreenSaver() = default;
    // Both return at once; asking twice in a row is the same as asking once.
    virtual void inhibit(const QString& reason) = 0;
    virtual void release() = 0;
};

// Asks org.freedesktop.ScreenSaver, or the desktop portal's Inhibit when the session offers only
// that. Calls never wait on the window thread; without either service nothing happens.
class BusScreenSaver : public QObject, public ScreenSaver {
    Q_OBJECT
public:
    explicit BusScreenSaver(const QDBusConnection& bus);
    ~BusScreenSaver() override;   // releases what it holds

    void inhibit(const QString& reason) override;
    void release() override;

private:
    enum class Held { Nothing, Asking, Cookie, PortalRequest };
    void askScreenSaver(const QString& reason);
    void askPortal(const QString& reason);
    // What the service gave arrives; kept, or handed back at once when no longer wanted.
    void granted(Held kind);
    void handBack();

    QDBusConnection bus_;
    bool wanted_ = false;
    Held held_ = Held::Nothing;
    uint cookie_ = 0;
    QDBusObjectPath request_;
};
