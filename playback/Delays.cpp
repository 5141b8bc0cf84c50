/*
 * Holds the playing file's subtitle and audio delays in the player state, passes them to the
 * engine, and stores them in the file's library record. Each change goes through setSubtitleDelay
 * or setAudioDelay, which update all three together. ApplyDelays runs at open and reads the record
 * back. The re-timing path picks the subtitle file that is actually shown, writes the delay into
 * its cues, sets the delay back to zero and reopens the file. This way the shift is never applied
 * twice.
 */
#include "playback/Delays.h"

#include "library/LibraryRecord.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "player/Player.h"
#include "player/PlayerView.h"
#include "subtitles/SubtitleReaders.h"
#include "subtitles/SubtitleRetime.h"
#include "subtitles/Subtitles.h"

#include <QFileInfo>

namespace {

// The playing file's record, when the library holds it; -1 otherwise.
int playingRecord(const PlayerState& state)
{
    if (!state.FileLoaded || state.CurrentRecord < 0 || state.CurrentRecord >= state.LibraryList.size()) return -1;
    // The stored index must still name the current file, so a record that has moved to another
    // file is never written to.
    return RecordField(state.LibraryList[state.CurrentRecord], Field::FileName) == state.CurrentFile ? state.CurrentRecord : -1;
}

void keep(PlayerState& state, int field, qint64 ms)
{
    const int record = playingRecord(state);
    // A zero delay empties the field, so the record holds only delays that are in effect.
    if (record >= 0) SetRecordField(state.LibraryList, record, field, ms == 0 ? QString() : IntToText(ms));
}

void setSubtitleDelay(Player& app, qint64 ms)
{
    app.state.SubtitleDelayMs = ms;
    app.player().setSubtitleDelay(ms);
    keep(app.state, Field::SubtitleDelay, ms);
}

void setAudioDelay(Player& app, qint64 ms)
{
    app.state.AudioDelayMs = ms;
    app.player().setAudioDelay(ms);
    keep(app.state, Field::AudioDelay, ms);
}

// .srt and .sub files are drawn by the program's own overlay. The other three types are left to
// the engine.
const QStringList OverlayExtensions = {".srt", ".sub"}, EngineExtensions = {".ass", ".ssa", ".vtt"};

} // namespace

QString DelayText(qint64 ms)
{
    // Without this case, 0 would fall into the minus branch and show as "-0.0 s". A delay of -1500
    // shows as "-1.5 s".
    if (ms == 0) return "0.0 s";
    return (ms > 0 ? "+" : "-") + QString::number(qAbs(ms) / 1000.0, 'f', 1) + " s";
}

void StepSubtitleDelay(Player& app, qint64 stepMs)
{
    if (!app.state.FileLoaded) return;
    setSubtitleDelay(app, app.state.SubtitleDelayMs + stepMs);
    SubtitleDisplayTick(app);   // paused, the cue moves at once too
    app.view().flash("Subtitle Delay: " + DelayText(app.state.SubtitleDelayMs));
}

void StepAudioDelay(Player& app, qint64 stepMs)
{
    if (!app.state.FileLoaded) return;
    setAudioDelay(app, app.state.AudioDelayMs + stepMs);
    app.view().flash("Audio Delay: " + DelayText(app.state.AudioDelayMs));
}

void ResetDelays(Player& app)
{
    if (!app.state.FileLoaded) return;
    setSubtitleDelay(app, 0);
    setAudioDelay(app, 0);
    app.view().flash("Subtitle and Audio Delays: 0.0 s");
}

void ApplyDelays(Player& app, const QString& record)
{
    PlayerState& state = app.state;
    // An empty field reads as 0, so a file with no stored delay resets both delays.
    state.SubtitleDelayMs = TextToInt(RecordField(record, Field::SubtitleDelay).toString());
    state.AudioDelayMs = TextToInt(RecordField(record, Field::AudioDelay).toString());
    app.player().setSubtitleDelay(state.SubtitleDelayMs);
    app.player().setAudioDelay(state.AudioDelayMs);
    // Said once the open's own notices have gone, so a kept delay is never a surprise.
    QStringList said;
    if (state.SubtitleDelayMs != 0) said << "Subtitle Delay: " + DelayText(state.SubtitleDelayMs);
    if (state.AudioDelayMs != 0) said << "Audio Delay: " + DelayText(state.AudioDelayMs);
    // A notice that is already waiting is kept, and the delays are not named.
    if (!said.isEmpty() && state.WaitingNotice.isEmpty()) state.WaitingNotice = said.join(", ");
}

QString RetimableSubtitleFile(Player& app)
{
    const PlayerState& state = app.state;
    if (!state.FileLoaded) return {};
    const QString media = app.player().file();
    const QHash<QString, QString> beside = SubtitleFilesBeside(media, OverlayExtensions + EngineExtensions);
    // Our overlay's file first: it is the one shown over the engine's.
    if (!state.SubtitleList.isEmpty()) {
        const int record = playingRecord(state);
        const QString attached = record < 0 ? QString() : RecordField(state.LibraryList[record], Field::Subtitle).toString();
        for (const QString& candidate : {beside.value(".srt"), beside.value(".sub"), attached})
            if (!candidate.isEmpty() && QFileInfo(candidate).isFile()) return candidate;
    }
    bool external = false;
    for (const MediaTrack& track : app.player().tracks())
        external = external || (track.kind == MediaTrack::Kind::Subtitle && track.external);
    // An engine subtitle file is chosen only when the engine has an external subtitle track. The
    // order is .ass, then .ssa, then .vtt.
    if (external)
        for (const QString& extension : EngineExtensions)
            if (beside.contains(extension)) return beside[extension];
    return {};
}

bool CanSaveRetimedSubtitles(Player& app)
{
    // Both are needed: a zero delay gives nothing to write, and no file gives nowhere to write it.
    return app.state.SubtitleDelayMs != 0 && !RetimableSubtitleFile(app).isEmpty();
}

void SaveRetimedSubtitles(Player& app)
{
    PlayerState& state = app.state;
    if (!state.FileLoaded) return app.dialogs().showInfo("No Media Playing.. " + state.UserName);
    if (state.SubtitleDelayMs == 0) return app.view().flash("Subtitle Delay: " + DelayText(0));
    const QString file = RetimableSubtitleFile(app);
    if (file.isEmpty()) return app.dialogs().showInfo("No Subtitle File Found..");
    QString failure;
    if (!WriteRetimedSubtitleFile(file, state.SubtitleDelayMs, failure))
        return app.dialogs().showInfo("The subtitle file " + file + " was left unchanged: " + failure + ".");
    // The text is taken before the delay is set back to zero, so the notice shows the shift that
    // was written.
    const QString moved = DelayText(state.SubtitleDelayMs);
    setSubtitleDelay(app, 0);   // the cues carry it now
    app.view().flash("Subtitles Re-timed by " + moved + ": " + NameOfPath(file));
    state.requestReopen();   // read again; the play goes on where it was
}
