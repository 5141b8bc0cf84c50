#include "effects/EffectsToggles.h"

#include "app/MainWindow.h"
#include "app/MainWindowStyle.h"
#include "app/Moravelle.h"
#include "library/editor/PlaylistEditor.h"
#include "platform/Icons.h"
#include "platform/MediaPlayer.h"

#include <QToolButton>

namespace {

// With a file loaded it opens again, resuming at its stored position.
void reopenIfLoaded(Moravelle& app, bool wasLoaded)
{
    if (!wasLoaded) return;
    app.state.FileLoaded = false;
    app.mainWindow->playButtonClicked();
}

} // namespace

void ToggleAudioEffects(Moravelle& app)
{
    const bool wasLoaded = app.state.FileLoaded;
    MediaPlayer& player = app.player();
    player.Audio_Effects_Clear(-1);
    const bool on = !player.Audio_Effects_Enabled();
    player.setAudio_Effects_Enabled(on);
    app.mainWindow->audioEffectsIcon->setToolTip(AudioEffectsHint(on));
    app.playlistEditor->audioEffectsIcon->setToolTip(AudioEffectsHint(on));
    app.mainWindow->Flash(on ? "Audio Effects On." : "Audio Effects Off.");
    reopenIfLoaded(app, wasLoaded);
}

void ToggleVideoEffects(Moravelle& app)
{
    const bool wasLoaded = app.state.FileLoaded;
    MediaPlayer& player = app.player();
    const bool on = !player.Video_Effects_Enabled();
    player.setVideo_Effects_Enabled(on);
    for (QToolButton* icon : {app.mainWindow->videoEffectsIcon, app.playlistEditor->videoEffectsIcon}) {
        icon->setIcon(VideoEffectsIcon(on));
        icon->setToolTip(VideoEffectsHint(on));
    }
    app.mainWindow->Flash(on ? "Video Effects On." : "Video Effects Off.");
    reopenIfLoaded(app, wasLoaded);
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
