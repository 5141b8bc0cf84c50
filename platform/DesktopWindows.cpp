/*
 * Asks the X server, through Qt's own xcb connection, about the desktop: the titles of mapped
 * client windows in stacking order, and whether the compositor and window manager selections on
 * screen 0 have owners. Replies are wrapped in Reply so they are freed on every return path.
 * Without an X connection the functions fall back to answers based on the platform name or to an
 * empty result.
 */
#include "platform/DesktopWindows.h"

#include <QGuiApplication>
#include <memory>
#include <xcb/xcb.h>

namespace {

struct FreeReply {
    // xcb allocates each reply with malloc, so free rather than delete releases it.
    void operator()(void* reply) const { free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t* x11Connection()
{
    auto x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    // The 1 asks for an existing atom only, so a name the server has never seen gives
    // XCB_ATOM_NONE instead of creating one.
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, strlen(name), name), nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

Reply<xcb_get_property_reply_t> property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    // Reads from offset 0 and at most 4096 32-bit units, without deleting the property; a longer
    // value comes back cut.
    return Reply<xcb_get_property_reply_t>(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 4096), nullptr));
}

bool selectionOwned(xcb_connection_t* c, const char* selection)
{
    Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom(c, selection)), nullptr));
    return owner && owner->owner != XCB_NONE;
}

} // namespace

QStringList desktopWindowTitles()
{
    QStringList titles;
    xcb_connection_t* c = x11Connection();
    if (!c) return titles;
    // Uses the first screen's root, which holds the window manager's client list.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    const xcb_atom_t netName = atom(c, "_NET_WM_NAME");
    auto list = property(c, root, atom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    if (!list) return titles;
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
    // Window IDs are 4 bytes each; walking the list backwards turns bottom-to-top stacking into
    // topmost first.
    for (int i = xcb_get_property_value_length(list.get()) / 4 - 1; i >= 0; --i) {   // topmost last in stacking order
        Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, windows[i]), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
        auto name = property(c, windows[i], netName, utf8);
        // Falls back to the older WM_NAME as STRING when the UTF-8 name is absent or empty.
        if (!name || xcb_get_property_value_length(name.get()) == 0) name = property(c, windows[i], XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        if (!name) continue;
        // Both kinds of name are decoded as UTF-8 and cut to 255 characters; empty titles are
        // skipped.
        const QString title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                                                xcb_get_property_value_length(name.get())).left(255);
        if (!title.isEmpty()) titles << title;
    }
    return titles;
}

bool compositorRunning()
{
    xcb_connection_t* c = x11Connection();
    if (!c) return !QGuiApplication::platformName().startsWith("offscreen") &&
                   QGuiApplication::platformName() != "minimal";   // Wayland always composites
    return selectionOwned(c, "_NET_WM_CM_S0");
}

bool windowManagerRunning()
{
    xcb_connection_t* c = x11Connection();
    return !c || selectionOwned(c, "WM_S0");   // every ICCCM window manager holds it
}
