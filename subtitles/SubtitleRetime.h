#pragma once
// Subtitle files moved in time: every cue time written in the file shifted by a delay, so a
// delay found by ear is kept in the file itself.

#include <QString>
#include <QStringList>

// The file's lines with every cue time `delayMs` later (earlier when negative); a time moved
// before 0 is 0. SubRip and WebVTT timing lines, ASS/SSA Dialogue lines and MicroDVD frames
// (by the rate of its first line) by the file's extension; false for a format it cannot move.
bool RetimeSubtitleLines(QStringList& lines, const QString& extension, qint64 delayMs);

// Rewrites the file so: a ".Copy" of it first (kept when there is one from before), the encoding,
// byte-order mark and line ends as they were. False with the reason in `failure`.
bool WriteRetimedSubtitleFile(const QString& path, qint64 delayMs, QString& failure);
