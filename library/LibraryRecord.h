#pragma once
// One line of the library: 21 fields, each followed by U+00A0, no separator
// before the first. Short lines (imports, first plays) read their missing
// fields as empty and grow to 21 fields at their first rewrite.

#include <QSet>
#include <QStringList>
#include <functional>

namespace Field {
constexpr int LastPlayed = 0, FileName = 1, Elapsed = 2, Duration = 3, Playlist = 4, AspectPin = 5,
              HiddenFromHistory = 6, AudioEffectsPin = 7, Chapters = 8, ZoomPin = 9, Subtitle = 10,
              Pseudonym = 11, Link = 12, ViewCount = 13;
constexpr int Count = 21;
} // namespace Field

inline constexpr QChar ChapterEnd = QChar(0x00A1);      // follows every chapter entry in field 8
inline constexpr QChar ChapterPosition = QChar(0x000F); // separates a chapter's label from its position
inline constexpr QChar LinkMark = QChar(0x000E);        // starts the link field

QStringList SplitRecord(const QString& line);
// One field of a line, read in place (for scans over the whole library).
QStringView RecordField(const QString& line, int index);
QString JoinRecord(const QStringList& fields);
// Splits line i, lets `change` edit the fields and writes the 21 fields back in place.
void RewriteRecord(QStringList& library, int i, const std::function<void(QStringList& fields)>& change);

// The first record of exactly this file name (names differing in case are different files); -1 when none.
int FindRecordByName(const QStringList& library, const QString& fileName);
// The record whose whole line equals a listed copy; -1 when none.
int FindRecordByLine(const QStringList& library, const QString& line);
// False for a name the data files cannot hold: a line break, a control character or one of
// the separators of the records, the settings or the playlists. Such a file plays unrecorded.
bool RecordableName(const QString& fileName);

// A stamp given at import: the record was never played.
bool IsImportStamp(const QString& lastPlayed);

// The skip ranges of a chapters field: "Skip From Here" then "Skip To Here" positions, in pairs.
QStringList SkipRangesOf(const QString& chapters);

// The file names of the records whose file is gone while its folder is still there and not empty;
// a file on an unmounted drive (an empty mount point) or an offline share is not missing.
QSet<QString> MissingFiles(const QStringList& library);
// Deletes the records of these files; returns where the record at `index` is now (-1 if deleted).
int RemoveRecordsOf(QStringList& library, const QSet<QString>& fileNames, int index);
// Both at once.
void PurgeMissingFiles(QStringList& library);
