#pragma once
// Audio or video effects on or off: a playing file keeps playing while its
// filters are built in or taken out.

#include <QString>

struct Player;

void ToggleAudioEffects(Player& app);
void ToggleVideoEffects(Player& app);
// Night mode to `on` in the state, the engine and the menu.
void SetNightMode(Player& app, bool on);
// The notice of night mode as it is now.
void AnnounceNightMode(Player& app);
void ToggleNightMode(Player& app);
// After the player started: the bass ramp when the audio effects are on, then balance and bands.
void StartAudioEffects(Player& app);

// The icons' hints for effects on or off.
QString AudioEffectsHint(bool on);
QString VideoEffectsHint(bool on);
