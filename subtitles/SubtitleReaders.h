#pragma once
// SubRip (.srt) and MicroDVD (.sub) files turned into subtitle entries: three
// lines each, start and end in hundredths of a second and the text with every
// screen line followed by U+00A0, then one more. Each reader adds a credit
// entry first and, after the last cue, a closing notice and an empty sentinel.

#include <QStringList>
#include <stdexcept>

// A SUB file the reader cannot make sense of (no frame rate, a line without its parts).
class SubtitleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QStringList ParseSrt(const QStringList& lines);
// Throws SubtitleError; the entries read before the fault are in `entries`.
void ParseSub(const QStringList& lines, QStringList& entries);

// The subtitle file beside a media file: its name with the extension replaced.
QString SubtitleNameFor(const QString& mediaFile, const QString& extension);

// A subtitle file's lines: a byte-order mark or valid UTF-8 decide, else the
// encoding is detected (Cyrillic, Greek, Central European files), else Windows-1252.
QStringList ReadSubtitleLines(const QString& path);
