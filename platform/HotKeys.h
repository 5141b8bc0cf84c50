#pragma once
// System-wide key combinations: they reach the player while another program is in front.

#include <QList>
#include <QObject>

class HotKeys : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Alt with each of the keys (Qt key codes); ids count from 1 in this order. A combination
    // that another program holds cannot be had and is left out: the keys left out are returned.
    virtual QList<int> grab(const QList<int>& keys) = 0;
    virtual void release() = 0;

signals:
    void pressed(int id);
};

// The X11 hot keys where the program runs on X11; elsewhere (Wayland, the offscreen
// platform) hot keys that never fire.
HotKeys* createHotKeys(QObject* parent);
