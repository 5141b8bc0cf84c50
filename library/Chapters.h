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

// A Skip button is offered over the first seconds of a range (hundredths).
inline constexpr qint64 SkipOfferSpan = 800;
// Where the Skip button jumps to from `position`: the end of the range whose first seconds hold it; -1 for none.
qint64 SkipOfferEnd(const QStringList& skipList, qint64 position);
// The entries with their skip marks replaced by those of `from`; the other chapters stay.
QStringList WithSkipMarksOf(const QStringList& entries, const QStringList& from);

// An entry, in the record's form, for a chapter the file itself holds: its start in milliseconds and
// its title, with what an entry cannot hold made spaces; an untitled one is "Chapter n" (n from 1).
QString FileChapterEntry(qint64 startMs, const QString& title, int number);

// A row of the chapter panel: one of the user's entries, or one of the file's own, which is only shown.
struct PanelChapter {
    QString entry;
    bool fromFile = false;
};
// The user's entries and the file's own in one list, by position; at the same position the user's come first.
QList<PanelChapter> PanelChapters(const QStringList& own, const QStringList& fromFile);

// Going back from further than this into a chapter (hundredths) goes to its start rather than the one before.
inline constexpr qint64 ChapterBackGrace = 300;
// The index in `starts` (ascending, hundredths) that a step from `position` goes to, forward or back; -1 for none.
int ChapterStepTarget(const QList<qint64>& starts, qint64 position, bool forward);
