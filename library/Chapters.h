#pragma once
// Chapter entries of a library record (field 8): time key + label + U+000F +
// position in hundredths of a second, each entry followed by U+00A1, kept sorted.
// "Skip From Here" and "Skip To Here" entries mark the stretches playback skips.

#include <QString>
#include <QStringList>

inline const QString SkipFromLabel = QStringLiteral("Skip From Here");
inline const QString SkipToLabel = QStringLiteral("Skip To Here");

// The entry for a position: "000525" style time key (hhmmss), label, U+000F, position.
QString ChapterEntry(qint64 position, const QString& label);
// The entries of a chapters field, in their order.
QStringList ChapterEntries(const QString& chaptersField);
// The field made of entries, each followed by U+00A1.
QString ChaptersField(const QStringList& entries);
// Adds an entry and sorts the whole list without case, which the time key makes chronological.
QStringList WithChapter(QStringList entries, const QString& entry);

// The label of an entry: the text before U+000F without its six-character time key.
QString ChapterLabel(const QString& entry);
// The position of an entry in hundredths of a second (the text after U+000F).
qint64 ChapterPositionOf(const QString& entry);
// The same entry under another label: time key and position stay as they were.
QString RenamedChapter(const QString& entry, const QString& label);

// What the chapter panel draws for an entry.
struct ChapterRowTexts {
    QString label;
    QString time;   // hh:mm:ss
    bool skipMark = false;   // drawn in red
};
ChapterRowTexts ChapterRow(const QString& entry);

// Where the position lands after the skip ranges (pairs of "from", "to" positions): a position
// strictly inside a range goes to its end, and the next pairs see the new position.
qint64 SkipTarget(const QStringList& skipList, qint64 position);
