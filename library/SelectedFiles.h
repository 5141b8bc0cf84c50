#pragma once
// Commands over the files selected in the editor: each listed row (a copy of a
// library line) finds its record by the row's file name through one index, so a
// command over thousands of rows does not scan the library once per row.

#include <QStringList>
#include <functional>

// Calls `change` with the library index of the record of every row, once per record however often
// its file is listed; returns how many rows had a record.
int ForRecordsOfRows(QStringList& library, const QStringList& rows, const std::function<void(int record)>& change);

// Sets one field of the record of every row; returns how many rows had a record.
int SetFieldOfRows(QStringList& library, const QStringList& rows, int field, const QString& value);

// "Remove from": the rows' files leave History (field 6 := "1") or leave their playlist (field 4 := "none").
// Returns how many rows had a record.
int RemoveRowsFrom(QStringList& library, const QStringList& rows, bool fromHistory);

// The rows' records as the library holds them now (newer than the rows when the tick rewrote one),
// in row order; rows without a record are left out.
QStringList RecordsOfRows(const QStringList& library, const QStringList& rows);

// Moves the record of one row beside the record of another: after it when it came from above,
// before it when from below. False (nothing moves) when either has no record or both are one.
bool MoveRecordOfRow(QStringList& library, const QString& movedRow, const QString& targetRow);

// Chains the rows' files top to bottom: each record links to the next row's file, the last one to "END".
// Returns how many rows had a record.
int LinkRecordsOfRows(QStringList& library, const QStringList& rows);

// The skip ranges of a chapters field into the record of every row, in place of their own; their other
// chapters stay. Returns how many rows had a record.
int CopySkipRangesToRows(QStringList& library, const QStringList& rows, const QString& chapters);

// Mark Watched: each record as a play to the end leaves it (one view more, the furthest position at the
// end of its known length), marked to stay watched; a record already watched gains no view. Returns how
// many rows had a record.
int MarkRowsWatched(QStringList& library, const QStringList& rows);
// Mark Unwatched: no views, no furthest position and no watched mark, as a file never played.
int MarkRowsUnwatched(QStringList& library, const QStringList& rows);

// The rows' records as the library holds them now, in row order; a row without a record stays as it is.
// One pass over the library, for a short list of copies (the queue) shown beside it.
QStringList LatestOfRows(const QStringList& library, const QStringList& rows);

// The zoom pin of the two slider values: "X|Y", or empty for 0|0.
QString ZoomPin(int horizontal, int vertical);
