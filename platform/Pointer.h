#pragma once
// The mouse as the tick sees it: where it is on the screen and whether the left button is
// held. Both come from the input events the program receives anyway; only a window
// manager's move or resize of a window, which Qt never sees, needs the display server asked.

#include <QObject>
#include <QPoint>

class Pointer {
public:
    virtual ~Pointer() = default;
    virtual QPoint position() = 0;
    virtual bool leftButtonDown() = 0;
    // Also while the window manager moves or resizes a window; costs a round trip to the display.
    virtual bool leftButtonHeldAnywhere() { return leftButtonDown(); }
};

class SystemPointer : public QObject, public Pointer {
public:
    SystemPointer();
    QPoint position() override { return position_; }
    bool leftButtonDown() override;
    bool leftButtonHeldAnywhere() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPoint position_{-100000, -100000};   // far outside every window until the mouse is seen
};
