#include "effects/EffectChains.h"

#include "player/PlayerState.h"

namespace {
constexpr int EqualizerFftSize = 4;   // the engine's 32-band FFT setting
enum PictureEffectId { Lightness = 11, Saturation = 12, Darkness = 14 };   // the engine's effect ids
} // namespace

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
    for (const VideoEffect effect : {VideoEffect::Lightness, VideoEffect::Saturation, VideoEffect::Darkness})
        ApplyVideoEffect(player, state, effect);
}

void ApplyVideoEffect(MediaPlayer& player, const PlayerState& state, VideoEffect effect)
{
    const int id = effect == VideoEffect::Lightness ? Lightness : effect == VideoEffect::Saturation ? Saturation : Darkness;
    const int value = effect == VideoEffect::Lightness ? state.Brightness
                    : effect == VideoEffect::Saturation ? state.Colour : state.Darkness;
    player.addVideoEffect(id, 0, 0, true, effect, value, QString());
}
