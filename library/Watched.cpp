#include "library/Watched.h"

#include "library/LibraryRecord.h"
#include "platform/Utilities.h"

namespace {
// The stored length is rounded to the second: a play to the end may stop this short of it (hundredths).
constexpr qint64 EndRounding = 50;
} // namespace

qint64 StoredLengthSeconds(QStringView duration)
{
    qint64 seconds = 0;
    int parts = 0;
    for (QStringView part : duration.tokenize(u':')) {
        bool number = false;
        const int value = part.toInt(&number);
        if (!number || value < 0) return -1;
        seconds = seconds * 60 + value;
        ++parts;
    }
    // A length that rounds to nothing is what the engine reports for a stream of unknown length.
    return parts >= 2 && parts <= 3 && seconds > 0 ? seconds : -1;
}

WatchedShare WatchedShareOf(QStringView elapsed, QStringView duration, QStringView mark)
{
    WatchedShare share;
    share.watched = mark == u"1";
    const qint64 length = StoredLengthSeconds(duration) * 100;
    const qint64 reached = TextToInt(elapsed.toString());
    if (length <= 0 || reached <= 0) return share;
    if (reached * 20 >= length * 19 || reached + EndRounding >= length) {
        share.watched = true;
        return share;
    }
    share.partly = int(reached * 100 / length);
    return share;
}

WatchedShare WatchedShareOfRecord(const QString& line)
{
    // One pass over the line finds the three fields that decide.
    QStringView elapsed, duration, mark;
    qsizetype start = 0;
    for (int field = 0; field <= Field::WatchedMark; ++field) {
        const qsizetype end = line.indexOf(FieldSeparator, start);
        if (end < 0) break;
        const QStringView text = QStringView(line).sliced(start, end - start);
        if (field == Field::Elapsed) elapsed = text;
        else if (field == Field::Duration) duration = text;
        else if (field == Field::WatchedMark) mark = text;
        start = end + 1;
    }
    return WatchedShareOf(elapsed, duration, mark);
}

QString ElapsedAtEnd(QStringView duration)
{
    const qint64 seconds = StoredLengthSeconds(duration);
    return seconds > 0 ? IntToText(seconds * 100) : QString();
}

QList<int> UnwatchedRows(const QStringList& rows)
{
    QList<int> kept;
    kept.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        if (!IsWatched(rows[i])) kept << i;
    return kept;
}

QStringList WithoutWatched(const QStringList& rows)
{
    QStringList kept;
    kept.reserve(rows.size());
    for (const QString& row : rows)
        if (!IsWatched(row)) kept << row;
    return kept;
}
