#include "effects/EffectsToggles.h"

#include "app/MainWindow.h"
#include "app/MainWindowStyle.h"
#include "app/Moravelle.h"
#include "app/AudioControls.h"
#include "app/VideoControls.h"
#include "app/PlaylistEditor.h"
#include "platform/Icons.h"
#include "platform/MediaPlayer.h"

#include <QToolButton>

// Ticks the bass takes to come in after the effects start.
constexpr int BassRampTicks = 50;

void ToggleAudioEffects(Moravelle& app)
{
    MediaPlayer& player = app.player();
    player.clearAudioEffects(-1);
    const bool on = !player.audioEffectsEnabled();
    player.setAudioEffectsEnabled(on);
    app.mainWindow->audioEffectsIcon->setToolTip(AudioEffectsHint(on));
    app.playlistEditor->audioEffectsIcon->setToolTip(AudioEffectsHint(on));
    app.mainWindow->Flash(on ? "Audio Effects On." : "Audio Effects Off.");
    if (!app.state.FileLoaded) return;
    // The engine changes the playing chain in place, as the open would have built it.
    app.audioControls->BuildEffectChain(player);
    StartAudioEffects(app);
}

void ToggleVideoEffects(Moravelle& app)
{
    MediaPlayer& player = app.player();
    const bool on = !player.videoEffectsEnabled();
    player.setVideoEffectsEnabled(on);
    for (QToolButton* icon : {app.mainWindow->videoEffectsIcon, app.playlistEditor->videoEffectsIcon}) {
        icon->setIcon(VideoEffectsIcon(on));
        icon->setToolTip(VideoEffectsHint(on));
    }
    app.mainWindow->Flash(on ? "Video Effects On." : "Video Effects Off.");
    if (!app.state.FileLoaded) return;
    player.clearVideoEffects();
    app.videoControls->ApplyEffects(player);
}

void StartAudioEffects(Moravelle& app)
{
    MediaPlayer& player = app.player();
    if (player.audioEffectsEnabled()) app.state.BassRamp = BassRampTicks;
    app.audioControls->ApplyBalanceAndBands(player);
}

QIcon VideoEffectsIcon(bool on) { return Icon(on ? "video" : "video-off", PanelIconColour); }

namespace {
QString effectsHint(bool on, const QString& kind)
{
    return on ? "Turn " + kind + " effects off.\n\nIf no " + kind + ", click me.\n\nRight-Click to access " + kind + " controls"
              : "Turn " + kind + " effects on.\n\nMay cause problems with some media, if so, turn off again.\n\n"
                "Right-Click to access " + kind + " controls";
}
} // namespace

QString AudioEffectsHint(bool on) { return effectsHint(on, "audio"); }

QString VideoEffectsHint(bool on) { return effectsHint(on, "video"); }
