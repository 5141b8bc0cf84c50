#include "library/Chapters.h"

#include "platform/Utilities.h"
#include "library/LibraryRecord.h"

#include <algorithm>

namespace {
constexpr int TimeKeyLength = 6;
constexpr int PositionDigits = 20;

QString positionText(const QString& entry) { return entry.section(ChapterPosition, 1).left(PositionDigits); }
} // namespace

QString ChapterEntry(qint64 position, const QString& label)
{
    return SecsToTime(position / 100).remove(':') + label + ChapterPosition + IntToText(position);
}

QStringList ChapterEntries(const QString& chaptersField) { return chaptersField.split(ChapterEnd, Qt::SkipEmptyParts); }

QString ChaptersField(const QStringList& entries)
{
    QString field;
    for (const QString& entry : entries) field += entry + ChapterEnd;
    return field;
}

QStringList WithChapter(QStringList entries, const QString& entry)
{
    entries << entry;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return entries;
}

QString ChapterLabel(const QString& entry) { return entry.section(ChapterPosition, 0, 0).mid(TimeKeyLength); }

qint64 ChapterPositionOf(const QString& entry) { return TextToInt(positionText(entry)); }

QString RenamedChapter(const QString& entry, const QString& label)
{
    return entry.left(TimeKeyLength) + label + ChapterPosition + entry.section(ChapterPosition, 1);
}

ChapterRowTexts ChapterRow(const QString& entry)
{
    ChapterRowTexts row;
    row.label = ChapterLabel(entry);
    row.time = SecsToTime(ChapterPositionOf(entry) / 100);
    row.skipMark = row.label == SkipFromLabel || row.label == SkipToLabel;
    return row;
}

qint64 SkipTarget(const QStringList& skipList, qint64 position)
{
    for (qsizetype i = 0; i + 1 < skipList.size(); i += 2) {
        const qint64 from = TextToInt(skipList[i]), to = TextToInt(skipList[i + 1]);
        if (from < position && position < to) position = to;
    }
    return position;
}
