#pragma once
// The Word Replace library (`sub_correction`: U+00A0 word U+00A0 replacement U+00A0
// a line) and its application to the playing file's subtitle file.

#include <QPair>
#include <QStringList>

struct Player;
struct ReplaceCounters;

using WordPairs = QList<QPair<QString, QString>>;

inline const QString WordLibraryName = QStringLiteral("sub_correction");
// A line a pair: a million pairs of long words stay below this.
inline constexpr qint64 MaxWordLibrarySize = qint64(32) << 20;
QString WordEntry(const QString& word, const QString& replacement);
WordPairs WordPairsOf(const QStringList& library);
// The user's copy in the data folder, else the one shipped beside the program; false when neither is there.
// A library larger than MaxWordLibrarySize is read only that far, and its path put in `readInPart`.
bool LoadWordLibrary(const QString& dataFolder, const QString& programFolder, QStringList& library,
                     QString* readInPart = nullptr);

// One subtitle line with the pairs applied in one pass over its own words: a word
// (as written or capitalised) followed by a space or a full stop is replaced by the
// first pair that has it, and nothing put in is searched again. Lines that start
// below "A" (timings, numbers, "<", "-", quotes) are left as they are.
QString ReplaceWords(const QString& line, const WordPairs& pairs, ReplaceCounters& counters);

// The menu command: rewrites the subtitle file with a backup, then reopens the media.
void ApplyWordReplaceLibrary(Player& app);
