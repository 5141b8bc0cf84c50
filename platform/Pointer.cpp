#include "platform/Pointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <xcb/xcb.h>

namespace {
xcb_connection_t* x11Connection()
{
    auto x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}
// One answer serves a whole tick: the tick asks for the position and the button together.
constexpr qint64 AnswerLifeNs = 2'000'000;
} // namespace

void SystemPointer::ask()
{
    if (asked_.isValid() && asked_.nsecsElapsed() < AnswerLifeNs) return;
    asked_.start();
    xcb_connection_t* connection = x11Connection();
    if (!connection) {
        position_ = QCursor::pos();
        leftDown_ = QGuiApplication::mouseButtons() & Qt::LeftButton;
        return;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
    if (!reply) return;
    const qreal scale = qGuiApp->primaryScreen() ? qGuiApp->primaryScreen()->devicePixelRatio() : 1.0;
    position_ = QPoint(qRound(reply->root_x / scale), qRound(reply->root_y / scale));   // the windows' own units
    leftDown_ = reply->mask & XCB_KEY_BUT_MASK_BUTTON_1;
    free(reply);
}

QPoint SystemPointer::position()
{
    ask();
    return position_;
}

bool SystemPointer::leftButtonDown()
{
    ask();
    return leftDown_;
}
