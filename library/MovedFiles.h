#pragma once
// Records that follow their file when it is renamed or moved: a record keeps the file's size and a
// hash of its first and last 64 KiB, and a file without a record takes the record of a file that is
// gone when both match.

#include "library/LibraryRecord.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct FileMark {
    QString size, hash;   // bytes in decimal; 16 hex digits
    bool known() const { return !size.isEmpty() && !hash.isEmpty(); }
};

// The size of a file with something in it, in decimal; empty for an empty, absent or unreadable file.
QString SizeMarkOf(const QString& path);
// The size and hash of a file; not known when it is empty or cannot be read.
FileMark MarkOfFile(const QString& path);

// The record, among `rows` (all records when none are given), of a file that no longer exists and had
// this size and the hash `hashOf` gives (asked once, and only when a record of the size is there); -1 when none.
int FindMovedRecord(const QStringList& library, const QString& size, const std::function<QString()>& hashOf,
                    const QList<int>* rows = nullptr);

// Of the files gone (`missing`, as the purge finds them), those whose record knows their mark and whose file is
// found again under another name in a folder of the library: the old name and the new. Only files of the library's
// folders that have no record are looked at, and only those of a wanted size are read.
QHash<QString, QString> FindMovedFiles(const QStringList& library, const QSet<QString>& missing);
// Gives the records of the old names (the keys) their new names where the new name has no record yet, and the
// links follow; returns the old names of the records renamed.
QStringList RenameMovedRecords(QStringList& library, const QHash<QString, QString>& newNames);

// Gives record i the new file name; returns the old one.
QString RenameRecord(QStringList& library, int i, const QString& newName);
// Points the links to the old names (the keys) at the new names, in one pass over the library.
void FollowRenames(QStringList& library, const QHash<QString, QString>& newNames);

// The rows of the records with a size, by size, for a lookup per file of a large import.
class RecordsBySize {
public:
    // Made at the first lookup, so an import of known files never pays for it.
    int find(const QStringList& library, const QString& path);
    // Made again at the next lookup (records were removed or moved).
    void reset() { rows_.reset(); }

private:
    std::optional<QHash<QString, QList<int>>> rows_;
};

// "Found moved file: " and the first old name without its folder, with how many more there were.
QString MovedFilesNotice(const QStringList& oldNames);
