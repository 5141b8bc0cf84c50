#pragma once
// Full screen is the window manager's full-screen state with unlocked panels.
// Every way out gives back a normal window showing its title and control panels.

class QWidget;
struct Moravelle;

// Full screen, or maximised by the window manager (which we leave the same way).
bool IsFullScreen(const QWidget& window);
// The full-screen button: the panels unlock and slide out once the pointer leaves the edges.
void ToggleFullScreen(Moravelle& app);
// A double click on the picture, Esc and the Alt hot keys: the picture covers the panels at once.
void TogglePictureFullScreen(Moravelle& app);
void LeaveFullScreen(Moravelle& app);
