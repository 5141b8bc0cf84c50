#pragma once
// SubRip (.srt) and MicroDVD (.sub) files turned into subtitle entries: three
// lines each, start and end in hundredths of a second and the text with every
// screen line followed by U+00A0, then one more. Each reader adds a credit
// entry first (ending before the file's first cue) and, after the last cue, a
// closing notice and an empty sentinel.

#include "subtitles/SubtitleEncoding.h"

#include <QHash>
#include <QStringList>
#include <stdexcept>

// A SUB file the reader cannot make sense of (no frame rate line).
class SubtitleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Cues are blocks of a timing line and its text; a cue whose end is not after its start is left out.
QStringList ParseSrt(const QStringList& lines);
// "{start}{end}text" lines after a frame rate line ("{1}{1}23.976"); a line that is no cue is passed
// over. Throws SubtitleError without the rate line, leaving only the credit in `entries`.
void ParseSub(const QStringList& lines, QStringList& entries);

// One SRT timing line, "h:mm:ss,mmm --> h:mm:ss,mmm" read field by field; false when it is not one.
bool ParseSrtTiming(const QString& line, qint64& start, qint64& end);
// A cue's text line without the formatting other programs write (<b>, <font ...>, any other
// tag, {\an8} ...) and with HTML entities as their characters; <i> stays. "\N" and <br> end a
// screen line (U+00A0 in the result), "\h" is a space.
QString CleanCueLine(const QString& line);

// The subtitle file beside a media file: its name with the extension replaced.
QString SubtitleNameFor(const QString& mediaFile, const QString& extension);
// That file as it exists: the exact name, else the first name in its folder that
// differs only in case (Film.SRT beside Film.mkv); empty when there is none.
QString SubtitleFileBeside(const QString& mediaFile, const QString& extension);
// The same for several extensions, reading the folder at most once: extension -> file, found ones only.
QHash<QString, QString> SubtitleFilesBeside(const QString& mediaFile, const QStringList& extensions);

// Far beyond the cues of the longest film, and beyond an ASS file with its fonts inside: a file
// larger than this is no subtitle file, and reading it whole could take all the memory.
inline constexpr qint64 MaxSubtitleFileSize = qint64(64) << 20;
// A subtitle file's lines: a byte-order mark or UTF-8 decide, else the code page
// is detected where that is reliable, else Windows-1252 (see SubtitleEncoding.h).
// At most `limit` bytes are read, up to their last line end; `cut` in the result says so.
SubtitleText ReadSubtitleText(const QString& path, qint64 limit = MaxSubtitleFileSize);
QStringList ReadSubtitleLines(const QString& path);
// A subtitle file written whole or not at all: a full disk leaves the old file.
bool WriteSubtitleBytes(const QString& path, const QByteArray& bytes);
