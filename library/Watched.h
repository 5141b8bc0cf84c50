#pragma once
// Whether a file was watched, read from its record: its furthest position (hundredths of a
// second) against its stored length ("hh:mm:ss", rounded to the second), and the mark a file
// keeps once seen to its end after its furthest position counts afresh.

#include <QList>
#include <QStringList>
#include <QStringView>

// The stored length in seconds; -1 when it is not known ("no duration", "???", "00:00:00").
qint64 StoredLengthSeconds(QStringView duration);

struct WatchedShare {
    bool watched = false;   // played to within its last 5 % or to its end (the stored length may be half a second long), or marked
    int partly = -1;        // a furthest position short of that, in whole percent of the length; -1: none, or the length is not known
};

WatchedShare WatchedShareOf(QStringView elapsed, QStringView duration, QStringView mark = {});
WatchedShare WatchedShareOfRecord(const QString& line);
inline bool IsWatched(const QString& line) { return WatchedShareOfRecord(line).watched; }

// The furthest position a play to the end of a file of this stored length leaves; empty when the length is not known.
QString ElapsedAtEnd(QStringView duration);

// Hide Watched Files: the indices of the rows that stay listed, in order, and those rows.
QList<int> UnwatchedRows(const QStringList& rows);
QStringList WithoutWatched(const QStringList& rows);
// The rows at these indices, in their order.
QStringList RowsAt(const QStringList& rows, const QList<int>& indices);
