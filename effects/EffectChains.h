#pragma once
// The engine's effect chains built from the effect values in the state: the audio chain a
// file opens with, and the picture effects.

#include "platform/MediaPlayer.h"

struct PlayerState;

// The chain a file opens with (amplifier, equaliser, 3D), when audio effects are on.
void BuildAudioEffectChain(MediaPlayer& player, const PlayerState& state);
// Balance and the ten bands, applied after every start whether effects are on or not.
void ApplyBalanceAndBands(MediaPlayer& player, const PlayerState& state);
void ApplyAmplifier(MediaPlayer& player, int amplifier);
void ApplySound3D(MediaPlayer& player, int value);
// The bass boost at a volume, as the bass setting and the start-of-file ramp set it.
void ApplyTrueBass(MediaPlayer& player, int volume);

// The three picture effects a file opens with, when video effects are on.
void ApplyVideoEffects(MediaPlayer& player, const PlayerState& state);
// The state's value of a picture effect (brightness, colour, darkness).
int& PictureEffectValue(PlayerState& state, VideoEffect effect);
// One picture effect at its value in the state.
void ApplyVideoEffect(MediaPlayer& player, const PlayerState& state, VideoEffect effect);
