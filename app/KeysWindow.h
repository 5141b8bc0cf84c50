#pragma once
// The window that lists every key, hot key and mouse action, read from the tables the keys work by.

struct Moravelle;
class QDialog;

// Shows the window in front, made at its first use; Esc or its close button hides it.
void ShowKeysWindow(Moravelle& app);
// The window once made, else nullptr.
QDialog* KeysWindow(Moravelle& app);
