/*
 * Shifts the times written in a subtitle file's lines by a delay and writes them back in the way
 * each was written. RetimeSubtitleLines picks a method by extension: clock times in SRT/VTT timing
 * lines and ASS/SSA Dialogue lines go through withMovedTimes and movedTime, and MicroDVD frame
 * numbers are moved by the file's own frame rate. WriteRetimedSubtitleFile reads the file, retimes
 * it, re-encodes it, keeps a ".Copy" and only then overwrites the file.
 */
#include "subtitles/SubtitleRetime.h"

#include "platform/Utilities.h"
#include "subtitles/SubtitleReaders.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace {

// "h:mm:ss,mmm", "mm:ss.mmm" and "h:mm:ss.cc": the hours may be missing, the fraction has its own digits
// (the bounds keep every sum inside 64 bits).
const QRegularExpression& clockTime()
{
    static const QRegularExpression time("(?:(\\d{1,9}):)?(\\d{1,2}):(\\d{2})(?:([,.])(\\d{1,6}))?");
    return time;
}

// 10 to the n, for n of 0 or more; 1 when n is 0.
qint64 power10(qsizetype n)
{
    qint64 value = 1;
    while (n-- > 0) value *= 10;
    return value;
}

// One written time moved, in the way it was written: the fraction's digits, its mark, the hours' width.
QString movedTime(const QRegularExpressionMatch& match, qint64 delayMs)
{
    const qsizetype digits = match.capturedLength(5);
    const qint64 unit = power10(digits);   // fraction units a second
    const qint64 fraction = match.captured(5).toLongLong();
    const qint64 seconds = match.captured(1).toLongLong() * 3600 + match.captured(2).toLongLong() * 60 + match.captured(3).toLongLong();
    // The delay in the fraction's own units. With 2 digits a delay of 1234 ms becomes 123, and the
    // division drops the remaining 4 ms. With no fraction, whole seconds are moved.
    const qint64 shift = digits >= 3 ? delayMs * power10(digits - 3) : delayMs / power10(3 - digits);
    // Worked example: "0:01:02,500" with 1500 ms gives 62 * 1000 + 500 + 1500 = 64000, written
    // "0:01:04,000". A negative sum is clamped to 0.
    const qint64 moved = qMax<qint64>(0, seconds * unit + fraction + shift);
    const qint64 whole = moved / unit, hours = whole / 3600;
    const bool hadHours = match.capturedLength(1) > 0;
    // A time written without hours gains them, two digits wide, once it passes an hour. Otherwise
    // the minutes would exceed 59.
    const bool withHours = hadHours || hours > 0;
    QString text;
    if (withHours) text = QString("%1:").arg(hours, hadHours ? int(match.capturedLength(1)) : 2, 10, QChar('0'));
    text += QString("%1:%2")
                .arg(withHours ? whole / 60 % 60 : whole / 60, withHours ? 2 : int(match.capturedLength(2)), 10, QChar('0'))
                .arg(whole % 60, 2, 10, QChar('0'));
    if (digits > 0) text += match.captured(4) + QString("%1").arg(moved % unit, int(digits), 10, QChar('0'));
    return text;
}

// The first `count` times of the line after `from` moved; the rest of the line as it was.
QString withMovedTimes(const QString& line, qsizetype from, int count, qint64 delayMs)
{
    QString out = line.left(from);
    qsizetype done = from;
    // Each match ends the search for the next after it, so text between times is copied unchanged,
    // and at most `count` times are moved.
    for (auto it = clockTime().globalMatch(line, from); it.hasNext() && count > 0; --count) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(line).sliced(done, match.capturedStart() - done);
        out += movedTime(match, delayMs);
        done = match.capturedEnd();
    }
    return out + line.mid(done);
}

void retimeArrowLines(QStringList& lines, qint64 delayMs)
{
    for (QString& line : lines) {
        qint64 start, end;
        if (!ParseSrtTiming(line, start, end)) continue;
        // Only the start and end are moved. Any settings after them stay as written, even when
        // they hold a time.
        line = withMovedTimes(line, 0, 2, delayMs);
    }
}

void retimeDialogueLines(QStringList& lines, qint64 delayMs)
{
    for (QString& line : lines)
        if (line.startsWith("Dialogue:", Qt::CaseInsensitive)) line = withMovedTimes(line, 9, 2, delayMs);
}

bool retimeFrameLines(QStringList& lines, qint64 delayMs)
{
    static const QRegularExpression frames("^(\\s*)\\{(\\d+)\\}\\{(\\d*)\\}");
    qsizetype first = 0;
    while (first < lines.size() && lines[first].trimmed().isEmpty()) ++first;
    // A file of blank lines has no rate line, so it cannot be moved.
    if (first == lines.size()) return false;
    // The first line names the frame rate: "{1}{1}23.976".
    const QString rateText = lines[first].section('}', 2).trimmed().replace(',', '.');
    bool isNumber = false;
    const double rate = rateText.toDouble(&isNumber);
    if (!isNumber || !(rate >= 1 && rate <= 1000)) return false;
    // The delay in frames, rounded: 1000 ms at 23.976 fps moves each frame by 24.
    const qint64 shift = qint64(std::llround(delayMs * rate / 1000.0));
    for (qsizetype i = first + 1; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = frames.match(lines[i]);
        if (!match.hasMatch()) continue;
        auto moved = [&](const QString& frame) {
            // An empty end frame stays empty, and a frame moved below 0 becomes 0.
            return frame.isEmpty() ? frame : QString::number(qMax<qint64>(0, frame.toLongLong() + shift));
        };
        lines[i] = match.captured(1) + "{" + moved(match.captured(2)) + "}{" + moved(match.captured(3)) + "}" +
                   lines[i].mid(match.capturedEnd());
    }
    return true;
}

} // namespace

bool RetimeSubtitleLines(QStringList& lines, const QString& extension, qint64 delayMs)
{
    const QString kind = extension.toLower();
    if (kind == ".srt" || kind == ".vtt") retimeArrowLines(lines, delayMs);
    else if (kind == ".ass" || kind == ".ssa") retimeDialogueLines(lines, delayMs);
    else if (kind == ".sub") return retimeFrameLines(lines, delayMs);
    else return false;
    return true;
}

bool WriteRetimedSubtitleFile(const QString& path, qint64 delayMs, QString& failure)
{
    const SubtitleText read = ReadSubtitleText(path);
    // The comma operator stores the reason, then returns false. Each check below does the same, so
    // a file read only in part is never rewritten short.
    if (read.cut) return failure = "it is far larger than any subtitle file and was read only in part", false;
    QStringList lines = read.lines;
    if (lines.isEmpty()) return failure = "it cannot be read", false;
    if (!read.readable) return failure = "it holds characters that cannot be read", false;
    const QString name = NameOfPath(path);
    if (!RetimeSubtitleLines(lines, name.mid(name.lastIndexOf('.')), delayMs))
        return failure = "its times are not in a form that can be moved", false;
    QByteArray bytes;
    if (!EncodeSubtitleText(read, lines, bytes)) return failure = "it cannot be written in its own encoding", false;
    // The copy is made before the write, so the old text survives a failed write. An existing copy
    // is left as it is, keeping the earliest timing across several retimes.
    if (!QFileInfo::exists(path + ".Copy") && !QFile::copy(path, path + ".Copy"))
        return failure = "its copy could not be made", false;
    if (!WriteSubtitleBytes(path, bytes)) return failure = "it cannot be written", false;
    return true;
}
