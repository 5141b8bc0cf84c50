/*
 * Keeps the playlists and playlist folders under a data folder, and builds the record lists the
 * History and each playlist show. Each folder holds a cat file of entry lines; History and Queued
 * come first when made here, and remove and moveWithin keep the first two entries where they are.
 * PlaylistStore holds the shown folder's path and its entries, and each change edits the entries
 * and then saves them to that folder's cat. A cat read only in part is remembered and never
 * written over, and folder operations use inside to check that the path, resolved through links,
 * stays under the data folder. Moving an entry to another folder appends it there first and drops
 * it here only after that write succeeded.
 */
#include "library/PlaylistStore.h"

#include "platform/Utilities.h"
#include "library/LibraryRecord.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <vector>

namespace {
const QString RecoveredName = QStringLiteral("Recovered");

// Qt's comparison without case, with a quick path for the ASCII text that library lines start with.
int compareWithoutCase(QStringView a, QStringView b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        // At the first non-ASCII character Qt compares the rest of both strings. Everything before
        // that point was equal, so its result holds for the whole strings.
        if (x >= 0x80 || y >= 0x80) return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive);
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        // Only the ASCII letters are folded, so "Abc" and "abd" are ordered by their third letter.
        if (x != y) return x < y ? -1 : 1;
    }
    // When one string is a prefix of the other, the shorter sorts first.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

constexpr quint64 NoStamp = ~quint64(0);

// The line's leading 14 digits as a number; NoStamp for a line without them.
quint64 stampKey(const QString& line)
{
    if (line.size() < StampLength) return NoStamp;
    quint64 key = 0;
    for (qsizetype i = 0; i < StampLength; ++i) {
        const char16_t c = line[i].unicode();
        if (c < '0' || c > '9') return NoStamp;
        // Digit strings of equal length order as numbers just as they do as text, which the
        // history sort relies on. "00000000000012" gives 12.
        key = key * 10 + (c - '0');
    }
    return key;
}

bool sameName(const QString& a, const QString& b)
{
    return a.size() == b.size() && FindText(a, b, 1) == 1;   // ASCII letters without case
}
} // namespace

PlaylistEntry ParseEntry(const QString& line)
{
    const QStringList f = SplitFields(line, 2);
    return {f[0], f[1], f[2]};
}

QString EntryLine(const QString& name, const QString& top, const QString& selected)
{
    const QString nb = FieldSeparator;
    // EntryLine("Queued", "0", "0") gives the separator, then Queued, 0 and 0, each followed by
    // the separator.
    return nb + name + nb + top + nb + selected + nb;
}

QStringList FirstRunEntries()
{
    return {EntryLine("History", "0", "0"), EntryLine("Queued", "0", "0"), EntryLine("My First Playlist", "0", "0")};
}

QStringList HistoryOf(const QStringList& library, bool onlyNewFiles, int newFilesThreshold)
{
    // The records that qualify, then sorted by whole line (which starts with the stamp), newest first: by the stamp
    // read as a number, which orders as its text does, and by the whole line for equal stamps or lines without one.
    struct Sorted {
        quint64 stamp;
        const QString* line;
    };
    std::vector<Sorted> sorted;
    sorted.reserve(library.size());
    for (const QString& line : library) {
        // One pass over the line finds the three fields that decide.
        QStringView duration, hidden, views;
        qsizetype start = 0;
        // Fields are cut at each separator up to ViewCount. In a line with fewer fields the later
        // ones stay empty, and text after the last separator is never taken as a field.
        for (int field = 0; field <= Field::ViewCount; ++field) {
            const qsizetype end = line.indexOf(FieldSeparator, start);
            if (end < 0) break;
            const QStringView text = QStringView(line).sliced(start, end - start);
            if (field == Field::Duration) duration = text;
            else if (field == Field::HiddenFromHistory) hidden = text;
            else if (field == Field::ViewCount) views = text;
            start = end + 1;
        }
        // A record without a duration, or one with anything in its hidden field, is left out of
        // the history.
        if (duration == u"no duration" || !hidden.isEmpty()) continue;
        // With a threshold of 2, a record viewed 3 times is left out. This test applies only with
        // onlyNewFiles.
        if (onlyNewFiles && TextToInt(views.toString()) > newFilesThreshold) continue;
        // The stamp is parsed once here rather than in every comparison of the sort.
        sorted.push_back({stampKey(line), &line});
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
        // Stamp keys 12 and 11 put the 12 line first. Equal stamps, or a line without one, fall
        // back to the whole lines compared without case, larger first. stable_sort keeps lines
        // that compare equal in library order.
        if (a.stamp != b.stamp && a.stamp != NoStamp && b.stamp != NoStamp) return a.stamp > b.stamp;
        return compareWithoutCase(*a.line, *b.line) > 0;
    });
    QStringList listed;
    listed.reserve(qsizetype(sorted.size()));
    for (const Sorted& s : sorted) listed << *s.line;
    return listed;
}

QStringList PlaylistOf(const QStringList& library, const QString& name)
{
    QStringList listed;
    for (const QString& line : library) {
        const QStringView playlist = RecordField(line, Field::Playlist);
        // The cheap length test and Qt's case-blind compare come first, and sameName must also
        // agree for the record to be listed.
        if (playlist.size() == name.size() && playlist.compare(name, Qt::CaseInsensitive) == 0 &&
            sameName(playlist.toString(), name))
            listed << line;
    }
    return listed;
}

bool ValidFolderName(const QString& name)
{
    // Refuses names that would read as a path step or break an entry line. These are a blank name,
    // "." and "..", and any name with a slash, backslash, field separator or control character.
    if (name.trimmed().isEmpty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == '/' || c == '\\' || c == FieldSeparator || c.category() == QChar::Other_Control;
    });
}

PlaylistStore::PlaylistStore(const QString& dataFolder) : dataFolder_(dataFolder) {}

bool PlaylistStore::inside(const QString& path) const
{
    // Links are followed to where they really lead: a link may not carry an operation outside.
    auto resolved = [](const QString& p) {
        const QFileInfo info(p);
        // An existing path is resolved through its links. A path not made yet, such as a folder
        // about to be created, is only cleaned, since canonicalFilePath needs the file to exist.
        return info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    };
    // The added '/' asks for a path strictly below the data folder. The data folder itself and a
    // sibling such as /x/data2 beside /x/data both count as outside.
    return resolved(path).startsWith(resolved(dataFolder_) + "/");
}

void PlaylistStore::setFolderPath(const QString& path)
{
    // Written back from its names alone: "//Films//" is "Films/", one level deep.
    const QStringList names = QString(path).replace('\\', '/').split('/', Qt::SkipEmptyParts);
    const QString normal = names.isEmpty() ? QString() : names.join('/') + '/';
    // A path that is too deep, has a bad name or leads outside becomes the root rather than some
    // part of it.
    const bool sound = names.size() <= MaxDepth && std::all_of(names.begin(), names.end(), ValidFolderName) &&
                       (normal.isEmpty() || inside(dataFolder_ + normal));
    folderPath_ = sound ? normal : QString();
}

QStringList PlaylistStore::readCat(const QString& file) const
{
    bool cut = false;
    // readTextLines stops at MaxFileSize and sets cut. The lines read so far are still returned,
    // but the file is marked so no save replaces it with the shortened copy.
    const QStringList lines = readTextLines(file, MaxFileSize, cut);
    if (!cut) {
        // A full read clears the mark, so a file that shrank below the limit becomes writable
        // again.
        partlyRead_.remove(file);
        return lines;
    }
    partlyRead_.insert(file);
    if (readInPart) readInPart(file);
    return lines;
}

bool PlaylistStore::writable(const QString& file) const
{
    if (!partlyRead_.contains(file)) return true;
    // Each refusal calls readInPart again, so the user hears of it on every attempt and not only
    // when the file is read.
    if (readInPart) readInPart(file);
    return false;
}

bool PlaylistStore::shownReadInPart() const { return !writable(catFile(folderPath_)); }

bool PlaylistStore::load()
{
    // Without a cat the entries keep what they held, and the caller learns of it from false.
    if (!QFileInfo::exists(catFile(folderPath_))) return false;
    entries = readCat(catFile(folderPath_));
    return true;
}

bool PlaylistStore::save() const
{
    if (!writable(catFile(folderPath_))) return false;
    QString reason;
    if (writeTextLines(catFile(folderPath_), entries, false, &reason)) return true;
    if (writeFailed) writeFailed(catFile(folderPath_), reason);
    return false;
}

bool PlaylistStore::folderThere(int i) const
{
    if (i < 0 || i >= entries.size()) return false;
    const QString name = ParseEntry(entries[i]).name;
    // A folder entry opens only if its name is valid, going in stays within MaxDepth, its
    // directory resolves under the data folder, and that directory has a cat.
    return ValidFolderName(name) && depth() < MaxDepth && inside(directoryOf(name)) &&
           QFileInfo(directoryOf(name)).isDir() && QFileInfo::exists(directoryOf(name) + "/cat");
}

bool PlaylistStore::openFolder(int i)
{
    if (!folderThere(i)) return false;
    // The path grows only after folderThere passed, so it stays within MaxDepth and under the data
    // folder.
    folderPath_ += ParseEntry(entries[i]).name + "/";
    load();
    return true;
}

void PlaylistStore::goToPrefix(int k)
{
    const QStringList names = folderPath_.split('/', Qt::SkipEmptyParts);
    // k counts the names kept. From "A/B/C/", k = 2 gives "A/B/" and k = 0 gives the root.
    folderPath_ = k <= 0 ? QString() : names.mid(0, k).join('/') + "/";
    load();
}

void PlaylistStore::rememberPosition(int i, int top, int selected)
{
    if (i < 0 || i >= entries.size()) return;
    if (ParseEntry(entries[i]).isFolder() && folderThere(i)) return;   // a folder that opens is never rewritten
    entries[i] = EntryLine(ParseEntry(entries[i]).name, IntToText(top), IntToText(selected));
    save();
}

void PlaylistStore::createPlaylist()
{
    entries << EntryLine("Rename Me!", "0", "0");
    save();
}

StoreRefusal PlaylistStore::checkNewPlaylistName(const QString& name) const
{
    if (name.trimmed().isEmpty() || name.contains(FieldSeparator) ||
        std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return StoreRefusal::BadName;
    for (const QString& line : entries)
        if (sameName(ParseEntry(line).name, name.trimmed())) return StoreRefusal::NameTaken;
    return StoreRefusal::None;
}

StoreRefusal PlaylistStore::createPlaylist(const QString& name)
{
    const StoreRefusal refusal = checkNewPlaylistName(name);
    if (refusal != StoreRefusal::None) return refusal;
    entries << EntryLine(name.trimmed(), "0", "0");
    save();
    return StoreRefusal::None;
}

StoreRefusal PlaylistStore::createFolder(const QString& name)
{
    // Every check runs before mkdir, so a refusal leaves the disk untouched.
    if (shownReadInPart()) return StoreRefusal::ReadInPart;
    if (depth() >= MaxDepth) return StoreRefusal::TooDeep;
    if (!ValidFolderName(name) || !inside(directoryOf(name))) return StoreRefusal::BadName;
    if (QFileInfo::exists(directoryOf(name))) return StoreRefusal::FolderExists;
    if (!QDir().mkdir(directoryOf(name))) return StoreRefusal::CannotCreate;
    entries << EntryLine(name, "f", "0");
    save();
    // The new folder's cat starts with copies of this folder's first two entries and one playlist.
    // value gives an empty line where there are fewer entries.
    writeTextLines(directoryOf(name) + "/cat",
                   {entries.value(0), entries.value(1), EntryLine("Rename Me!", "0", "0")});
    return StoreRefusal::None;
}

StoreRefusal PlaylistStore::rename(int i, const QString& newName, QStringList& library)
{
    if (i < 0 || i >= entries.size()) return StoreRefusal::BadName;
    if (shownReadInPart()) return StoreRefusal::ReadInPart;   // the records would follow a name never saved
    const QString name = newName.trimmed();
    const PlaylistEntry entry = ParseEntry(entries[i]);
    // Playlist names are checked only for blanks and the separator here. Folder names must also
    // pass ValidFolderName below.
    if (name.isEmpty() || name.contains(FieldSeparator)) return StoreRefusal::BadName;
    for (int j = 0; j < entries.size(); ++j)
        if (j != i && sameName(ParseEntry(entries[j]).name, name)) return StoreRefusal::NameTaken;
    if (entry.isFolder()) {
        if (!ValidFolderName(name) || !inside(directoryOf(name)) || !inside(directoryOf(entry.name)))
            return StoreRefusal::CannotRename;
        // The directory is renamed first, and if that fails the entry stays as it was.
        if (!QDir().rename(directoryOf(entry.name), directoryOf(name))) return StoreRefusal::CannotRename;
    } else {
        // Each record of the old playlist is moved to the new name in library before the entry
        // changes, so the playlist keeps its records.
        for (qsizetype r = 0; r < library.size(); ++r)
            if (sameName(SplitRecord(library[r])[Field::Playlist], entry.name))
                RewriteRecord(library, int(r), [&](QStringList& f) { f[Field::Playlist] = name; });
    }
    entries[i] = EntryLine(name, entry.top, entry.selected);
    save();
    return StoreRefusal::None;
}

StoreRefusal PlaylistStore::remove(int i, const std::function<bool()>& confirm)
{
    // Entries 0 and 1, History and Queued when made here, cannot be removed.
    if (i < 2 || i >= entries.size()) return StoreRefusal::HistoryOrQueued;
    if (shownReadInPart()) return StoreRefusal::ReadInPart;   // a folder would be deleted and its entry stay
    const PlaylistEntry entry = ParseEntry(entries[i]);
    if (entry.isFolder()) {
        if (!confirm()) return StoreRefusal::Declined;
        const QString directory = directoryOf(entry.name);
        // The directory is deleted only if its name is valid, it resolves under the data folder
        // and it is not itself a link. The entry goes even when the directory is left.
        if (ValidFolderName(entry.name) && inside(directory) && !QFileInfo(directory).isSymLink()) deleteFolder(directory);
    }
    entries.removeAt(i);
    save();
    return StoreRefusal::None;
}

void PlaylistStore::moveWithin(int from, int to)
{
    // No entry moves to index 0 or 1, so none lands before the first two.
    if (from < 0 || from >= entries.size() || to < 2 || to >= entries.size() || from == to) return;
    // From [H, Q, a, b, c], moving 2 to 4 gives [H, Q, b, c, a], and moving 4 to 2 gives [H, Q, c,
    // a, b].
    const QString line = entries.takeAt(from);
    entries.insert(to, line);   // after the target when coming from above, before it when from below
    save();
}

bool PlaylistStore::appendTo(const QString& folderPath, const QString& line) const
{
    const QString file = catFile(folderPath);
    // Both checks run before any read, so a cat behind a link out of the data folder, or a cat not
    // there, is never written.
    if (!inside(file)) return false;
    if (!QFileInfo::exists(file)) return false;
    QStringList lines = readCat(file);
    if (lines.isEmpty() || partlyRead_.contains(file)) return false;   // unreadable or read in part: never written over
    lines << line;
    QString reason;
    if (writeTextLines(file, lines, false, &reason)) return true;
    if (writeFailed) writeFailed(file, reason);
    return false;
}

StoreRefusal PlaylistStore::moveInto(int from, int folderIndex)
{
    if (shownReadInPart()) return StoreRefusal::ReadInPart;   // the entry would be in both
    // Only playlists move into folders: a folder's directory would stay behind.
    if (from < 2 || from >= entries.size() || from == folderIndex || ParseEntry(entries[from]).isFolder() ||
        !folderThere(folderIndex))
        return StoreRefusal::FolderCannotMove;
    // The entry is written into the folder first and removed here only after that, so a failed
    // write leaves it where it was instead of losing it.
    if (!appendTo(folderPath_ + ParseEntry(entries[folderIndex]).name + "/", entries[from]))
        return StoreRefusal::FolderCannotMove;
    entries.removeAt(from);
    save();
    return StoreRefusal::None;
}

StoreRefusal PlaylistStore::moveUp(int from, bool toRoot)
{
    if (from < 2 || from >= entries.size() || ParseEntry(entries[from]).isFolder())
        return StoreRefusal::FolderCannotMove;
    if (folderPath_.isEmpty()) return StoreRefusal::AtRoot;
    if (shownReadInPart()) return StoreRefusal::ReadInPart;   // the entry would be in both
    QStringList names = folderPath_.split('/', Qt::SkipEmptyParts);
    names.removeLast();
    // The last name is dropped: "A/B/" leads to "A/", and "A/" leads to the root. toRoot goes
    // straight to the root.
    const QString target = toRoot || names.isEmpty() ? QString() : names.join('/') + "/";
    if (!appendTo(target, entries[from])) return StoreRefusal::FolderCannotMove;
    entries.removeAt(from);
    save();
    return StoreRefusal::None;
}

StoreRefusal PlaylistStore::recover(const QStringList& library)
{
    if (library.isEmpty()) return StoreRefusal::NothingOrphaned;
    QSet<QString> known;   // folded to lower case: names compare without case
    // Every cat under the data folder, Recovered's included, names playlists that already have an
    // entry. A second run therefore adds only names orphaned since.
    QDirIterator files(dataFolder_, {"cat"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QStringList lines = readCat(files.next());
        // The first two lines are skipped, and folder entries are not counted as playlists.
        for (qsizetype i = 2; i < lines.size(); ++i)
            if (const PlaylistEntry entry = ParseEntry(lines[i]); !entry.isFolder()) known.insert(entry.name.toLower());
    }
    QStringList orphaned;
    QSet<QString> seen;
    for (const QString& line : library) {
        const QString name = SplitRecord(line)[Field::Playlist];
        const QString folded = name.toLower();
        // Blank names and "none" belong to no playlist. seen keeps the first spelling of each name
        // met in any case.
        if (name.trimmed().isEmpty() || name == "none" || known.contains(folded) || seen.contains(folded)) continue;
        seen.insert(folded);
        orphaned << name;
    }
    if (orphaned.isEmpty()) return StoreRefusal::NothingOrphaned;
    QDir().mkpath(dataFolder_ + RecoveredName);
    // What an earlier recovery put there (and what the user made or moved there since) stays: the new names follow.
    const QString recoveredCat = catFile(RecoveredName + "/");
    QStringList lines = QFileInfo::exists(recoveredCat) ? readCat(recoveredCat) : QStringList();
    // A cat that is missing or too short gets History and Queued lines first, so the orphans start
    // at index 2.
    if (lines.size() < 2) {
        const QString nb = FieldSeparator;
        lines = {nb + "History" + nb + "0" + nb + "0", nb + "Queued" + nb + "0" + nb + "0"};
    }
    for (const QString& name : orphaned) lines << EntryLine(name, "0", "0");
    QString reason;
    // A Recovered cat read only in part is not written, and the orphans found are not added to it.
    if (writable(recoveredCat) && !writeTextLines(recoveredCat, lines, false, &reason) && writeFailed)
        writeFailed(recoveredCat, reason);

    QStringList root = QFileInfo::exists(catFile(QString())) ? readCat(catFile(QString())) : FirstRunEntries();
    const QString folderLine = EntryLine(RecoveredName, "f", "0");
    // The folder's line goes into the root only when no root line equals it ignoring case. With no
    // root cat, FirstRunEntries gives its start.
    if (std::none_of(root.begin(), root.end(),
                     [&](const QString& line) { return line.compare(folderLine, Qt::CaseInsensitive) == 0; })) {
        root << folderLine;
        if (writable(catFile(QString()))) writeTextLines(catFile(QString()), root);
    }
    // The store ends by showing the Recovered folder.
    folderPath_ = RecoveredName + "/";
    load();
    return StoreRefusal::None;
}
