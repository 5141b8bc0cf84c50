/*
 * Switches the player's audio effects: the current chain is cleared and the enabled flag flipped.
 * Both effect buttons get a matching tooltip and the new state is flashed. A loaded file is
 * started again through the play button.
 */
#include "effects/AudioEffectsToggle.h"

#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "library/editor/PlaylistEditor.h"
#include "platform/MediaPlayer.h"

#include <QToolButton>

void ToggleAudioEffects(Moravelle& app)
{
    // Read before the change because FileLoaded is cleared below.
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
    if (wasLoaded) {
        // Cleared so the play button opens the file afresh, which builds the chain anew or leaves
        // it out.
        app.state.FileLoaded = false;
        app.mainWindow->playButtonClicked();
    }
}
