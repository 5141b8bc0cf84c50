#pragma once
// The control panel's transport: skip and jump with their held-button
// editor, pause, the seek bar and its hover read-out, volume, mute and the
// output device.

#include <QString>

struct Moravelle;

// Skip or jump by the amount of the button with this Tag (1 skip back, 2 skip
// forward, 3 jump back, 4 jump forward), to a whole second, with its notice.
void SkipBy(Moravelle& app, int tag);
// The amount of the button with this Tag, in seconds.
int SkipAmount(const Moravelle& app, int tag);
// Tick duty 16: a button held for more than 200 ticks opens the amount editor.
void HoldTick(Moravelle& app);
// Enter in the amount editor: 1-1799 becomes the new amount; the editor closes either way.
void CommitJumpEdit(Moravelle& app);
void TogglePause(Moravelle& app);
class QLabel;
class QSlider;
class ShadowLabel;
// A seek bar (the main window's or the editor's) at pixel x: position the player there.
void SeekToPixel(Moravelle& app, QSlider* bar, int x);
// Both seek bars and the player to this position (hundredths), held within the file.
void SeekTo(Moravelle& app, qint64 hundredths);
// The mouse over a seek bar at pixel x: the time there in red and the time left from there in
// green, also on the remaining-time overlay when there is one.
void ShowSeekHover(QSlider* bar, int x, QLabel* time, QLabel* remaining, ShadowLabel* overlay = nullptr);
// F11/F12 and the arrow keys as volume keys: both bars move by `step` within 0-400, with the notice.
void StepVolume(Moravelle& app, int step);
// A volume bar at pixel x: both bars and the player; `announce` shows the volume notice.
void SetVolumeAtPixel(Moravelle& app, const QSlider* bar, int x, bool announce);
// Both volume bars at this position (0-400) and the player's volume with them.
void SetVolume(Moravelle& app, int position, bool announce);
// The mute mark clicked (main window's or editor's) decides; its own bar is restored.
void ToggleMute(Moravelle& app, QLabel* mark, QSlider* bar);
