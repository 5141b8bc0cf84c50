#pragma once
// System-wide key combinations: they reach the player while another program is in front.

#include <QList>
#include <QObject>
#include <QString>

// Alt with the key (a Qt key code); `what` tells the user what it does where the desktop asks them.
struct HotKey {
    int key = 0;
    QString what;
};

class HotKeys : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Alt with each of the keys; ids count from 1 in this order. A combination that another program
    // holds cannot be had and is left out: the keys left out are returned. A desktop that binds them
    // later (after asking the user) returns none here and may say `unavailable` afterwards.
    virtual QList<int> grab(const QList<HotKey>& keys) = 0;
    virtual void release() = 0;

signals:
    void pressed(int id);
    // Once per grab, when the desktop turned out to offer no global hot keys at all.
    void unavailable();
};

// The X11 hot keys where the program runs on X11, the desktop portal's on Wayland; elsewhere
// (the offscreen platform) hot keys that never fire.
HotKeys* createHotKeys(QObject* parent);
