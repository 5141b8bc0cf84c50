#pragma once
// Audio or video effects on or off: a playing file keeps playing while its
// filters are built in or taken out.

#include <QIcon>

struct Moravelle;

void ToggleAudioEffects(Moravelle& app);
void ToggleVideoEffects(Moravelle& app);
// After the player started: the bass ramp when the audio effects are on, then balance and bands.
void StartAudioEffects(Moravelle& app);

// The film icon's two pictures, and the icons' hints for effects on or off.
QIcon VideoEffectsIcon(bool on);
QString AudioEffectsHint(bool on);
QString VideoEffectsHint(bool on);
