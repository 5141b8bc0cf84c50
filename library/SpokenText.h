#pragma once
// What a screen reader says for the player's figures and the editor's rows: sentences
// a person would say, not the clock texts and record lines the windows draw.

#include "library/FileRow.h"

#include <QString>

// "1 hour 5 minutes", "1 minute 20 seconds", "42 minutes", "0 seconds".
QString SpokenDuration(qint64 seconds);
// "1 minute 20 seconds of 42 minutes"; only the position when the length is not known.
QString SpokenPosition(qint64 seconds, qint64 lengthSeconds);
// The volume bar (0-400) as the notices count it: "75 percent", or "muted".
QString SpokenVolume(int bar, bool muted);
// The balance (-100 to 100): "centre", "20 to the left", "35 to the right".
QString SpokenBalance(int balance);
// The speed in tenths: "1.5 times".
QString SpokenSpeed(int tenths);
// An equaliser band's gain: "+20", "0", "-35".
QString SpokenGain(int gain);
// "12:34", "1:05:00": a clock time without the hours' leading zeros.
QString ShortClock(qint64 seconds);
// A record line of the file list as a sentence: "Episode 3.mkv, watched twice, stopped at 12:34,
// 29 percent in, duration 42:10", with what else the row shows (seen to the end, playing, missing,
// chapters, subtitles, last played).
QString SpokenFileRow(const QString& line, const FileRowContext& context);
// A category entry: "Films, playlist" or "Series, folder".
QString SpokenEntry(const QString& entryLine);
// A chapter entry: "Opening titles, at 1:05".
QString SpokenChapter(const QString& entry);
