#include "effects/AudioEffectsToggle.h"

#include "app/MainForm.h"
#include "app/Moravelle.h"
#include "library/editor/PlaylistForm.h"
#include "platform/MediaPlayer.h"

#include <QToolButton>

void ToggleAudioEffects(Moravelle& app)
{
    const bool wasLoaded = app.state.FileLoaded;
    MediaPlayer& mp = app.mp();
    mp.Audio_Effects_Clear(-1);
    const bool on = !mp.Audio_Effects_Enabled();
    mp.setAudio_Effects_Enabled(on);
    const QString hint = on ? "Turn audio effects off.\n\nIf no audio, click me.\n\nRight-Click to access audio controls"
                            : "Turn audio effects on.\n\nMay cause problems with some media, if so, turn off again.\n\n"
                              "Right-Click to access audio controls";
    app.Form1->Image55->setToolTip(hint);
    app.PlaylistForm->Image55->setToolTip(hint);
    app.Form1->Flash(on ? "Audio Effects On." : "Audio Effects Off.");
    if (wasLoaded) {
        app.state.FileLoaded = false;
        app.Form1->SpeedButton5Click();
    }
}
