#pragma once
// A small caption-less tool window of the player, dragged by its background and
// closed by its own button.

#include "app/WindowFrame.h"
#include "platform/Panel.h"

class QSizeGrip;
class QToolButton;

class ControlsWindow : public Panel {
    Q_OBJECT
public:
    explicit ControlsWindow(const QString& name);

    QToolButton* closeButton;

    void closeButtonClicked() { hide(); }
    // Shown where it was left, in front.
    void bringUp();
    // A grip in the bottom right corner lets the user give the window any size.
    void allowResize();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeSizeGrip();   // in the bottom right corner
    MoveOnDrag drag_;
    QSizeGrip* sizeGrip_ = nullptr;
};
