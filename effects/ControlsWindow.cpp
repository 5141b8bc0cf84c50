/*
 * A frameless tool window base for control panels, with its own close button, a painted gradient
 * and border, and dragging by mouse. drag_ follows press, move and release, and once it reports a
 * drag the move is handed to the window system.
 */
#include "effects/ControlsWindow.h"
#include "platform/Icons.h"
#include "platform/Widgets.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>

ControlsWindow::ControlsWindow(const QString& name) : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(name);
    closeButton = makeToolButton(this, "closeButton", Icon("close", QColor(40, 40, 48)), "Close");
    connect(closeButton, &QToolButton::clicked, this, &ControlsWindow::closeButtonClicked);
}

void ControlsWindow::bringUp()
{
    show();
    raise();
    // Shown, raised above other windows and given focus, so a hidden or buried panel comes
    // forward.
    activateWindow();
}

void ControlsWindow::mousePressEvent(QMouseEvent* event)
{
    drag_.pressed(event->button(), event->globalPosition().toPoint());
}

void ControlsWindow::mouseMoveEvent(QMouseEvent* event)
{
    // startSystemMove needs a native window, so nothing happens while windowHandle() is null.
    if (drag_.moved(event->buttons(), event->globalPosition().toPoint()) && windowHandle()) windowHandle()->startSystemMove();
}

void ControlsWindow::mouseReleaseEvent(QMouseEvent*) { drag_.released(); }

void ControlsWindow::resizeEvent(QResizeEvent*)
{
    // Kept 4 px from the top and right edges whenever the size changes.
    closeButton->move(width() - closeButton->width() - 4, 4);
}

void ControlsWindow::paintEvent(QPaintEvent*)
{
    // The look of the player's panels, with a thin border as the window has no frame.
    QPainter painter(this);
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, QColor(225, 225, 230));
    shade.setColorAt(1, QColor(170, 170, 178));
    painter.fillRect(rect(), shade);
    painter.setPen(QColor(110, 110, 118));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
