#pragma once
// Commands over the files selected in the editor: each listed row (a copy of a
// library line) finds its record by the row's file name through one index, so a
// command over thousands of rows does not scan the library once per row.

#include <QStringList>

// Sets one field of the record of every row; returns how many rows had a record.
int SetFieldOfRows(QStringList& library, const QStringList& rows, int field, const QString& value);

// Chains the rows' files top to bottom: each record links to the next row's file, the last one to "END".
// Returns how many rows had a record.
int LinkRecordsOfRows(QStringList& library, const QStringList& rows);

// The zoom pin of the two slider values: "X|Y", or empty for 0|0.
QString ZoomPin(int horizontal, int vertical);
