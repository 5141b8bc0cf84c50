/*
 * Reads the engine's audio and subtitle tracks into PlayerState with their labels, and carries out
 * the choose, cycle, pin and unpin commands. Each choice selects through the engine, calls
 * ReadTracks so the state shows what the engine now reports, then flashes a notice. Video tracks
 * never enter the lists. The pin is the current record's AudioTrackPin field, used by
 * ApplyAudioTrackPin when the file opens.
 */
#include "playback/Tracks.h"

#include "library/LibraryRecord.h"
#include "platform/MediaPlayer.h"
#include "player/Player.h"
#include "player/PlayerView.h"

#include <QLocale>

namespace {

using Kind = MediaTrack::Kind;

// The language's English name from the code the file gives ("fre", "en", "pt-BR"); an unknown code as it is.
QString languageName(const QString& code)
{
    // "und" is the ISO 639 code for an undetermined language; it gives no name.
    if (code.isEmpty() || code == "und") return {};
    QLocale::Language language = QLocale::codeToLanguage(code);
    // codeToLanguage takes bare codes like "fre"; QLocale(code) also parses locale names like
    // "pt-BR".
    if (language == QLocale::AnyLanguage) language = QLocale(code).language();
    return language == QLocale::AnyLanguage || language == QLocale::C ? code : QLocale::languageToString(language);
}

QString labelOf(const MediaTrack& track)
{
    const QString description = TrackDescription(track);
    // "2: English - Commentary", or just "3" when the track has no language or title.
    return QString::number(track.id) + (description.isEmpty() ? QString() : ": " + description);
}

qsizetype indexOf(const QList<TrackChoice>& tracks, int id)
{
    for (qsizetype i = 0; i < tracks.size(); ++i)
        if (tracks[i].id == id) return i;
    return -1;
}

const TrackChoice* find(const QList<TrackChoice>& tracks, int id)
{
    const qsizetype i = indexOf(tracks, id);
    return i < 0 ? nullptr : &tracks[i];
}

} // namespace

QString TrackDescription(const MediaTrack& track)
{
    QStringList parts;
    if (const QString language = languageName(track.language); !language.isEmpty()) parts << language;
    if (!track.title.isEmpty()) parts << track.title;
    return parts.join(" - ");
}

void ReadTracks(Player& app)
{
    PlayerState& state = app.state;
    state.AudioTracks.clear();
    state.SubtitleTracks.clear();
    // Both choices start at 0 and stay there when no track of a kind is reported selected.
    state.AudioTrack = state.SubtitleTrack = 0;
    if (!state.FileLoaded) return;
    for (const MediaTrack& track : app.player().tracks()) {
        if (track.kind == Kind::Video) continue;
        const bool audio = track.kind == Kind::Audio;
        (audio ? state.AudioTracks : state.SubtitleTracks) << TrackChoice{track.id, labelOf(track)};
        // Should the engine mark two tracks of a kind selected, the later one is kept.
        if (track.selected) (audio ? state.AudioTrack : state.SubtitleTrack) = track.id;
    }
}

void ApplyAudioTrackPin(Player& app, const QString& record)
{
    const QString pin = RecordField(record, Field::AudioTrackPin).toString();
    if (pin.isEmpty()) return;
    const int id = TextToInt(pin);
    // A pinned id the file has no audio track for changes nothing and shows no notice.
    for (const MediaTrack& track : app.player().tracks())
        if (track.kind == Kind::Audio && track.id == id) {
            app.player().selectAudioTrack(id);
            app.view().flash("Pinned Audio Track " + labelOf(track));
            return;
        }
}

void OverlayWinsOverTracks(Player& app)
{
    // Only the file's embedded subtitles are turned off; external ones stay, and 0 selects none.
    if (!app.state.SubtitleList.isEmpty())
        for (const MediaTrack& track : app.player().tracks())
            if (track.kind == Kind::Subtitle && track.selected && !track.external) app.player().selectSubtitleTrack(0);
    ReadTracks(app);
}

int NextAudioTrack(const PlayerState& state)
{
    const QList<TrackChoice>& tracks = state.AudioTracks;
    // A chosen id not in the list gives index -1, so the first track follows. Ids 1, 2, 3 with 3
    // chosen: (2 + 1) % 3 = 0, giving track 1.
    return tracks.isEmpty() ? 0 : tracks[(indexOf(tracks, state.AudioTrack) + 1) % tracks.size()].id;
}

int NextSubtitleTrack(const PlayerState& state)
{
    // While subtitles are off the chosen track is not seen yet: it comes first.
    if (!state.SubtitlesOn && find(state.SubtitleTracks, state.SubtitleTrack)) return state.SubtitleTrack;
    const QList<TrackChoice>& tracks = state.SubtitleTracks;
    // None chosen gives -1 + 1 = 0, the first track; after the last comes 0, none.
    const qsizetype next = indexOf(tracks, state.SubtitleTrack) + 1;   // after none comes the first
    return next < tracks.size() ? tracks[next].id : 0;
}

void ChooseAudioTrack(Player& app, int id)
{
    PlayerState& state = app.state;
    const TrackChoice* track = find(state.AudioTracks, id);
    if (!track) {
        // An unknown id is silent unless the loaded file has no audio track at all.
        if (state.FileLoaded && state.AudioTracks.isEmpty()) app.view().flash("This file has no audio track");
        return;
    }
    // Copied because ReadTracks rebuilds the list the pointer points into.
    const QString label = track->label;
    app.player().selectAudioTrack(id);
    ReadTracks(app);
    app.view().flash("Audio Track " + label);
}

void ChooseSubtitleTrack(Player& app, int id)
{
    PlayerState& state = app.state;
    if (!state.FileLoaded) return;
    if (state.SubtitleTracks.isEmpty()) {
        app.view().flash("This file has no subtitle tracks");
        return;
    }
    const TrackChoice* track = find(state.SubtitleTracks, id);
    // Id 0 passes without a track: it turns subtitles off.
    if (id != 0 && !track) return;
    const QString label = track ? track->label : QString();
    app.player().selectSubtitleTrack(id);
    ReadTracks(app);
    app.view().flash(label.isEmpty() ? "Subtitle Track: None" : "Subtitle Track " + label);
}

void CycleAudioTrack(Player& app)
{
    if (!app.state.FileLoaded) return;
    // Reread so the cycle starts from the engine's real choice, not a stale list.
    ReadTracks(app);
    ChooseAudioTrack(app, NextAudioTrack(app.state));
}

void PinAudioTrack(Player& app)
{
    PlayerState& state = app.state;
    if (!state.FileLoaded) return;
    ReadTracks(app);
    const TrackChoice* track = find(state.AudioTracks, state.AudioTrack);
    if (!track) return;
    // Stored as text in the current record, so it outlives this run.
    SetRecordField(state.LibraryList, state.CurrentRecord, Field::AudioTrackPin, IntToText(track->id));
    app.view().flash("This File's Audio Track Now " + track->label);
}

void UnpinAudioTrack(Player& app)
{
    PlayerState& state = app.state;
    if (!state.FileLoaded) return;
    // An empty pin makes ApplyAudioTrackPin leave the engine's default at the next open.
    SetRecordField(state.LibraryList, state.CurrentRecord, Field::AudioTrackPin, QString());
    app.view().flash("Audio Track for this file now Default.");
}
