#pragma once
// The player from the keyboard: the keys of the main window, the nine Alt hot keys
// that work while another program is in front, and the remaining-time overlay.

#include <QList>
#include <Qt>

struct Moravelle;

// The keys the hot keys are grabbed for, with Alt, in the order of their ids 1-9.
QList<int> HotKeyList();

// A key pressed while the main window has the focus; false when it means nothing here.
bool HandleKey(Moravelle& app, int key, Qt::KeyboardModifiers modifiers);
void HandleHotKey(Moravelle& app, int id);
// Alt+F1: the remaining time in large letters over the picture, or away again.
void ToggleRemainingTimeOverlay(Moravelle& app);
void PlaceRemainingTimeOverlay(Moravelle& app);
