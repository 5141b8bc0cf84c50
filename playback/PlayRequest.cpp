#include "playback/PlayRequest.h"

#include "desktop/ShutDown.h"
#include "effects/EffectChains.h"
#include "effects/EffectsToggles.h"
#include "library/LibraryRecord.h"
#include "library/MovedFiles.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "playback/AudioTags.h"
#include "playback/Delays.h"
#include "playback/FileChapters.h"
#include "playback/Library.h"
#include "playback/SeekPreview.h"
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

// "|.avi|.mp4|" as "*.avi;*.mp4;".
QString patternsOf(QString extensions)
{
    extensions.remove(0, 1);
    ReplaceAll("|", ";", extensions);
    ReplaceAll(".", "*.", extensions);
    return extensions;
}

QString filterPart(const QString& title, const QString& extensions) { return title + "|" + patternsOf(extensions); }

// A file opened from outside goes on from its record's elapsed time, unless it was watched to its end or nearly.
void goOnWhereLeft(Player& app, const QString& f)
{
    const PlayerState& state = app.state;
    if (state.CurrentRecord < 0 || state.CurrentRecord >= state.LibraryList.size()) return;
    const QString& record = state.LibraryList[state.CurrentRecord];
    if (RecordField(record, Field::FileName) != f) return;
    const qint64 at = qint64(TextToInt(RecordField(record, Field::Elapsed).toString())) * 10;
    if (at <= 0 || at >= app.player().duration() - NearEndMs) return;
    app.player().setPosition(at);
    const QString resumed = "Resumed at " + SecsToTime(at / 1000);
    // The resume would hide the notice that the file's record was found under its old name; both fit in one line.
    app.view().flash(state.MovedFrom.isEmpty() ? resumed + " - Home: from the start"
                                               : MovedFilesNotice({state.MovedFrom}) + " - " + resumed);
}

// A file played to its end counts as watched to its end, however long ago the tick last wrote its record.
void markWatchedToEnd(Player& app)
{
    PlayerState& state = app.state;
    if (state.SeekLength <= 0 || state.CurrentRecord < 0 || state.CurrentRecord >= state.LibraryList.size() ||
        RecordField(state.LibraryList[state.CurrentRecord], Field::FileName) != state.CurrentFile)
        return;
    RewriteRecord(state.LibraryList, state.CurrentRecord,
                  [&](QStringList& f) { f[Field::Elapsed] = IntToText(state.SeekLength); });
}

// After a file the editor's list requested, or the file at its item index, the list plays on to its end.
bool playOnThroughList(Player& app)
{
    PlayerView& view = app.view();
    const QStringList rows = view.listedFiles();
    const int row = view.listedFileIndex();
    const QString& ended = app.state.CurrentFile;
    const bool fromList = ended == app.state.ListedFile ||
                          (row >= 0 && row < rows.size() && RecordField(rows[row], Field::FileName) == ended);
    if (!fromList) return false;
    if (StepThroughList(app, 1)) return true;
    view.flash("End of Playlist..");
    return false;
}

// Everything of an open after the existence check; any failure throws.
void openFile(Player& app, const QString& f, bool newPlay)
{
    PlayerState& state = app.state;
    MediaPlayer& player = app.player();
    PlayerView& view = app.view();
    player.stop();
    if (app.seekPreview) app.seekPreview->close();   // the pictures of the file before are of no use
    state.SkipList.clear();
    view.showSubtitleFileAttached(false);
    if (state.ResetZoomForNewFile) {
        state.ZoomX = 0;
        state.ZoomY = 0;
        view.showZoom();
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
    const bool video = player.videoStreamCount() > 0;
    if (video) {
        // The derived shape is the one the picture is shown in, not the coded one.
        const QSize shown = player.videoDisplaySize(0);
        state.VideoHeight = quint16(shown.height());
        state.VideoWidth = quint16(shown.width());
    }
    // Laid out once: in this file's shape, not the one before, and unzoomed when asked.
    if (video || state.ResetZoomForNewFile) view.showPictureLayout();
    state.Paused = false;
    LoadSubtitlesBeside(app, f);
    const int record = FindRecordByName(state.LibraryList, f);   // once, for the pins below
    const QString kept = record < 0 ? QString() : state.LibraryList[record];
    ApplyAudioTrackPin(app, kept);   // before the first sound
    ApplyDelays(app, kept);
    player.play();
    StartAudioEffects(app);
    state.SeekLength = int(player.duration() / 10);
    view.showSeekRange(state.SeekLength);
    player.setVolume(0, state.Muted ? 0 : state.Volume + 600);
    ReadAudioTags(app, f);
    state.FileLoaded = true;
    state.CurrentFile = f;
    ShowPlayingTitle(app);
    view.showTitleHint(QString());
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
    return "All Media Files|" + patternsOf(videoExtensions) + patternsOf(audioExtensions) + "|" +
           filterPart("Video Files", videoExtensions) + "|" + filterPart("Audio Files", audioExtensions) +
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
    const bool resume = std::exchange(state.ResumeFile, QString()) == f;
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
    if (resume && opened && !reopen) goOnWhereLeft(app, f);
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
    if (app.seekPreview) app.seekPreview->close();   // its engine costs nothing while no file is open
    app.view().showSubtitle(QString(), 1, false);   // no cue outlives its film
    app.state.ShownSubtitleEntry = -1;
    ForgetFileChapters(app);
    ShowLastPlayed(app);
}

void EndOfMedia(Player& app)
{
    PlayerState& state = app.state;
    state.FileLoaded = false;
    const QString error = app.player().lastEndError();
    // An engine's complaint at the very end (a sound device missing all along) still saw the film out.
    if (error.isEmpty() || qint64(state.SeekLength - state.SeekPosition) * 10 < NearEndMs) markWatchedToEnd(app);
    ShowNothingPlaying(app);
    if (!error.isEmpty()) app.view().flash("Playback stopped: " + error);
    if (!state.LinkedNextFile.isEmpty()) {
        state.PendingFile = state.LinkedNextFile;
    } else if (state.Repeat) {
        state.PendingFile = state.CurrentFile;
    } else if (!state.QueuedList.isEmpty()) {
        // the tick takes the first queued file
    } else if (state.PlayThroughList && playOnThroughList(app)) {
        // the list's next line is requested
    } else if (state.ShutDownWhenDone) {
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
        RequestOpenedFile(app, first);
}

void RequestOpenedFile(Player& app, const QString& f)
{
    PlayerState& state = app.state;
    state.PendingFile = f;
    state.ResumePosition = 0;
    state.ResumeFile = state.ResumeOpenedFiles ? f : QString();
    state.ListedFile.clear();   // the list no longer plays on from this file
}

void QueueOpenedFile(Player& app, const QString& f)
{
    PlayerState& state = app.state;
    const QString sep = FieldSeparator;
    const QString line = TimeStamp(app.services.clock->now()) + sep + f + sep + "0" + sep + "no duration" + sep + "none" + sep;
    state.QueuedList << line;
    if (state.ResumeOpenedFiles) state.ResumeQueued << line;
    app.view().showQueueChanged();
}

bool StepThroughList(Player& app, int step)
{
    PlayerView& view = app.view();
    const QStringList rows = view.listedFiles();
    const int row = view.listedFileIndex() + step;
    if (row < 0 || row >= rows.size()) return false;
    PlayerState& state = app.state;
    state.PendingFile = RecordField(rows[row], Field::FileName).toString();
    state.ListedFile = state.PendingFile;
    view.showListedFile(row);
    return true;
}
