#pragma once
// Audio effects on or off: the chain is dropped and a playing file reopens
// where it was, so the open rebuilds the chain (or leaves it out).

struct Moravelle;

void ToggleAudioEffects(Moravelle& app);
