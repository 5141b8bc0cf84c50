#include "playback/PlayRequest.h"

#include "desktop/ShutDown.h"
#include "effects/EffectChains.h"
#include "effects/EffectsToggles.h"
#include "library/LibraryRecord.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "playback/AudioTags.h"
#include "playback/FileChapters.h"
#include "playback/Library.h"
#include "playback/Tracks.h"
#include "playback/Transport.h"
#include "playback/Unplayable.h"
#include "player/Player.h"
#include "player/PlayerView.h"
#include "subtitles/Subtitles.h"

#include <QFileInfo>

#include <utility>

namespace {

// Ticks a request shows "Loading: " before it is opened in the next one.
constexpr int LoadingTicks = 5;
// A resume point this close to the end starts the file from the beginning.
constexpr qint64 NearEndMs = 2000;

QString filterPart(const QString& title, QString extensions)
{
    extensions.remove(0, 1);
    ReplaceAll("|", ";", extensions);
    ReplaceAll(".", "*.", extensions);
    return title + "|" + extensions;
}

// Everything of an open after the existence check; any failure throws.
void openFile(Player& app, const QString& f, bool newPlay)
{
    PlayerState& state = app.state;
    MediaPlayer& player = app.player();
    PlayerView& view = app.view();
    player.stop();
    state.SkipList.clear();
    view.showSubtitleFileAttached(false);
    if (state.ResetZoomForNewFile) {
        state.ZoomX = 0;
        state.ZoomY = 0;
        view.showZoom();
        view.showPictureLayout();
    }
    view.showPicture();
    player.setDefaultDeinterlace(true);
    player.setZoomRatio(0);
    player.setZoomShiftX(0);
    player.setZoomShiftY(0);
    player.clearAudioEffects(-1);
    player.clearVideoEffects();
    if (player.audioEffectsEnabled()) BuildAudioEffectChain(player, state);
    if (player.videoEffectsEnabled()) ApplyVideoEffects(player, state);
    player.setAudioOn(true);
    player.setStretch(true);
    player.setFile(f);
    if (player.videoStreamCount() > 0) {
        // The derived shape is the one the picture is shown in, not the coded one.
        const QSize shown = player.videoDisplaySize(0);
        state.VideoHeight = quint16(shown.height());
        state.VideoWidth = quint16(shown.width());
    }
    state.Paused = false;
    LoadSubtitlesBeside(app, f);
    ApplyAudioTrackPin(app, f);   // before the first sound
    player.play();
    StartAudioEffects(app);
    state.SeekLength = int(player.duration() / 10);
    view.showSeekRange(state.SeekLength);
    player.setVolume(0, state.Muted ? 0 : state.Volume + 600);
    ReadAudioTags(app, f);
    view.showTitle("Playing: " + ShownName(state, f));
    view.showTitleHint(QString());
    state.FileLoaded = true;
    state.CurrentFile = f;
    view.showPlayingFile();   // the green row moves to this file
    AddToLump(app, f, newPlay);
    ReadFileChapters(app);   // after the record, whose row the chapter panel lists them in
    OverlayWinsOverTracks(app);   // also over a subtitle file pinned to the record
    if (state.StartPaused) {
        player.pause();
        state.Paused = true;
        state.StartPaused = false;
        ShowPlayingTitle(app);
    }
}

// The file named, and why it did not play in words the user knows.
void showUnplayable(Player& app, const QString& f, const QString& engineError)
{
    app.dialogs().showInfo("Sorry " + app.state.UserName + ", " + NameOfPath(f) + " cannot be played: " +
                           WhyUnplayable(f, engineError) + ".\n\n" + f);
}

// A request that did not open: the title names what plays, or that nothing does.
void showRequestFailed(Player& app)
{
    if (app.state.FileLoaded) {
        ShowPlayingTitle(app);
        return;
    }
    app.view().showTitle("No media loaded..");
    ShowNothingPlaying(app);   // names the last played file when there is one
}

} // namespace

QString OpenDialogFilter(const QString& videoExtensions, const QString& audioExtensions)
{
    return filterPart("Video Files", videoExtensions) + "|" + filterPart("Audio Files", audioExtensions) +
           "|All Files|*.*;";
}

void ServePendingFile(Player& app)
{
    PlayerState& state = app.state;
    if (state.PendingFile.isEmpty()) return;
    app.view().showTitle("Loading: " + NameOfPath(state.PendingFile));
    if (++state.LoadDelay <= LoadingTicks) return;
    const QString f = state.PendingFile;
    state.PendingFile.clear();
    // The same play goes on from where it is now, not from where its record was last written.
    const bool reopen = std::exchange(state.ReopenRequested, false) && state.FileLoaded && f == state.CurrentFile;
    const qint64 reopenAt = reopen ? app.player().position() : 0;
    if (reopen) {
        state.StartPaused = state.Paused;
        state.ResumePosition = 0;
    }
    const bool opened = PlayFile(app, f, !reopen);
    state.LoadDelay = 0;
    if (!opened) showRequestFailed(app);
    app.view().showHistoryChanged();
    if (reopen && opened && reopenAt > 0) app.player().setPosition(reopenAt);
    if (state.ResumePosition > 0) {
        // A resume point at the very end would end the file at once: it starts again instead.
        const qint64 at = state.ResumePosition * 10;
        if (opened && at < app.player().duration() - NearEndMs) app.player().setPosition(at);
        state.ResumePosition = 0;
    }
}

bool PlayFile(Player& app, const QString& f, bool newPlay)
{
    // A folder is no file to be found, whatever the open would make of it.
    if (const QFileInfo info(f); !info.exists() || info.isDir()) {
        // Linux names are bytes: one that is not UTF-8 text arrives with replacement characters.
        if (f.contains(QChar::ReplacementCharacter))
            app.dialogs().showInfo("Sorry " + app.state.UserName + ", the name of this file is not valid UTF-8 text, "
                                   "so it cannot be opened. Renaming it will help..\n\n" + f);
        else
            showUnplayable(app, f, QString());
        return false;
    }
    try {
        openFile(app, f, newPlay);
        return true;
    } catch (const std::exception& error) {
        try {
            app.player().stop();
        } catch (const std::exception&) {
        }
        app.state.FileLoaded = false;
        showUnplayable(app, f, QString::fromUtf8(error.what()));
        return false;
    }
}

void ShowNothingPlaying(Player& app)
{
    app.state.SeekPosition = 0;
    app.state.SeekLength = 0;
    app.view().showNoTimes();
    app.view().showSubtitle(QString(), 1, false);   // no cue outlives its film
    app.state.ShownSubtitleEntry = -1;
    ForgetFileChapters(app);
    ShowLastPlayed(app);
}

void EndOfMedia(Player& app)
{
    PlayerState& state = app.state;
    state.FileLoaded = false;
    ShowNothingPlaying(app);
    if (const QString error = app.player().lastEndError(); !error.isEmpty()) app.view().flash("Playback stopped: " + error);
    if (!state.LinkedNextFile.isEmpty()) {
        state.PendingFile = state.LinkedNextFile;
    } else if (state.Repeat) {
        state.PendingFile = state.CurrentFile;
    } else if (state.QueuedList.isEmpty() && state.ShutDownWhenDone) {
        ShutDownComputer(app);
    }
}

void PlayOrResume(Player& app)
{
    PlayerState& state = app.state;
    if (state.FileLoaded) {
        app.player().resume();
        state.Paused = false;
        ShowPlayingTitle(app);
        return;
    }
    if (state.LibraryList.isEmpty()) return;
    const QStringList fields = SplitRecord(state.LibraryList.value(state.CurrentRecord));
    state.PendingFile = fields[Field::FileName];
    state.ResumePosition = TextToInt(fields[Field::Elapsed]);
}

void DropFiles(Player& app, const QStringList& files)
{
    if (files.isEmpty()) return;
    const QString& first = files.first();
    if (QFileInfo(first).suffix().compare("srt", Qt::CaseInsensitive) == 0) {
        AttachSubtitleFile(app, first);
        OverlayWinsOverTracks(app);
    } else
        app.state.PendingFile = first;
}
