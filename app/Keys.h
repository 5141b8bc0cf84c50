#pragma once
// The player from the keyboard: the keys of the main window, the nine Alt hot keys
// that work while another program is in front, and the remaining-time overlay.

#include <QList>
#include <QString>
#include <Qt>

class MainWindow;
struct Moravelle;

// The keys the hot keys are grabbed for, with Alt, in the order of their ids 1-9.
QList<int> HotKeyList();
// "Alt+" and the key's name as the keyboard shows it.
QString HotKeyName(int key);
// Grabs the hot keys as the window is made; those another program holds are named in a
// notice after the greeting and leave the window's menu.
void GrabHotKeys(Moravelle& app, MainWindow& form);

// A key pressed while the main window has the focus; false when it means nothing here.
bool HandleKey(Moravelle& app, int key, Qt::KeyboardModifiers modifiers);
void HandleHotKey(Moravelle& app, int id);
// Alt+F1: the remaining time in large letters over the picture, or away again.
void ToggleRemainingTimeOverlay(Moravelle& app);
void PlaceRemainingTimeOverlay(Moravelle& app);
