#pragma once
// One line of the library: 28 fields, each followed by U+00A0, no separator
// before the first. Short lines (imports, first plays, records of an older
// version) read their missing fields as empty and grow at their first rewrite.

#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>

namespace Field {
constexpr int LastPlayed = 0, FileName = 1, Elapsed = 2, Duration = 3, Playlist = 4, AspectPin = 5,
              HiddenFromHistory = 6, AudioEffectsPin = 7, Chapters = 8, ZoomPin = 9, Subtitle = 10,
              Pseudonym = 11, Link = 12, ViewCount = 13;
// Fields 14-20 are kept empty; a newer field follows them, so older records lack it.
constexpr int AudioTrackPin = 21;   // the engine's id of the audio track pinned to the file; empty: none
// The file's timing in ms, positive later; empty: none.
constexpr int SubtitleDelay = 22, AudioDelay = 23;
constexpr int NightModePin = 24;   // "1" night mode on for the file, "2" off; empty: as it is
// What finds the record again after the file is renamed or moved (see MovedFiles.h); empty: not known.
constexpr int FileSize = 25, FileHash = 26;
// "1": the file was seen to its end, and keeps its watched mark while its furthest position counts afresh; empty: not marked.
constexpr int WatchedMark = 27;
constexpr int Count = 28;
} // namespace Field

inline constexpr QChar ChapterEnd = QChar(0x00A1);      // follows every chapter entry in field 8
inline constexpr QChar ChapterPosition = QChar(0x000F); // separates a chapter's label from its position
inline constexpr QChar LinkMark = QChar(0x000E);        // starts the link field
inline constexpr qsizetype StampLength = 14;            // a play's stamp, "yyyyMMddHHmmss", the first field

QStringList SplitRecord(const QString& line);
// One field of a line, read in place (for scans over the whole library).
QStringView RecordField(const QString& line, int index);
QString JoinRecord(const QStringList& fields);
// Splits line i, lets `change` edit the fields and writes every field back in place.
void RewriteRecord(QStringList& library, int i, const std::function<void(QStringList& fields)>& change);
// The same for one field, quicker: a full record changes only that field's text.
void SetRecordField(QStringList& library, int i, int field, const QString& value);

// The first record of exactly this file name (names differing in case are different files); -1 when none.
int FindRecordByName(const QStringList& library, const QString& fileName);
// The record whose whole line equals a listed copy; -1 when none.
int FindRecordByLine(const QStringList& library, const QString& line);
// Where each file's record is, for commands over many records: the first record of each exact name,
// as FindRecordByName would find it, without a scan of the library per lookup. The index holds a
// shared copy of the lines it was made from, so rewriting the library meanwhile is safe.
class RecordIndex {
public:
    explicit RecordIndex(const QStringList& library);
    int find(QStringView fileName) const { return rows_.value(fileName, -1); }
    // A record appended after the index was made.
    void add(const QString& fileName, int index);
    // Follows the library made since: records rewritten in place and records appended are taken in;
    // false when records were removed or moved (the index must be made again).
    bool update(const QStringList& library);
    // Record `index` of the library was given another file name.
    void renamed(const QStringList& library, int index);

private:
    QStringList lines_, added_;   // own the text the keys point into
    QHash<QStringView, int> rows_;
};
// False for text that would break a record or a line of the data files: a line break,
// a control character or one of the separators of the records and the playlists.
bool FitsInRecord(const QString& text);
// False for a file name the data files cannot hold (also an empty name, or one with a character
// that could not be read). Such a file plays unrecorded.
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
