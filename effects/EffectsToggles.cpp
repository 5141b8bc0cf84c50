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
    const QString hint = on ? "Turn audio effects off.\n\nIf no audio, click me.\n\nRight-Click to access audio controls"
                            : "Turn audio effects on.\n\nMay cause problems with some media, if so, turn off again.\n\n"
                              "Right-Click to access audio controls";
    app.mainWindow->audioEffectsIcon->setToolTip(hint);
    app.playlistEditor->audioEffectsIcon->setToolTip(hint);
    app.mainWindow->Flash(on ? "Audio Effects On." : "Audio Effects Off.");
    reopenIfLoaded(app, wasLoaded);
}

void ToggleVideoEffects(Moravelle& app)
{
    const bool wasLoaded = app.state.FileLoaded;
    MediaPlayer& player = app.player();
    const bool on = !player.Video_Effects_Enabled();
    player.setVideo_Effects_Enabled(on);
    const QString hint = on ? "Turn video effects off.\n\nIf no video, click me.\n\nRight-Click to access video controls"
                            : "Turn video effects on.\n\nMay cause problems with some media, if so, turn off again.\n\n"
                              "Right-Click to access video controls";
    for (QToolButton* icon : {app.mainWindow->videoEffectsIcon, app.playlistEditor->videoEffectsIcon}) {
        icon->setIcon(VideoEffectsIcon(on));
        icon->setToolTip(hint);
    }
    app.mainWindow->Flash(on ? "Video Effects On." : "Video Effects Off.");
    reopenIfLoaded(app, wasLoaded);
}

QIcon VideoEffectsIcon(bool on) { return Icon(on ? "video" : "video-off", PanelIconColour); }
