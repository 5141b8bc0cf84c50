/*
 * Flips the engine's audio or video effects and night mode, and gives the hints for the effect
 * icons. Each change is shown on the view with a short flash. With a file loaded, an audio toggle
 * rebuilds the chain from the state and then runs StartAudioEffects for the bass ramp and the
 * bands. A video toggle clears the picture effects and applies them again. With no file loaded,
 * only the flag and the view change.
 */
#include "effects/EffectsToggles.h"

#include "effects/EffectChains.h"
#include "platform/MediaPlayer.h"
#include "player/Player.h"
#include "player/PlayerView.h"

// Ticks the bass takes to come in after the effects start.
constexpr int BassRampTicks = 50;

void ToggleAudioEffects(Player& app)
{
    MediaPlayer& player = app.player();
    // The chain is cleared before the flag flips, in both directions, so the chain built below
    // never sits on top of the old one.
    player.clearAudioEffects(-1);
    const bool on = !player.audioEffectsEnabled();
    player.setAudioEffectsEnabled(on);
    app.view().showAudioEffects(on);
    app.view().flash(on ? "Audio Effects On." : "Audio Effects Off.");
    if (!app.state.FileLoaded) return;
    // The engine changes the playing chain in place, as the open would have built it.
    BuildAudioEffectChain(player, app.state);
    StartAudioEffects(app);
}

void ToggleVideoEffects(Player& app)
{
    MediaPlayer& player = app.player();
    const bool on = !player.videoEffectsEnabled();
    player.setVideoEffectsEnabled(on);
    app.view().showVideoEffects(on);
    app.view().flash(on ? "Video Effects On." : "Video Effects Off.");
    if (!app.state.FileLoaded) return;
    // Clearing happens only for a loaded file. ApplyVideoEffects then acts only when video effects
    // are on, so turning them off leaves the picture cleared.
    player.clearVideoEffects();
    ApplyVideoEffects(player, app.state);
}

void SetNightMode(Player& app, bool on)
{
    app.state.NightMode = on;
    app.player().setNightMode(on);
    app.view().showNightMode(on);
}

void AnnounceNightMode(Player& app) { app.view().flash(app.state.NightMode ? "Night Mode On" : "Night Mode Off"); }

void ToggleNightMode(Player& app)
{
    SetNightMode(app, !app.state.NightMode);
    AnnounceNightMode(app);
}

void StartAudioEffects(Player& app)
{
    MediaPlayer& player = app.player();
    // The ramp starts only when audio effects are on. Balance and bands are applied either way.
    if (player.audioEffectsEnabled()) app.state.BassRamp = BassRampTicks;
    ApplyBalanceAndBands(player, app.state);
}

namespace {
// The hint for "on" tells what a click does, which is turn them off.
QString effectsHint(bool on, const QString& kind)
{
    return on ? "Turn " + kind + " effects off.\n\nIf no " + kind + ", click me.\n\nRight-Click to access " + kind + " controls"
              : "Turn " + kind + " effects on.\n\nMay cause problems with some media, if so, turn off again.\n\n"
                "Right-Click to access " + kind + " controls";
}
} // namespace

QString AudioEffectsHint(bool on) { return effectsHint(on, "audio"); }

QString VideoEffectsHint(bool on) { return effectsHint(on, "video"); }
