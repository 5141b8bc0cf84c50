#include "platform/ScreenCapture.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

QImage DesktopScreenCapture::grab(const QRect& area)
{
    if (QGuiApplication::platformName() != "xcb" || area.isEmpty()) return {};
    QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    // What a closing menu or a raised window uncovered is painted again before the screen is read.
    QEventLoop settle;
    QTimer::singleShot(100, &settle, &QEventLoop::quit);
    settle.exec();
    const QPoint origin = screen->geometry().topLeft();   // the root window is read relative to the screen
    return screen->grabWindow(0, area.x() - origin.x(), area.y() - origin.y(), area.width(), area.height()).toImage();
}
