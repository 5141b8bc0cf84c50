#pragma once
// Files entering the library without being played: folders scanned for media
// files become a playlist, dropped files join one. Known files only change
// playlist; new ones get a five-field record stamped as never played.

#include "library/LibraryRecord.h"
#include "library/MovedFiles.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <optional>
#include <thread>

// "1234" + month, day and hour of the import, then the counter k (mod 60) twice, two digits each.
QString ImportStamp(const QDateTime& when, int k);

// Whether the file's extension is in the "|.ext|.ext|" video or audio list (without case).
bool IsMediaFile(const QString& path, const QString& videoExtensions, const QString& audioExtensions);

struct FolderScanResult {
    QStringList files;
    int unrecordable = 0;   // media files whose names the library cannot hold, or too long to open: left out
    int linksSkipped = 0;   // links to folders outside the dropped folder (or to /proc, /sys, /dev)
    bool cancelled = false;
};

// Every media file below the folders, depth first in name order. Hidden files and folders are
// left out; a link to a folder is followed only while it stays inside the dropped folder and was
// not scanned already; /proc, /sys and /dev are never entered; an unreadable folder yields
// nothing, and a dropped item that is no folder yields nothing. `found` counts as it goes. The time
// grows with the number of folders however deep they lie.
FolderScanResult ScanFolders(const QStringList& folders, const QString& videoExtensions,
                             const QString& audioExtensions, const std::atomic<bool>& cancel,
                             std::atomic<int>& found);

struct ImportCounts {
    int added = 0, moved = 0;
    int unrecordable = 0;   // names the library cannot hold: left out
    QStringList foundMoved;   // the old names of files whose records moved to their new names
};
// Puts the files into the playlist: a known file's record changes only its playlist, a file that was
// renamed or moved takes the record of its old name, a new file is appended with the next import
// stamp (the counter counts new records only).
ImportCounts ImportFiles(QStringList& library, const QStringList& files, const QString& playlist,
                         const QDateTime& now);

// The same in steps, so that a large import never holds the window long; the index of the
// library may be made beforehand, away from the window, and follows the library between steps.
class LibraryImport {
public:
    LibraryImport(const QStringList& files, const QString& playlist, const QDateTime& now, RecordIndex index);
    // Puts up to `count` more files in; true while some remain.
    bool step(QStringList& library, int count);
    const ImportCounts& counts() const { return counts_; }

private:
    QStringList files_;
    QString playlist_, stamp_;
    RecordIndex index_;
    RecordsBySize bySize_;
    qsizetype next_ = 0;
    ImportCounts counts_;
};

// A folder scan on a thread of its own, which then indexes the library as it was when the scan
// began; `finished` comes on the thread that started it.
class FolderScan : public QObject {
    Q_OBJECT
public:
    FolderScan(const QStringList& folders, const QString& videoExtensions, const QString& audioExtensions,
               const QStringList& library, QObject* parent = nullptr);
    ~FolderScan() override;   // cancels and waits for the thread

    void start();
    void cancel() { cancel_ = true; }
    bool cancelled() const { return cancel_; }
    int found() const { return found_; }
    // Valid after `finished`.
    const FolderScanResult& result() const { return result_; }
    RecordIndex takeIndex() { return std::move(*index_); }

signals:
    void finished();

private:
    QStringList folders_;
    QString videoExtensions_, audioExtensions_;
    std::atomic<bool> cancel_ = false;
    std::atomic<int> found_ = 0;
    QStringList library_;
    FolderScanResult result_;
    std::optional<RecordIndex> index_;
    std::thread worker_;
};
