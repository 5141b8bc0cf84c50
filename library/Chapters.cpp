/*
 * Builds, splits, joins, sorts and edits the chapter entries of a record's chapters field, and
 * works out playback jumps from them. An entry is taken apart at the first ChapterPosition marker:
 * the label sits before it and the position after it. Skip pairs drive SkipTarget and
 * SkipOfferEnd. PanelChapters merges the user's and the file's chapters for the panel, and
 * ChapterStepTarget steps through a list of starts.
 */
#include "library/Chapters.h"

#include "platform/Utilities.h"
#include "library/LibraryRecord.h"

#include <algorithm>

namespace {
constexpr int TimeKeyLength = 6;
constexpr int PositionDigits = 20;

// Everything after the first marker, capped at 20 characters before TextToInt reads it.
QString positionText(const QString& entry) { return entry.section(ChapterPosition, 1).left(PositionDigits); }
} // namespace

QString ChapterEntry(qint64 position, const QString& label)
{
    // The time key comes from whole seconds with the colons removed. For example, 52500 hundredths
    // is 525 s, which gives "00:08:45" and so "000845".
    return SecsToTime(position / 100).remove(':') + label + ChapterPosition + IntToText(position);
}

// Empty pieces are dropped, so the empty tail after the last separator and an empty field give no
// entries.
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
    // Being stable, entries that are equal apart from case keep their order, and the new one goes
    // after them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return entries;
}

QString ChapterLabel(const QString& entry) { return entry.section(ChapterPosition, 0, 0).mid(TimeKeyLength); }

qint64 ChapterPositionOf(const QString& entry) { return TextToInt(positionText(entry)); }

QString RenamedChapter(const QString& entry, const QString& label)
{
    // The time key and everything after the first marker are copied unchanged, so only the label
    // differs.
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
    // Pairs are read in order, and an odd last item is ignored. Both bounds are strict: with
    // (1000,2000) and (1900,3000), position 1500 moves to 2000, then to 3000. Position 1000 stays.
    for (qsizetype i = 0; i + 1 < skipList.size(); i += 2) {
        const qint64 from = TextToInt(skipList[i]), to = TextToInt(skipList[i + 1]);
        if (from < position && position < to) position = to;
    }
    return position;
}

qint64 SkipOfferEnd(const QStringList& skipList, qint64 position)
{
    for (qsizetype i = 0; i + 1 < skipList.size(); i += 2) {
        const qint64 from = TextToInt(skipList[i]), to = TextToInt(skipList[i + 1]);
        // The window runs from `from` inclusive to the smaller of `to` and from+800. With
        // (1000,5000), positions 1000 to 1799 return 5000. With (1000,1200), the window ends at
        // 1199. The first matching pair wins.
        if (from <= position && position < qMin(to, from + SkipOfferSpan)) return to;
    }
    return -1;
}

QStringList WithSkipMarksOf(const QStringList& entries, const QStringList& from)
{
    const auto isSkipMark = [](const QString& entry) { return ChapterRow(entry).skipMark; };
    QStringList kept;
    for (const QString& entry : entries)
        if (!isSkipMark(entry)) kept << entry;
    for (const QString& entry : from)
        if (isSkipMark(entry)) kept = WithChapter(kept, entry);
    return kept;
}

QString FileChapterEntry(qint64 startMs, const QString& title, int number)
{
    QString label = title.simplified();
    // Characters FitsInRecord rejects become spaces, and the second simplified folds them away. A
    // title with only such characters becomes "Chapter n".
    for (QChar& c : label)
        if (!FitsInRecord(QString(c))) c = ' ';
    label = label.simplified();
    if (label.isEmpty()) label = "Chapter " + QString::number(number);
    // Milliseconds become hundredths, with negatives clamped to 0. For example, 90500 ms gives
    // 9050.
    return ChapterEntry(qMax<qint64>(0, startMs) / 10, label);
}

QList<PanelChapter> PanelChapters(const QStringList& own, const QStringList& fromFile)
{
    QList<PanelChapter> rows;
    for (const QString& entry : own) rows << PanelChapter{entry, false};
    for (const QString& entry : fromFile) rows << PanelChapter{entry, true};
    // The user's rows are appended first, so the stable sort keeps them ahead at equal positions.
    std::stable_sort(rows.begin(), rows.end(), [](const PanelChapter& a, const PanelChapter& b) {
        return ChapterPositionOf(a.entry) < ChapterPositionOf(b.entry);
    });
    return rows;
}

int ChapterStepTarget(const QList<qint64>& starts, qint64 position, bool forward)
{
    if (forward) {
        for (int i = 0; i < starts.size(); ++i)
            if (starts[i] > position) return i;
        return -1;
    }
    // Back goes to the last start more than 300 before the position. With starts 0 and 6000,
    // position 6200 gives index 0, while 6400 gives index 1.
    for (int i = int(starts.size()) - 1; i >= 0; --i)
        if (starts[i] + ChapterBackGrace < position) return i;
    return -1;
}
