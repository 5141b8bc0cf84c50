/*
 * Gives the player's small frameless tool windows their panel gradient, a thin painted border and
 * a close button that only hides them. Mouse presses, moves and releases are passed to a
 * MoveOnDrag, and once it reports a drag the move is handed to the window system. The close button
 * and the optional size grip are put back in their corners on every resize.
 */
#include "app/ControlsWindow.h"
#include "platform/Icons.h"
#include "platform/Widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSizeGrip>
#include <QToolButton>
#include <QWindow>

ControlsWindow::ControlsWindow(const QString& name) : Panel(nullptr, name)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setGradient(QColor(225, 225, 230), QColor(170, 170, 178));   // the look of the player's panels
    closeButton = makeToolButton(this, "closeButton", Icon("close", QColor(40, 40, 48)), "Close");
    connect(closeButton, &QToolButton::clicked, this, &ControlsWindow::closeButtonClicked);
}

void ControlsWindow::bringUp()
{
    show();
    raise();
    activateWindow();
}

void ControlsWindow::allowResize()
{
    sizeGrip_ = new QSizeGrip(this);
    sizeGrip_->setObjectName("sizeGrip");
    sizeGrip_->resize(sizeGrip_->sizeHint());
    placeSizeGrip();
}

void ControlsWindow::placeSizeGrip()
{
    if (sizeGrip_) sizeGrip_->move(width() - sizeGrip_->width(), height() - sizeGrip_->height());
}

void ControlsWindow::mousePressEvent(QMouseEvent* event)
{
    drag_.pressed(event->button(), event->globalPosition().toPoint());
}

void ControlsWindow::mouseMoveEvent(QMouseEvent* event)
{
    // windowHandle is null until the window has a native counterpart, so a drag before then does
    // nothing.
    if (drag_.moved(event->buttons(), event->globalPosition().toPoint()) && windowHandle()) windowHandle()->startSystemMove();
}

void ControlsWindow::mouseReleaseEvent(QMouseEvent*) { drag_.released(); }

void ControlsWindow::resizeEvent(QResizeEvent*)
{
    closeButton->move(width() - closeButton->width() - 4, 4);
    placeSizeGrip();
}

void ControlsWindow::paintEvent(QPaintEvent* event)
{
    Panel::paintEvent(event);
    QPainter painter(this);   // a thin border, as the window has no frame
    painter.setPen(QColor(110, 110, 118));
    // Adjusted by one pixel because a one-pixel pen draws a rectangle's right and bottom edges
    // just outside it.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
