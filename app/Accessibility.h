#pragma once
// The player without a mouse and through a screen reader: every control of the main window,
// the playlist editor and the audio and video controls is named, reached by Tab in reading
// order (left to right, top to bottom), and its bars move with the arrow keys.

struct Moravelle;

// Once all the windows are made; the main window keeps the keys until the user tabs away.
void MakeWindowsAccessible(Moravelle& app);
