#include "library/Watched.h"

#include "library/LibraryRecord.h"
#include "platform/Utilities.h"

#include <limits>

namespace {
// The stored length is rounded to the second: a play to the end may stop this short of it (hundredths).
constexpr qint64 EndRounding = 50;

// The furthest position as TextToInt reads it, without a copy of the text when it is plain digits (as written).
qint64 elapsedOf(QStringView elapsed)
{
    qint64 value = 0;
    for (const QChar c : elapsed) {
        if (c < u'0' || c > u'9' || value > std::numeric_limits<int>::max() / 10) return TextToInt(elapsed.toString());
        value = value * 10 + (c.unicode() - u'0');
    }
    return value <= std::numeric_limits<int>::max() ? value : TextToInt(elapsed.toString());
}
} // namespace

qint64 StoredLengthSeconds(QStringView duration)
{
    // Read by hand: a filter over a whole library reads a length per row.
    qint64 seconds = 0, part = 0;
    int parts = 0;
    bool digits = false;
    for (const QChar c : duration) {
        if (c == u':') {
            if (!digits || parts == 2) return -1;   // "hh:mm:ss" at most
            seconds = seconds * 60 + part;
            part = 0;
            digits = false;
            ++parts;
        } else if (c >= u'0' && c <= u'9') {
            part = part * 10 + (c.unicode() - u'0');
            if (part > std::numeric_limits<int>::max()) return -1;
            digits = true;
        } else {
            return -1;
        }
    }
    if (!digits) return -1;
    seconds = seconds * 60 + part;
    ++parts;
    // A length that rounds to nothing is what the engine reports for a stream of unknown length.
    return parts >= 2 && parts <= 3 && seconds > 0 ? seconds : -1;
}

WatchedShare WatchedShareOf(QStringView elapsed, QStringView duration, QStringView mark)
{
    WatchedShare share;
    share.watched = mark == u"1";
    const qint64 length = StoredLengthSeconds(duration) * 100;
    const qint64 reached = elapsedOf(elapsed);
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
    // One pass over the line's characters finds the three fields that decide (a filter reads every row).
    QStringView elapsed, duration, mark;
    const QChar* text = line.constData();
    const qsizetype size = line.size();
    qsizetype start = 0;
    int field = 0;
    for (qsizetype i = 0; i < size && field <= Field::WatchedMark; ++i) {
        if (text[i] != FieldSeparator) continue;
        const QStringView found(text + start, i - start);
        if (field == Field::Elapsed) elapsed = found;
        else if (field == Field::Duration) duration = found;
        else if (field == Field::WatchedMark) mark = found;
        ++field;
        start = i + 1;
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

QStringList RowsAt(const QStringList& rows, const QList<int>& indices)
{
    QStringList picked;
    picked.reserve(indices.size());
    for (int i : indices) picked << rows[i];
    return picked;
}

QStringList WithoutWatched(const QStringList& rows) { return RowsAt(rows, UnwatchedRows(rows)); }
