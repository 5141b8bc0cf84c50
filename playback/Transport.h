#pragma once
// The control panel's transport: skip and jump with their held-button
// editor, pause, seeking, volume and mute.

#include <QString>

struct Player;

// The volume bars' range is 0 to this.
constexpr int VolumeMax = 400;

// Skip or jump by the amount of the button with this Tag (1 skip back, 2 skip
// forward, 3 jump back, 4 jump forward), to a whole second, with its notice.
void SkipBy(Player& app, int tag);
// The amount of the button with this Tag, in seconds.
int SkipAmount(const Player& app, int tag);
// Tick duty 16: a button held for more than 200 ticks opens the amount editor.
void HoldTick(Player& app);
// Enter in the amount editor: 1-1799 typed becomes the new amount; the editor closes either way.
void CommitJumpEdit(Player& app, const QString& typed);
// The amount editor closes with nothing changed.
void CloseAmountEditor(Player& app);
// Pauses or resumes; a loaded file's title says which, and a pause shows its notice.
void TogglePause(Player& app);
// The title names the loaded file as playing or as paused.
void ShowPlayingTitle(Player& app);
// The player to where the user moved a seek bar (hundredths); the bar shows it already.
void SeekPlayerTo(Player& app, int hundredths);
// Both seek bars and the player to this position (hundredths), held within the file.
void SeekTo(Player& app, qint64 hundredths);
// F11/F12 and the arrow keys as volume keys: both bars move by `step` within 0-400, with the notice.
void StepVolume(Player& app, int step);
// Both volume bars at this position (0-400) and the player's volume with them; the mute ends.
void SetVolume(Player& app, int position, bool announce);
// The mute mark clicked: silence, or the volume from before it.
void ToggleMute(Player& app);
