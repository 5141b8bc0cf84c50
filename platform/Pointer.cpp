#include "platform/Pointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <xcb/xcb.h>

namespace {
xcb_connection_t* x11Connection()
{
    auto x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}
} // namespace

QPoint SystemPointer::position() { return QCursor::pos(); }

bool SystemPointer::leftButtonDown()
{
    xcb_connection_t* connection = x11Connection();
    if (!connection) return QGuiApplication::mouseButtons() & Qt::LeftButton;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
    if (!reply) return false;
    const bool down = reply->mask & XCB_KEY_BUT_MASK_BUTTON_1;
    free(reply);
    return down;
}
