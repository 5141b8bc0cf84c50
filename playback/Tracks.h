#pragma once
// The playing file's own audio and subtitle tracks: read from the engine into the state for
// their menus, chosen from the menus and keys with a notice, and the audio track pinned to the
// file. Ids are the engine's, counted from 1 within each kind; subtitle track 0 is none.

#include <QString>

struct MediaTrack;
struct Player;
struct PlayerState;

// "English - Commentary" from the track's language code and title; empty when it has neither.
QString TrackDescription(const MediaTrack& track);
// The playing file's tracks and the chosen ones into the state; none while nothing plays.
void ReadTracks(Player& app);
// At the open, before the file plays: the audio track pinned to its record (empty: none), with a notice.
void ApplyAudioTrackPin(Player& app, const QString& record);
// Our overlay's list wins over the file's own subtitles: while it has one, the engine draws none of them.
void OverlayWinsOverTracks(Player& app);

// The track after the chosen one: for audio the first again after the last, for subtitles none.
int NextAudioTrack(const PlayerState& state);
// The same for subtitles, except that while they are off the chosen track is the next to be seen.
int NextSubtitleTrack(const PlayerState& state);
// The engine plays or draws this track, and a notice names it.
void ChooseAudioTrack(Player& app, int id);
void ChooseSubtitleTrack(Player& app, int id);
// The next audio track, read afresh from the engine.
void CycleAudioTrack(Player& app);
// The chosen audio track in the playing file's record, played at its next open; or no pin.
void PinAudioTrack(Player& app);
void UnpinAudioTrack(Player& app);
