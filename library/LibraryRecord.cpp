/*
 * Reads and writes library records as separator-terminated fields, finds records by file name
 * either by a scan or through RecordIndex, and drops records whose files are gone. Every reader
 * ends a field only at its separator, so a short or unterminated line reads its missing fields as
 * empty, while JoinRecord always writes all Field::Count fields back. RecordIndex keys are views
 * into its own shared copies of the lines, so it stays valid while the library is rewritten;
 * update or renamed must be called for it to follow changes. MissingFiles lists each folder once
 * and feeds RemoveRecordsOf, and PurgeMissingFiles chains the two.
 */
#include "library/LibraryRecord.h"
#include "platform/Utilities.h"
#include "platform/Folders.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

QStringList SplitRecord(const QString& line)
{
    // SplitFields of the line with a separator put in front, without making that copy.
    QStringList fields(Field::Count);
    qsizetype start = 0;
    for (int i = 0; i < Field::Count; ++i) {
        const qsizetype end = line.indexOf(FieldSeparator, start);
        if (end < 0) break;
        if (end > start) fields[i] = line.sliced(start, end - start);
        start = end + 1;
    }
    return fields;
}

QStringView RecordField(const QString& line, int index)
{
    qsizetype start = 0;
    for (int i = 0; i < index; ++i) {
        start = line.indexOf(FieldSeparator, start);
        if (start < 0) return {};
        ++start;
    }
    // A field without its closing separator reads as a null view, like a field the line does not
    // reach.
    const qsizetype end = line.indexOf(FieldSeparator, start);
    return end < 0 ? QStringView() : QStringView(line).sliced(start, end - start);
}

QString JoinRecord(const QStringList& fields)
{
    // One separator per field plus the text, so the single reservation fits the whole line; fields
    // past Field::Count are neither counted nor written.
    qsizetype length = Field::Count;
    for (int i = 0; i < Field::Count && i < fields.size(); ++i) length += fields[i].size();
    QString line;
    line.reserve(length);
    for (int i = 0; i < Field::Count; ++i) {
        if (i < fields.size()) line.append(fields[i]);
        line.append(FieldSeparator);
    }
    return line;
}

void RewriteRecord(QStringList& library, int i, const std::function<void(QStringList&)>& change)
{
    if (i < 0 || i >= library.size()) return;
    // Splitting first makes a short record whole, so `change` may set any field below
    // Field::Count.
    QStringList fields = SplitRecord(library[i]);
    change(fields);
    library[i] = JoinRecord(fields);
}

void SetRecordField(QStringList& library, int i, int field, const QString& value)
{
    if (i < 0 || i >= library.size()) return;
    const QString& line = library.at(i);
    if (!line.endsWith(FieldSeparator) || line.count(FieldSeparator) != Field::Count) {   // made whole by a rewrite
        RewriteRecord(library, i, [&](QStringList& f) { f[field] = value; });
        return;
    }
    qsizetype start = 0;
    // Only a whole record reaches here, so each skip finds a separator; `field` must be below
    // Field::Count.
    for (int k = 0; k < field; ++k) start = line.indexOf(FieldSeparator, start) + 1;
    const qsizetype end = line.indexOf(FieldSeparator, start);
    // An unchanged value leaves the line's shared text untouched, so RecordIndex::update, which
    // compares text pointers, still sees the same line.
    if (QStringView(line).sliced(start, end - start) != value) library[i].replace(start, end - start, value);
}

int FindRecordByName(const QStringList& library, const QString& fileName)
{
    const qsizetype n = fileName.size();
    // Most records start with a stamp of 14 digits: the name's place is known without a search (an empty name, or
    // one holding the separator, is left to the search, which reads a record without a whole name field as nameless).
    const bool quick = n > 0 && !fileName.contains(FieldSeparator);
    for (int i = 0; i < library.size(); ++i) {
        const QString& line = library.at(i);
        // For the name "a.mp4" (n = 5) behind a 14-digit stamp, the separator must sit at position
        // 20. A line whose first separator is not at 14 falls to the field scan.
        if (quick && line.size() > StampLength + n + 1 && QStringView(line).first(StampLength + 1).indexOf(FieldSeparator) == StampLength) {
            if (line[StampLength + 1 + n] == FieldSeparator && QStringView(line).sliced(StampLength + 1, n) == fileName) return i;
            // A quick miss is final, because the name field was located exactly.
            continue;
        }
        if (RecordField(line, Field::FileName) == fileName) return i;
    }
    return -1;
}

RecordIndex::RecordIndex(const QStringList& library) : lines_(library)
{
    rows_.reserve(lines_.size());
    // From the last record to the first, so that the first record of a name is the one kept.
    for (qsizetype i = lines_.size() - 1; i >= 0; --i) rows_.insert(RecordField(lines_.at(i), Field::FileName), int(i));
}

void RecordIndex::add(const QString& fileName, int index)
{
    // The first record of a name is kept. added_ owns the text, so the key's characters stay put
    // even when the list itself grows.
    if (rows_.contains(fileName)) return;
    added_ << fileName;
    rows_.insert(QStringView(added_.last()), index);
}

bool RecordIndex::update(const QStringList& library)
{
    const qsizetype known = lines_.size();
    if (library.size() < known) return false;
    for (qsizetype i = 0; i < known; ++i) {
        const QString& now = library.at(i);
        const QString& then = lines_.at(i);
        // The same text, or a rewrite that kept the name (every rewrite does): the index holds.
        if (now.constData() != then.constData() && RecordField(now, Field::FileName) != RecordField(then, Field::FileName))
            return false;
    }
    for (qsizetype i = known; i < library.size(); ++i) {
        lines_ << library.at(i);
        const QStringView name = RecordField(lines_.constLast(), Field::FileName);
        // An appended duplicate leaves the key on the earlier row, as FindRecordByName would find
        // it.
        if (!rows_.contains(name)) rows_.insert(name, int(i));
    }
    return true;
}

void RecordIndex::renamed(const QStringList& library, int index)
{
    // An index past either list cannot be patched, so the whole index is made again from the
    // library.
    if (index < 0 || index >= lines_.size() || index >= library.size()) {
        *this = RecordIndex(library);
        return;
    }
    const QStringView old = RecordField(lines_.at(index), Field::FileName);
    // The old key is removed only if it pointed here; a name held by an earlier record keeps its
    // row.
    if (rows_.value(old, -1) == index) rows_.remove(old);
    lines_[index] = library.at(index);   // the other keys point into text the copy still shares
    const QStringView name = RecordField(lines_.at(index), Field::FileName);
    // The default of index + 1 makes an absent name insert. Otherwise row `index` takes the name
    // only from a later row: a name held by row 7 moves to row 3, while one held by row 2 stays.
    if (rows_.value(name, index + 1) > index) rows_.insert(name, index);
}

int FindRecordByLine(const QStringList& library, const QString& line)
{
    const qsizetype at = library.indexOf(line);
    return at < 0 ? -1 : int(at);
}

bool FitsInRecord(const QString& text)
{
    // ChapterPosition and LinkMark are control characters, so the category test covers them; the
    // two separators are not, so they are named.
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == FieldSeparator || c == ChapterEnd || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
               c.category() == QChar::Other_Control;
    });
}

bool RecordableName(const QString& fileName)
{
    return !fileName.isEmpty() && !fileName.contains(QChar::ReplacementCharacter) && FitsInRecord(fileName);
}

bool IsImportStamp(const QString& lastPlayed) { return lastPlayed.startsWith("1234"); }

QStringList SkipRangesOf(const QString& chapters)
{
    QStringList ranges;
    QString from, to;
    for (const QString& entry : chapters.split(ChapterEnd, Qt::SkipEmptyParts)) {
        // The position is the text after the first ChapterPosition, cut to 20 characters.
        const QString position = entry.section(ChapterPosition, 1).left(20);
        if (entry.contains("Skip From Here")) from = position;
        else if (entry.contains("Skip To Here") && !from.isEmpty()) to = position;
        // A "To" before any "From" is ignored, and a second "From" replaces the first: From 10,
        // From 20, To 30 gives the one pair 20, 30.
        if (!from.isEmpty() && !to.isEmpty()) {
            ranges << from << to;
            from.clear();
            to.clear();
        }
    }
    return ranges;
}

namespace {

// The names in one folder, looked up without copying the name asked for.
struct FolderListing {
    bool readable = false;
    QStringList names;                             // owns the text the views point into
    std::unordered_set<std::u16string_view> index;
};

std::u16string_view view(QStringView text) { return {text.utf16(), size_t(text.size())}; }

FolderListing listFolder(const QString& folder)
{
    FolderListing listing;
    // A name without a folder part gives an empty folder, which is never listed, so such a record
    // is never missing.
    std::optional<QStringList> names = folder.isEmpty() ? std::nullopt : folderEntryNames(folder);
    // An empty folder may be the mount point of a drive that is not mounted: nothing in it counts as gone.
    if (!names || names->isEmpty()) return listing;
    listing.readable = true;
    listing.names = std::move(*names);
    listing.index.reserve(listing.names.size());
    for (const QString& name : std::as_const(listing.names)) listing.index.insert(view(name));
    return listing;
}

} // namespace

namespace {
QStringView fileNameOf(const QString& line)
{
    // This is field 1, read between the first two separators; a line with fewer than two
    // separators gives a null view.
    const qsizetype start = line.indexOf(FieldSeparator);
    const qsizetype end = start < 0 ? -1 : line.indexOf(FieldSeparator, start + 1);
    return end < 0 ? QStringView() : QStringView(line).sliced(start + 1, end - start - 1);
}
} // namespace

QSet<QString> MissingFiles(const QStringList& library)
{
    // Each folder is listed once; a listing is far cheaper than asking for every file.
    std::unordered_map<std::u16string, FolderListing> folders;
    // The last listing is reused while consecutive records share a folder. The pointer stays valid
    // as the map grows, because rehashing an unordered_map keeps its elements in place.
    const FolderListing* current = nullptr;
    QStringView currentFolder;
    QSet<QString> missing;
    for (const QString& line : library) {
        const QStringView name = fileNameOf(line);
        // A name with no slash gives cut -1 and an empty folder.
        const qsizetype cut = qMax(name.lastIndexOf('/'), name.lastIndexOf('\\'));
        const QStringView folder = name.first(cut + 1);
        if (!current || folder != currentFolder) {
            auto [at, added] = folders.try_emplace(std::u16string(view(folder)));
            if (added) at->second = listFolder(folder.toString());
            current = &at->second;
            currentFolder = folder;
        }
        // The lookup is exact, so a name differing only in case counts as missing.
        if (current->readable && !current->index.count(view(name.sliced(cut + 1)))) missing.insert(name.toString());
    }
    return missing;
}

int RemoveRecordsOf(QStringList& library, const QSet<QString>& fileNames, int index)
{
    // An empty set leaves both the library and the index as they are.
    if (fileNames.isEmpty()) return index;
    QStringList kept;
    kept.reserve(library.size());
    int newIndex = -1;
    for (qsizetype i = 0; i < library.size(); ++i) {
        if (fileNames.contains(fileNameOf(library[i]).toString())) continue;
        // With index 5 and records 1 and 3 removed, the record's new index is 3.
        if (i == index) newIndex = int(kept.size());
        kept << library[i];
    }
    library = std::move(kept);
    return newIndex;
}

void PurgeMissingFiles(QStringList& library) { RemoveRecordsOf(library, MissingFiles(library), -1); }
