#include "library/SelectedFiles.h"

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

QString ZoomPin(int horizontal, int vertical)
{
    const QString pin = QString::number(horizontal) + "|" + QString::number(vertical);
    return pin == "0|0" ? QString() : pin;
}
