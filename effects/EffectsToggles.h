#pragma once
// Audio or video effects on or off: a playing file reopens where its record
// left it, so the open builds the effects in (or leaves them out).

#include <QIcon>

struct Moravelle;

void ToggleAudioEffects(Moravelle& app);
void ToggleVideoEffects(Moravelle& app);

// The film icon's two pictures, and the icons' hints for effects on or off.
QIcon VideoEffectsIcon(bool on);
QString AudioEffectsHint(bool on);
QString VideoEffectsHint(bool on);
