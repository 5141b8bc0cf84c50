/*
 * Tracks the mouse through an application-wide event filter that records the global position from
 * every mouse and enter event a window receives, and marks it far outside on leave. Button state
 * comes from Qt, except in leftButtonHeldAnywhere, which asks the X server directly and falls back
 * to Qt's state off X11 or when the query fails.
 */
#include "platform/Pointer.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <xcb/xcb.h>

namespace {
xcb_connection_t* x11Connection()
{
    // Null off the X11 platform or before the application exists.
    auto x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}
const QPoint Outside{-100000, -100000};
} // namespace

SystemPointer::SystemPointer()
{
    if (qGuiApp) qGuiApp->installEventFilter(this);
}

bool SystemPointer::eventFilter(QObject* watched, QEvent* event)
{
    // The windows receive every motion of the mouse over them, whatever their widgets track.
    if (!watched->isWindowType()) return false;
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        position_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        break;
    case QEvent::Enter:
        position_ = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
        break;
    case QEvent::Leave:
        position_ = Outside;   // another of our windows that it enters says so next
        break;
    default:
        break;
    }
    return false;
}

bool SystemPointer::leftButtonDown() { return QGuiApplication::mouseButtons() & Qt::LeftButton; }

bool SystemPointer::leftButtonHeldAnywhere()
{
    xcb_connection_t* connection = x11Connection();
    if (!connection) return leftButtonDown();
    // The pointer is queried against the first screen's root window, so the mask also shows a
    // press held during a window manager's move or resize, which Qt never sees.
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
    if (!reply) return leftButtonDown();
    const bool held = reply->mask & XCB_KEY_BUT_MASK_BUTTON_1;
    free(reply);
    return held;
}
