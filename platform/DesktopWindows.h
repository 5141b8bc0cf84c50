#pragma once
#include <QStringList>

// Titles of the visible top-level windows, topmost first (X11 only; empty elsewhere).
QStringList desktopWindowTitles();
// Whether a compositing manager runs, so that translucent windows show as such.
bool compositorRunning();
// Whether a window manager runs (X11; always on other platforms, where the compositor is one).
bool windowManagerRunning();
