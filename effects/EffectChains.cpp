/*
 * Applies the player's audio and picture settings from PlayerState to the media player. The audio
 * chain is built only when audio effects are on, while balance and bands are always set. A table
 * links each picture effect to its engine id and a member pointer, so PictureEffectValue and
 * ApplyVideoEffect use the same state field.
 */
#include "effects/EffectChains.h"

#include "player/PlayerState.h"

namespace {
constexpr int EqualizerFftSize = 4;   // the engine's 32-band FFT setting

// Each picture effect: the engine's id for it and the state's value it takes.
struct PictureEffect {
    VideoEffect effect;
    int id;
    // Member pointer to the int field of PlayerState that holds this effect's value.
    int PlayerState::*value;
};
const PictureEffect PictureEffects[] = {{VideoEffect::Lightness, 11, &PlayerState::Brightness},
                                        {VideoEffect::Saturation, 12, &PlayerState::Colour},
                                        {VideoEffect::Darkness, 14, &PlayerState::Darkness}};

const PictureEffect& pictureEffect(VideoEffect effect)
{
    for (const PictureEffect& known : PictureEffects)
        if (known.effect == effect) return known;
    // An effect missing from the table falls back to the first entry: Lightness, id 11,
    // Brightness.
    return PictureEffects[0];
}
} // namespace

// Returns a reference so callers can change the state's value in place.
int& PictureEffectValue(PlayerState& state, VideoEffect effect) { return state.*pictureEffect(effect).value; }

void BuildAudioEffectChain(MediaPlayer& player, const PlayerState& state)
{
    if (!player.audioEffectsEnabled()) return;
    player.addAudioEffect(-1, AudioEffect::Amplify, true);
    ApplyAmplifier(player, state.Amplifier);
    player.addAudioEffect(-1, AudioEffect::Equalizer, true);
    player.setEqualizer(-1, 1, EqualizerFftSize, false);
    ApplySound3D(player, state.Sound3D);
}

// The amplifier's volume runs from 0 (value -1000) through 10000 (value 0) to 60000.
void ApplyAmplifier(MediaPlayer& player, int amplifier) { player.setAmplify(-1, 0, (amplifier + 1000) * 10, false); }

void ApplySound3D(MediaPlayer& player, int value)
{
    player.addAudioEffect(-1, AudioEffect::Sound3D, true);
    player.enableAudioEffect(-1, 4, true);
    player.setSound3D(-1, 4, value);
}

void ApplyBalanceAndBands(MediaPlayer& player, const PlayerState& state)
{
    player.setBalance(0, state.Balance);
    // The band count comes from the state's array, not a fixed ten.
    for (int i = 0; i < int(state.EqualizerBands.size()); ++i) player.setEqualizerBand(-1, 1, i, state.EqualizerBands[i]);
}

void ApplyTrueBass(MediaPlayer& player, int volume)
{
    player.addAudioEffect(-1, AudioEffect::TrueBass, true);
    player.setTrueBass(-1, 5, 200, false, volume);
    player.enableAudioEffect(-1, 5, true);
}

void ApplyVideoEffects(MediaPlayer& player, const PlayerState& state)
{
    if (!player.videoEffectsEnabled()) return;
    // Effects are applied in table order and only when video effects are on; ApplyVideoEffect
    // itself does not check.
    for (const PictureEffect& known : PictureEffects) ApplyVideoEffect(player, state, known.effect);
}

void ApplyVideoEffect(MediaPlayer& player, const PlayerState& state, VideoEffect effect)
{
    const PictureEffect& known = pictureEffect(effect);
    // The effect is added under its engine id with the current value from the state.
    player.addVideoEffect(known.id, 0, 0, true, effect, state.*known.value, QString());
}
