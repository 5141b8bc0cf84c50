#include "library/Import.h"

#include "platform/Utilities.h"
#include "library/LibraryRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {
// The two-digit counter of the k-th new record, twice.
QString counterText(int k)
{
    const QChar tens('0' + k % 60 / 10), units('0' + k % 10);
    const QChar digits[] = {tens, units, tens, units};
    return QString(digits, 4);
}
} // namespace

QString ImportStamp(const QDateTime& when, int k) { return "1234" + when.toString("MMddHH") + counterText(k); }

bool IsMediaFile(const QString& path, const QString& videoExtensions, const QString& audioExtensions)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.isEmpty()) return false;
    const QString key = "|." + suffix.toLower() + "|";
    return videoExtensions.contains(key, Qt::CaseInsensitive) || audioExtensions.contains(key, Qt::CaseInsensitive);
}

namespace {

// Folders a scan never enters: the system's views of processes, devices and the kernel.
bool SystemFolder(const QString& real)
{
    for (const char* system : {"/proc", "/sys", "/dev"})
        if (real == QLatin1String(system) || real.startsWith(QLatin1String(system) + '/')) return true;
    return false;
}

QString childPath(const QString& folder, const QString& name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

struct Scan {
    const QString& video;
    const QString& audio;
    const std::atomic<bool>& cancel;
    std::atomic<int>& found;
    QString root;            // real path of the dropped folder being scanned
    QSet<QString> visited;   // real paths of the folders scanned: a link cycle ends here
    FolderScanResult result;

    // `real` is the folder's real path: its parent's plus its name, or a link's resolved target,
    // so that no folder costs a walk up its whole path.
    void folder(const QString& path, const QString& real)
    {
        if (visited.contains(real)) return;
        visited.insert(real);
        const QDir dir(path);
        const QFileInfoList entries =
            dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& entry : entries) {
            if (cancel) return;
            const QString item = childPath(path, entry.fileName());
            if (entry.isDir()) {
                if (!entry.isSymLink()) {
                    const QString child = childPath(real, entry.fileName());
                    if (!SystemFolder(child)) folder(item, child);
                    continue;
                }
                const QString target = entry.canonicalFilePath();
                const bool inside = target == root || target.startsWith(childPath(root, QString()));
                if (!inside || SystemFolder(target)) ++result.linksSkipped;
                else folder(item, target);   // a link back to a folder already scanned ends there
            } else if (entry.isFile() && IsMediaFile(item, video, audio)) {
                if (!RecordableName(item)) {
                    ++result.unrecordable;
                    continue;
                }
                result.files << item;
                ++found;
            }
        }
    }
};

} // namespace

FolderScanResult ScanFolders(const QStringList& folders, const QString& videoExtensions,
                             const QString& audioExtensions, const std::atomic<bool>& cancel,
                             std::atomic<int>& found)
{
    Scan scan{videoExtensions, audioExtensions, cancel, found, {}, {}, {}};
    for (const QString& dropped : folders) {
        if (cancel) break;
        QString path = dropped;
        while (path.size() > 1 && path.endsWith('/')) path.chop(1);
        const QFileInfo info(path);
        if (!info.isDir()) continue;
        scan.root = info.canonicalFilePath();
        if (scan.root.isEmpty() || SystemFolder(scan.root)) continue;
        scan.folder(path, scan.root);
    }
    scan.result.cancelled = cancel;
    return scan.result;
}

LibraryImport::LibraryImport(const QStringList& files, const QString& playlist, const QDateTime& now, RecordIndex index)
    : files_(files), playlist_(playlist), stamp_(ImportStamp(now, 0).chopped(4)), index_(std::move(index))
{
}

bool LibraryImport::step(QStringList& library, int count)
{
    // The library may have changed since the last step: the index follows, or is made again.
    if (!index_.update(library)) {
        index_ = RecordIndex(library);
        bySize_.reset();
    }
    const QChar nb = FieldSeparator;
    const qsizetype end = qMin(files_.size(), next_ + count);
    library.reserve(library.size() + (end - next_));
    QHash<QString, QString> renames;
    for (; next_ < end; ++next_) {
        const QString& file = files_.at(next_);
        if (!RecordableName(file)) {
            ++counts_.unrecordable;
            continue;
        }
        int found = index_.find(file);
        if (found < 0 && (found = bySize_.find(library, file)) >= 0) {
            const QString old = RenameRecord(library, found, file);
            renames.insert(old, file);
            counts_.foundMoved << old;
            index_.renamed(library, found);
        }
        if (found >= 0) {
            SetRecordField(library, found, Field::Playlist, playlist_);
            ++counts_.moved;
            continue;
        }
        QString line;
        line.reserve(stamp_.size() + file.size() + playlist_.size() + 24);
        line.append(stamp_).append(counterText(counts_.added)).append(nb).append(file).append(nb).append(u"0").append(nb);
        line.append(u"no duration").append(nb).append(playlist_).append(nb);
        library << line;
        index_.add(file, int(library.size()) - 1);
        ++counts_.added;
    }
    FollowRenames(library, renames);
    return next_ < files_.size();
}

ImportCounts ImportFiles(QStringList& library, const QStringList& files, const QString& playlist,
                         const QDateTime& now)
{
    LibraryImport import(files, playlist, now, RecordIndex(library));
    import.step(library, int(files.size()));
    return import.counts();
}

FolderScan::FolderScan(const QStringList& folders, const QString& videoExtensions, const QString& audioExtensions,
                       const QStringList& library, QObject* parent)
    : QObject(parent), folders_(folders), videoExtensions_(videoExtensions), audioExtensions_(audioExtensions),
      library_(library)
{
}

FolderScan::~FolderScan()
{
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

void FolderScan::start()
{
    worker_ = std::thread([this] {
        result_ = ScanFolders(folders_, videoExtensions_, audioExtensions_, cancel_, found_);
        if (!cancel_) index_.emplace(library_);
        QMetaObject::invokeMethod(this, &FolderScan::finished, Qt::QueuedConnection);
    });
}
