#include "library/LibraryRecord.h"
#include "app/stuff/StuffUnit.h"

#include <QDir>
#include <QFileInfo>

QStringList SplitRecord(const QString& line) { return SplitFields(FieldSeparator + line, Field::Count - 1); }

QString JoinRecord(const QStringList& fields)
{
    QString line;
    for (int i = 0; i < Field::Count; ++i) line += fields.value(i) + FieldSeparator;
    return line;
}

void RewriteRecord(QStringList& library, int i, const std::function<void(QStringList&)>& change)
{
    if (i < 0 || i >= library.size()) return;
    QStringList fields = SplitRecord(library[i]);
    change(fields);
    library[i] = JoinRecord(fields);
}

int FindRecordByName(const QStringList& library, const QString& fileName)
{
    const QString key = FieldSeparator + fileName + FieldSeparator;
    for (int i = 0; i < library.size(); ++i)
        if (FindText(key, library[i], 1) > 0) return i;
    return -1;
}

int FindRecordByLine(const QStringList& library, const QString& line)
{
    for (int i = 0; i < library.size(); ++i)
        if (library[i].compare(line, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool IsImportStamp(const QString& lastPlayed) { return lastPlayed.startsWith("1234"); }

QStringList SkipRangesOf(const QString& chapters)
{
    QStringList ranges;
    QString from, to;
    for (const QString& entry : chapters.split(ChapterEnd, Qt::SkipEmptyParts)) {
        const QString position = entry.section(ChapterPosition, 1).left(20);
        if (entry.contains("Skip From Here")) from = position;
        else if (entry.contains("Skip To Here") && !from.isEmpty()) to = position;
        if (!from.isEmpty() && !to.isEmpty()) {
            ranges << from << to;
            from.clear();
            to.clear();
        }
    }
    return ranges;
}

void PurgeMissingFiles(QStringList& library)
{
    for (qsizetype i = library.size() - 1; i >= 0; --i) {
        const QString name = SplitRecord(library[i])[Field::FileName];
        if (!QFileInfo::exists(name) && QFileInfo(FolderOfPath(name)).isDir()) library.removeAt(i);
    }
}
