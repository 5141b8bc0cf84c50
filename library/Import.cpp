#include "library/Import.h"

#include "app/stuff/Utilities.h"
#include "library/LibraryRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

QString ImportStamp(const QDateTime& when, int k)
{
    const QString counter = QString("%1").arg(k % 60, 2, 10, QChar('0'));
    return "1234" + when.toString("MMddHH") + counter + counter;
}

bool IsMediaFile(const QString& path, const QString& videoExtensions, const QString& audioExtensions)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.isEmpty()) return false;
    const QString key = "|." + suffix.toLower() + "|";
    return videoExtensions.contains(key, Qt::CaseInsensitive) || audioExtensions.contains(key, Qt::CaseInsensitive);
}

namespace {

struct Scan {
    const QString& video;
    const QString& audio;
    const std::atomic<bool>& cancel;
    std::atomic<int>& found;
    QSet<QString> visited;   // real paths of the folders scanned: a link cycle ends here
    FolderScanResult result;

    void folder(const QString& path)
    {
        const QString real = QFileInfo(path).canonicalFilePath();
        if (real.isEmpty() || visited.contains(real)) return;
        visited.insert(real);
        const QDir dir(path);
        const QFileInfoList entries =
            dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& entry : entries) {
            if (cancel) return;
            const QString item = path + "/" + entry.fileName();
            if (entry.isDir()) {
                folder(item);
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
    Scan scan{videoExtensions, audioExtensions, cancel, found, {}, {}};
    for (const QString& dropped : folders) {
        if (cancel) break;
        QString path = dropped;
        while (path.size() > 1 && path.endsWith('/')) path.chop(1);
        if (QFileInfo(path).isDir()) scan.folder(path);
    }
    scan.result.cancelled = cancel;
    return scan.result;
}

ImportCounts ImportFiles(QStringList& library, const QStringList& files, const QString& playlist,
                         const QDateTime& now)
{
    ImportCounts counts;
    RecordIndex index(library);
    const QString nb = FieldSeparator;
    library.reserve(library.size() + files.size());
    for (const QString& file : files) {
        if (!RecordableName(file)) {
            ++counts.unrecordable;
            continue;
        }
        const int found = index.find(file);
        if (found >= 0) {
            RewriteRecord(library, found, [&](QStringList& f) { f[Field::Playlist] = playlist; });
            ++counts.moved;
            continue;
        }
        library << ImportStamp(now, counts.added) + nb + file + nb + "0" + nb + "no duration" + nb + playlist + nb;
        index.add(file, int(library.size()) - 1);
        ++counts.added;
    }
    return counts;
}

FolderScan::FolderScan(const QStringList& folders, const QString& videoExtensions, const QString& audioExtensions,
                       QObject* parent)
    : QObject(parent), folders_(folders), videoExtensions_(videoExtensions), audioExtensions_(audioExtensions)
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
        QMetaObject::invokeMethod(this, &FolderScan::finished, Qt::QueuedConnection);
    });
}
