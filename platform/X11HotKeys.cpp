/*
 * Grabs Alt plus a few keys on the X root window so that the player's hot keys work while another
 * window has focus, and reports each press as its hot key id. grab() first releases every earlier
 * grab, turns each wanted Qt key into a keysym and then into this keyboard's key code, and grabs
 * that code once for each lock combination. The grabbed codes and their ids are kept in grabbed_.
 * That map is shared with nativeEventFilter, which turns a matching key press into pressed(id),
 * and with release() and the destructor, which undo the grabs.
 */
#include "platform/X11HotKeys.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <xcb/xcb.h>

namespace {

// X keysyms of the keys the player grabs.
quint32 keysymOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Space: return 0x0020;
    case Qt::Key_Left: return 0xff51;
    case Qt::Key_Up: return 0xff52;
    case Qt::Key_Right: return 0xff53;
    case Qt::Key_Down: return 0xff54;
    case Qt::Key_Escape: return 0xff1b;
    case Qt::Key_Print: return 0xff61;
    case Qt::Key_Return: return 0xff0d;
    case Qt::Key_F1: return 0xffbe;
    // Any other key gives 0, and keycodes() never stores keysym 0. Such a key therefore finds no
    // code in grab() and is reported missing.
    default: return 0;
    }
}

// Caps Lock and Num Lock (Mod2 on every common layout) must not keep a hot key from working.
constexpr quint16 LockMasks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
constexpr quint16 Alt = XCB_MOD_MASK_1;

class X11HotKeys : public HotKeys, public QAbstractNativeEventFilter {
public:
    X11HotKeys(xcb_connection_t* connection, QObject* parent) : HotKeys(parent), connection_(connection)
    {
        // The grabs go on the first screen's root window, which receives key presses whichever
        // window has focus.
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        // Without the filter, the grabbed presses would reach Qt as ordinary events and
        // nativeEventFilter would never see them.
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~X11HotKeys() override
    {
        // The grabs are undone while the connection is still in use, before the filter is taken
        // away.
        release();
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    QList<int> grab(const QList<HotKey>& keys) override
    {
        release();
        QList<int> missing;
        // The keyboard map is read once per grab call, not once per key.
        const QHash<quint32, xcb_keycode_t> codes = keycodes();
        for (int i = 0; i < keys.size(); ++i) {
            const xcb_keycode_t code = codes.value(keysymOf(keys[i].key), 0);
            if (code == 0) {   // not on this keyboard
                missing << keys[i].key;
                continue;
            }
            bool all = true;
            QList<xcb_void_cookie_t> cookies;
            // Checked requests let each of the four grabs report a refusal on its own.
            for (quint16 locks : LockMasks)
                cookies << xcb_grab_key_checked(connection_, 1, root_, Alt | locks, code, XCB_GRAB_MODE_ASYNC,
                                                XCB_GRAB_MODE_ASYNC);
            for (const xcb_void_cookie_t& cookie : cookies)
                if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
                    all = false;
                    free(error);
                }
            // Ids count from 1, because 0 is the "not grabbed" value that nativeEventFilter looks
            // up. A second key with the same code replaces the first key's id.
            grabbed_.insert(code, i + 1);
            if (!all) {   // another program holds it: this hot key is missing for the run
                // Even a partial grab is undone in full, across all four lock combinations, and
                // its code is removed from grabbed_.
                ungrab(code);
                missing << keys[i].key;
            }
        }
        xcb_flush(connection_);
        return missing;
    }

    void release() override
    {
        // The codes are kept while the loop runs, because removing them would break the iteration.
        // The whole map is cleared afterwards.
        for (auto at = grabbed_.constBegin(); at != grabbed_.constEnd(); ++at) ungrab(at.key(), false);
        grabbed_.clear();
        xcb_flush(connection_);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<xcb_generic_event_t*>(message);
        // Masking with 0x7f drops the flag that marks an event sent by another client, so such a
        // press is still read as a key press.
        if ((event->response_type & 0x7f) != XCB_KEY_PRESS) return false;
        const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
        // Once Caps Lock and Mod2 are cleared, the state must be Alt alone. Alt+Shift+Space, for
        // example, is left to the other handlers.
        const quint16 state = press->state & ~(XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2);
        const int id = grabbed_.value(press->detail, 0);
        if (id == 0 || state != Alt) return false;
        emit pressed(id);
        // Returning true consumes the press, so Qt does not deliver it as well.
        return true;
    }

private:
    QHash<quint32, xcb_keycode_t> keycodes() const
    {
        QHash<quint32, xcb_keycode_t> codes;
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        // For example, key codes 8 through 255 give a count of 248, which still fits the byte the
        // request takes.
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, quint8(count)), nullptr);
        // With no reply, the map is empty and every key in grab() is reported missing.
        if (!map) return codes;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        for (int k = 0; k < count; ++k)
            for (int s = 0; s < map->keysyms_per_keycode; ++s) {
                const quint32 sym = syms[k * map->keysyms_per_keycode + s];
                // Codes rise through the loop, so each keysym keeps the lowest key code that
                // carries it.
                if (sym && !codes.contains(sym)) codes.insert(sym, xcb_keycode_t(setup->min_keycode + k));
            }
        free(map);
        return codes;
    }

    // forget is false only in release(), which clears the whole map itself after its loop.
    void ungrab(xcb_keycode_t code, bool forget = true)
    {
        for (quint16 locks : LockMasks) xcb_ungrab_key(connection_, code, root_, Alt | locks);
        if (forget) grabbed_.remove(code);
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    QHash<xcb_keycode_t, int> grabbed_;   // key code -> hot key id
};

} // namespace

HotKeys* createX11HotKeys(QObject* parent)
{
    // On any other platform, or without an X connection, the caller gets nullptr and has no hot
    // keys.
    if (QGuiApplication::platformName() == "xcb")
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            if (xcb_connection_t* connection = x11->connection()) return new X11HotKeys(connection, parent);
    return nullptr;
}
