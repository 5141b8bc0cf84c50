#pragma once
// The mouse as the tick sees it: where it is on the screen and whether the
// left button is held anywhere, also while the window manager moves or
// resizes a window (when Qt itself sees no buttons).

#include <QElapsedTimer>
#include <QPoint>

class Pointer {
public:
    virtual ~Pointer() = default;
    virtual QPoint position() = 0;
    virtual bool leftButtonDown() = 0;
};

class SystemPointer : public Pointer {
public:
    QPoint position() override;
    bool leftButtonDown() override;

private:
    void ask();
    QElapsedTimer asked_;
    QPoint position_;
    bool leftDown_ = false;
};
