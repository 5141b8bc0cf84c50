#pragma once
// The playing file's subtitle and audio delays: stepped by keys with a notice, kept in its record
// as they change and set again at its next open, and a subtitle file re-timed to carry the delay.

#include <QString>

struct Player;

inline constexpr qint64 DelayStepMs = 100;

// A delay as its notice shows it: "+0.3 s", "-0.1 s", "0.0 s".
QString DelayText(qint64 ms);
// Our overlay's cues and the engine's subtitle tracks alike, by `stepMs` later (earlier when negative).
void StepSubtitleDelay(Player& app, qint64 stepMs);
void StepAudioDelay(Player& app, qint64 stepMs);
// Both back to 0, and gone from the record.
void ResetDelays(Player& app);
// At the open: the delays kept in the file's record (empty: none), else 0, so no delay carries over from the
// file before; kept ones are named in a notice.
void ApplyDelays(Player& app, const QString& record);

// The subtitle file the playing film shows, beside it or attached: the one a re-timing writes; empty for none.
QString RetimableSubtitleFile(Player& app);
// There is a subtitle file and a subtitle delay to write into it.
bool CanSaveRetimedSubtitles(Player& app);
// The subtitle file with the delay in every cue (a .Copy kept first), the delay then 0 and the file read again.
void SaveRetimedSubtitles(Player& app);
