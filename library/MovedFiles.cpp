/*
 * Lets a record follow its file to a new name by matching the file's size and a short hash of its
 * content. SizeMarkOf is the cheap first test, and MarkOfFile reads a file only when some record
 * wants its size. FindMovedRecord checks one file against the records, and FindMovedFiles scans
 * the library's folders for many gone files at once. RenameMovedRecords then renames the matched
 * records, and FollowRenames repoints the links to them. RecordsBySize keeps rows by size between
 * lookups and must be reset after records are removed or moved.
 */
#include "library/MovedFiles.h"
#include "platform/Folders.h"
#include "platform/Utilities.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr qint64 EndBytes = 64 * 1024;
}

QString SizeMarkOf(const QString& path)
{
    const QFileInfo info(path);
    // Empty files are all alike: nothing tells one from another.
    if (!info.isFile() || info.size() <= 0) return {};
    return QString::number(info.size());
}

FileMark MarkOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const qint64 size = file.size();
    if (size <= 0) return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const QByteArray first = file.read(EndBytes);
    // Each read must return min(size, EndBytes) bytes. A 100000-byte file gives bytes 0 to 65535,
    // then 65536 bytes from offset 34464. A file of 64 KiB or less is read whole both times. A
    // short read gives no mark rather than a hash of part of the file.
    if (first.size() != qMin(size, EndBytes) || !file.seek(qMax<qint64>(0, size - EndBytes))) return {};
    const QByteArray last = file.read(EndBytes);
    if (last.size() != qMin(size, EndBytes)) return {};
    hash.addData(first);
    hash.addData(last);
    // The first 8 bytes of the SHA-1 become 16 hex digits, with the size kept beside them in
    // decimal.
    return {QString::number(size), QString::fromLatin1(hash.result().left(8).toHex())};
}

int FindMovedRecord(const QStringList& library, const QString& size, const std::function<QString()>& hashOf,
                    const QList<int>* rows)
{
    if (size.isEmpty()) return -1;
    // The hash is computed at most once per call, and only after a record's size field matches. A
    // file whose size no record has is never read.
    std::optional<QString> hash;
    const auto matches = [&](int i) {
        const QString& line = library.at(i);
        // The size's digits anywhere in the line first: a quick search rules out nearly every record.
        if (!line.contains(size) || RecordField(line, Field::FileSize) != size) return false;
        if (!hash) hash = hashOf();
        const QStringView stored = RecordField(line, Field::FileHash);
        // Asked last: the only test that reaches the disk, and for a file of the same content at that.
        return !hash->isEmpty() && stored == *hash && !QFileInfo::exists(RecordField(line, Field::FileName).toString());
    };
    if (rows) {
        // Rows past the library's end are skipped rather than read out of range. The first match
        // in the rows' order wins.
        for (int i : *rows)
            if (i < library.size() && matches(i)) return i;
        return -1;
    }
    for (int i = 0; i < library.size(); ++i)
        if (matches(i)) return i;
    return -1;
}

QHash<QString, QString> FindMovedFiles(const QStringList& library, const QSet<QString>& missing)
{
    struct Wanted {
        QString oldName, hash;
    };
    // Only records of missing files that know both size and hash can match. Grouping them by size
    // costs each file on disk one lookup before any read.
    QHash<QString, QList<Wanted>> wanted;   // by size
    for (const QString& line : library) {
        const QStringView size = RecordField(line, Field::FileSize), hash = RecordField(line, Field::FileHash);
        if (size.isEmpty() || hash.isEmpty()) continue;
        const QString name = RecordField(line, Field::FileName).toString();
        if (missing.contains(name)) wanted[size.toString()] << Wanted{name, hash.toString()};
    }
    QHash<QString, QString> found;
    if (wanted.isEmpty()) return found;
    // Holds every recorded name and each folder a record lives in, meaning the name up to and
    // including its last '/'. A name without a '/' gives an empty folder, which is skipped. Each
    // folder is listed once.
    QSet<QStringView> recorded;
    QSet<QString> folders;
    for (const QString& line : library) {
        const QStringView name = RecordField(line, Field::FileName);
        recorded.insert(name);
        folders.insert(name.first(name.lastIndexOf('/') + 1).toString());
    }
    for (const QString& folder : std::as_const(folders)) {
        if (folder.isEmpty()) continue;
        for (const QString& entry : folderEntryNames(folder).value_or(QStringList())) {
            const QString path = folder + entry;
            // A file that already has a record is not a moved file.
            if (recorded.contains(path)) continue;
            // SizeMarkOf is empty for empty or unreadable files, and no wanted size is empty, so
            // those files never match.
            const auto ofSize = wanted.find(SizeMarkOf(path));
            if (ofSize == wanted.end()) continue;
            const QString hash = MarkOfFile(path).hash;
            const auto same = std::find_if(ofSize->begin(), ofSize->end(), [&](const Wanted& w) { return w.hash == hash; });
            if (hash.isEmpty() || same == ofSize->end()) continue;
            found.insert(same->oldName, path);
            ofSize->erase(same);   // one file for one record
            if (ofSize->isEmpty()) wanted.erase(ofSize);
            // Stops listing folders once every gone file has its new path.
            if (wanted.isEmpty()) return found;
        }
    }
    return found;
}

QStringList RenameMovedRecords(QStringList& library, const QHash<QString, QString>& newNames)
{
    if (newNames.isEmpty()) return {};
    RecordIndex index(library);
    QHash<QString, QString> renamed;
    for (auto it = newNames.begin(); it != newNames.end(); ++it) {
        const int i = index.find(it.key());
        // The index hears of each rename, so later pairs in the batch see the names as they now
        // are.
        if (i < 0 || index.find(it.value()) >= 0) continue;   // gone meanwhile, or the new name was recorded meanwhile
        RenameRecord(library, i, it.value());
        index.renamed(library, i);
        renamed.insert(it.key(), it.value());
    }
    // Links follow only the names actually renamed. The returned keys come in the hash's order,
    // not the order given.
    FollowRenames(library, renamed);
    return renamed.keys();
}

QString RenameRecord(QStringList& library, int i, const QString& newName)
{
    // An index out of range changes nothing and returns an empty old name.
    if (i < 0 || i >= library.size()) return {};
    QString old = RecordField(library.at(i), Field::FileName).toString();
    SetRecordField(library, i, Field::FileName, newName);
    return old;
}

void FollowRenames(QStringList& library, const QHash<QString, QString>& newNames)
{
    if (newNames.isEmpty()) return;
    for (int k = 0; k < library.size(); ++k) {
        const QStringView link = RecordField(library.at(k), Field::Link);
        if (!link.startsWith(LinkMark)) continue;
        // The text after the link's first character is looked up as an old name and replaced by
        // the new one behind LinkMark.
        const auto to = newNames.constFind(link.sliced(1).toString());
        if (to != newNames.constEnd()) SetRecordField(library, k, Field::Link, LinkMark + *to);
    }
}

int RecordsBySize::find(const QStringList& library, const QString& path)
{
    if (!rows_) {
        // Built at the first lookup from every record with a size field, mapping each size text to
        // its rows in library order.
        rows_.emplace();
        for (int i = 0; i < library.size(); ++i)
            if (const QStringView size = RecordField(library.at(i), Field::FileSize); !size.isEmpty())
                (*rows_)[size.toString()] << i;
    }
    // This returns before any size is read.
    if (rows_->isEmpty()) return -1;   // no record knows its size: no file needs asking
    const QString size = SizeMarkOf(path);
    const auto rows = rows_->constFind(size);
    if (size.isEmpty() || rows == rows_->constEnd()) return -1;
    // Only the rows of that size are tried. The file is hashed only once one of them passes the
    // size test.
    return FindMovedRecord(library, size, [&] { return MarkOfFile(path).hash; }, &*rows);
}

QString MovedFilesNotice(const QStringList& oldNames)
{
    if (oldNames.isEmpty()) return {};
    const QString first = "Found moved file: " + NameOfPath(oldNames.first());
    // Three names give "Found moved file: " and the first name without its folder, then " and 2
    // more".
    return oldNames.size() == 1 ? first : first + " and " + IntToText(int(oldNames.size()) - 1) + " more";
}
