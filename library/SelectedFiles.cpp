/*
 * Changes library records through the editor's listed rows. Each row is a copy of a library line
 * and finds its record by its file name. Most commands build one RecordIndex over the library and
 * route edits through ForRecordsOfRows, so a file listed several times is changed once. The
 * returned counts are counts of rows that found a record, not counts of records changed.
 * MoveRecordOfRow and LatestOfRows find records without the index, and ZoomPin only formats two
 * slider values.
 */
#include "library/SelectedFiles.h"

#include "library/Chapters.h"
#include "library/LibraryRecord.h"
#include "library/Watched.h"
#include "platform/Utilities.h"

#include <QHash>
#include <QSet>

int ForRecordsOfRows(QStringList& library, const QStringList& rows, const std::function<void(int record)>& change)
{
    const RecordIndex index(library);
    QSet<int> changed;
    int count = 0;
    for (const QString& row : rows) {
        const int found = index.find(RecordField(row, Field::FileName));
        if (found < 0) continue;
        // A file listed in rows A, A, B calls change twice but returns 3, because every row with a
        // record is counted.
        if (!changed.contains(found)) {
            changed.insert(found);
            change(found);
        }
        ++count;
    }
    return count;
}

int SetFieldOfRows(QStringList& library, const QStringList& rows, int field, const QString& value)
{
    return ForRecordsOfRows(library, rows, [&](int record) { SetRecordField(library, record, field, value); });
}

int RemoveRowsFrom(QStringList& library, const QStringList& rows, bool fromHistory)
{
    // Leaving History only sets the hidden flag and keeps the play data; leaving a playlist writes
    // "none" into its playlist field.
    return fromHistory ? SetFieldOfRows(library, rows, Field::HiddenFromHistory, "1")
                       : SetFieldOfRows(library, rows, Field::Playlist, "none");
}

QStringList RecordsOfRows(const QStringList& library, const QStringList& rows)
{
    const RecordIndex index(library);
    QStringList records;
    records.reserve(rows.size());
    for (const QString& row : rows)
        if (const int found = index.find(RecordField(row, Field::FileName)); found >= 0) records << library.at(found);
    return records;
}

bool MoveRecordOfRow(QStringList& library, const QString& movedRow, const QString& targetRow)
{
    const int from = FindRecordByName(library, RecordField(movedRow, Field::FileName).toString());
    const int to = FindRecordByName(library, RecordField(targetRow, Field::FileName).toString());
    if (from < 0 || to < 0 || from == to) return false;
    // Taken out first, so index `to` now lies after the target when coming from above, before it when from below.
    library.insert(to, library.takeAt(from));
    return true;
}

int LinkRecordsOfRows(QStringList& library, const QStringList& rows)
{
    const RecordIndex index(library);
    int count = 0;
    QString successor = "END";
    // The rows are walked backwards so each row already knows the file name of the row below it.
    // Rows A, B, C give C the link END, B the link C and A the link B. successor is also updated
    // for a row without a record, so the row above still links to that file.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        const QString file = RecordField(*row, Field::FileName).toString();
        const int found = index.find(file);
        if (found >= 0) {
            SetRecordField(library, found, Field::Link, LinkMark + successor);
            ++count;
        }
        successor = file;
    }
    return count;
}

int CopySkipRangesToRows(QStringList& library, const QStringList& rows, const QString& chapters)
{
    const QStringList from = ChapterEntries(chapters);
    const RecordIndex index(library);
    int count = 0;
    for (const QString& row : rows) {
        const int found = index.find(RecordField(row, Field::FileName));
        if (found < 0) continue;
        const QString own = RecordField(library[found], Field::Chapters).toString();
        // The source's chapters are parsed once above, while each record's own chapters are parsed
        // again for every row. A file listed twice is rewritten twice, with the same result.
        SetRecordField(library, found, Field::Chapters, ChaptersField(WithSkipMarksOf(ChapterEntries(own), from)));
        ++count;
    }
    return count;
}

int MarkRowsWatched(QStringList& library, const QStringList& rows)
{
    return ForRecordsOfRows(library, rows, [&](int record) {
        // The watched state is read before the rewrite, so only a record not yet watched gains a
        // view. Because ForRecordsOfRows calls this once per record, a file listed twice still
        // gains one view.
        const bool already = IsWatched(library[record]);
        RewriteRecord(library, record, [&](QStringList& f) {
            if (!already) f[Field::ViewCount] = IntToText(TextToInt(f[Field::ViewCount]) + 1);
            // A file of unknown length keeps its furthest position: its mark alone tells it was watched.
            if (const QString end = ElapsedAtEnd(f[Field::Duration]); !end.isEmpty()) f[Field::Elapsed] = end;
            f[Field::WatchedMark] = "1";
        });
    });
}

int MarkRowsUnwatched(QStringList& library, const QStringList& rows)
{
    return ForRecordsOfRows(library, rows, [&](int record) {
        RewriteRecord(library, record, [](QStringList& f) {
            f[Field::ViewCount] = "0";
            f[Field::Elapsed] = "0";
            f[Field::WatchedMark].clear();
        });
    });
}

QStringList LatestOfRows(const QStringList& library, const QStringList& rows)
{
    QHash<QStringView, QList<int>> wanted;   // each file name and the rows that list it
    // The keys are views into rows, which outlive the call. Rows that share a file name share one
    // key, so all of them are replaced.
    for (int i = 0; i < rows.size(); ++i) wanted[RecordField(rows[i], Field::FileName)] << i;
    QStringList latest = rows;
    for (const QString& line : library) {
        // The library scan stops as soon as every listed name has been found.
        if (wanted.isEmpty()) break;
        const auto found = wanted.constFind(RecordField(line, Field::FileName));
        if (found == wanted.constEnd()) continue;
        for (int row : *found) latest[row] = line;
        wanted.erase(found);   // the first record of the name, as FindRecordByName finds it
    }
    return latest;
}

QString ZoomPin(int horizontal, int vertical)
{
    const QString pin = QString::number(horizontal) + "|" + QString::number(vertical);
    // ZoomPin(3, -2) gives "3|-2", and only 0 and 0 give the empty pin.
    return pin == "0|0" ? QString() : pin;
}
