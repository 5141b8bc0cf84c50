#pragma once
// Which settings line belongs to which window, control or variable.

struct Moravelle;
class Settings;

// Applies the lines the file had, in line order (line 11 waits for the playlist store).
void ApplySettings(Moravelle& app, const Settings& settings);
// Moves every window wholly onto a screen, whether its place was read or is the first run's.
void FitWindowsOnScreens(Moravelle& app);
// Applies line 11, the selected category, once the playlist store is loaded.
void ApplySelectedCategory(Moravelle& app, const Settings& settings);
// Takes the current values of everything that exists into the lines; the rest keep theirs.
void CollectSettings(Moravelle& app, Settings& settings);
