#include "library/SelectedFiles.h"

#include "library/Chapters.h"
#include "library/LibraryRecord.h"

int SetFieldOfRows(QStringList& library, const QStringList& rows, int field, const QString& value)
{
    const RecordIndex index(library);
    int count = 0;
    for (const QString& row : rows) {
        const int found = index.find(RecordField(row, Field::FileName));
        if (found < 0) continue;
        SetRecordField(library, found, field, value);
        ++count;
    }
    return count;
}

int RemoveRowsFrom(QStringList& library, const QStringList& rows, bool fromHistory)
{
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
        SetRecordField(library, found, Field::Chapters, ChaptersField(WithSkipMarksOf(ChapterEntries(own), from)));
        ++count;
    }
    return count;
}

QString ZoomPin(int horizontal, int vertical)
{
    const QString pin = QString::number(horizontal) + "|" + QString::number(vertical);
    return pin == "0|0" ? QString() : pin;
}
