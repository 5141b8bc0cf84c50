#pragma once
// The player from the keyboard: the keys of the main window, the nine Alt hot keys
// that work while another program is in front, and the remaining-time overlay.

#include <QList>
#include <QString>
#include <Qt>
#include <functional>
#include <utility>

class MainWindow;
struct Moravelle;

// One key: how the Keys window names it, what it does there, and the doing. The key
// handler and the Keys window both read these tables, so the window lists what works.
struct KeyBinding {
    int key;
    bool ctrl;           // with Ctrl; without it, Alt makes no difference, nor Shift but for the rows below
    QString name;        // as the Keys window shows it
    QString what;        // rows in a row with the same text are listed as one
    std::function<void(Moravelle&)> act;
    bool shift = false;  // only with Shift held (Shift+F10 is not F10)
};
// The main window's keys; the first row that matches a key wins, so the older keys come first.
const QList<KeyBinding>& KeyBindings();
// The hot keys (with Alt) in the order of their ids 1-9.
const QList<KeyBinding>& HotKeyBindings();
// What the Keys window lists: sections, each a title and its rows of keys and what they do.
struct KeyHelpSection {
    QString title;
    QList<std::pair<QString, QString>> rows;
};
QList<KeyHelpSection> KeyHelp();

// The keys the hot keys are grabbed for, with Alt, in the order of their ids 1-9.
QList<int> HotKeyList();
// "Alt+" and the key's name as the keyboard shows it.
QString HotKeyName(int key);
// Grabs the hot keys as the window is made; those another program holds are named in a
// notice after the greeting and leave the window's menu.
void GrabHotKeys(Moravelle& app, MainWindow& form);
// The desktop offers no global hot keys (a Wayland desktop without the portal's): said once in a
// notice, and the menu names none; the desktop's media keys still reach the player through MPRIS.
void HotKeysUnavailable(Moravelle& app, MainWindow& form);

// A key pressed while the main window has the focus; false when it means nothing here.
bool HandleKey(Moravelle& app, int key, Qt::KeyboardModifiers modifiers);
void HandleHotKey(Moravelle& app, int id);
// Alt+F1: the remaining time in large letters over the picture, or away again.
void ToggleRemainingTimeOverlay(Moravelle& app);
void PlaceRemainingTimeOverlay(Moravelle& app);
