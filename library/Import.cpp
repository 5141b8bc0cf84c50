#include "library/Import.h"

#include "platform/Utilities.h"
#include "library/LibraryRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A folder as the system knows it, whatever path leads to it.
struct FolderId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FolderId&) const = default;
};
size_t qHash(const FolderId& id, size_t seed = 0) { return qHashMulti(seed, quint64(id.device), quint64(id.inode)); }

bool idOf(int fd, FolderId& id)
{
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    id = {info.st_dev, info.st_ino};
    return true;
}

int openFolderAt(int folder, const char* name, bool followLink)
{
    return ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
}

// Folders a scan never enters: the system's views of processes, devices and the kernel.
const char* const SystemFolders[] = {"/proc", "/sys", "/dev"};

bool SystemFolder(const QString& real)
{
    for (const char* system : SystemFolders)
        if (real == QLatin1String(system) || real.startsWith(QLatin1String(system) + '/')) return true;
    return false;
}

struct Entry {
    QString name;
    QByteArray bytes;   // the name as the folder holds it
    bool folder;        // else a file
    bool link;          // reached through a symbolic link
};

// The folder's files and folders (links to them too) in name order, hidden ones left out.
QList<Entry> entriesOf(int fd)
{
    QList<Entry> entries;
    const int own = ::dup(fd);   // the listing closes its copy; `fd` stays for the folders below
    if (own < 0) return entries;
    DIR* dir = ::fdopendir(own);
    if (!dir) {
        ::close(own);
        return entries;
    }
    while (const dirent* item = ::readdir(dir)) {
        if (item->d_name[0] == '.') continue;   // ".", ".." and hidden ones
        unsigned char type = item->d_type;
        bool link = type == DT_LNK;
        if (type == DT_UNKNOWN || link) {
            struct stat info;
            if (::fstatat(fd, item->d_name, &info, link ? 0 : AT_SYMLINK_NOFOLLOW) != 0) continue;
            if (S_ISLNK(info.st_mode)) {
                link = true;
                if (::fstatat(fd, item->d_name, &info, 0) != 0) continue;   // a link to nothing
            }
            type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        if (type == DT_DIR || type == DT_REG)
            entries.append({QFile::decodeName(item->d_name), QByteArray(item->d_name), type == DT_DIR, link});
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const int order = a.name.compare(b.name, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.bytes < b.bytes;
    });
    return entries;
}

// Folders are opened relative to the folder above them, so no folder costs a walk along its whole path
// and no path grows beyond the system's limit. A folder keeps its descriptor open while few are; deeper
// down it lets it go and finds it again through ".." of the folder below (a link's target has another "..").
constexpr int KeptOpen = 32;
// Links followed one inside the other each keep their folder open; beyond this many the next is skipped.
constexpr int MostOpen = 512;

struct Scan {
    const QString& video;
    const QString& audio;
    const std::atomic<bool>& cancel;
    std::atomic<int>& found;
    QSet<FolderId> visited;   // a link cycle, or a folder dropped twice, ends here
    QSet<FolderId> system;
    FolderScanResult result;

    struct Frame {
        int fd;                  // -1 while let go
        FolderId id;
        qsizetype pathLength;    // the folder's path is the first this many characters of `path`
        QList<Entry> entries;
        qsizetype next = 0;
    };

    // Whether the folder lies inside `root` and outside the system's folders, walking up through "..";
    // each folder met is remembered, so that links to the same places cost a step.
    QHash<FolderId, bool> placeOf;
    bool insideRoot(int fd, const FolderId& root)
    {
        FolderId id;
        if (!idOf(fd, id)) return false;
        QList<FolderId> walked;
        int at = ::dup(fd);
        bool inside = false;
        for (;;) {
            if (id == root || system.contains(id)) {
                inside = id == root;
                break;
            }
            if (const auto known = placeOf.constFind(id); known != placeOf.cend()) {
                inside = *known;
                break;
            }
            walked << id;
            const int up = at < 0 ? -1 : openFolderAt(at, "..", false);
            if (at >= 0) ::close(at);
            at = up;
            FolderId upId;
            if (at < 0 || !idOf(at, upId) || upId == id) break;   // the top of the machine
            id = upId;
        }
        if (at >= 0) ::close(at);
        for (const FolderId& folder : walked) placeOf.insert(folder, inside);
        return inside;
    }

    void file(const QString& path, const Entry& entry)
    {
        if (!IsMediaFile(entry.name, video, audio)) return;
        const QString item = path + '/' + entry.name;
        // A name the system cannot open (longer than its path limit) could never be played.
        if (!RecordableName(item) || QFile::encodeName(item).size() >= PATH_MAX) {
            ++result.unrecordable;
            return;
        }
        result.files << item;
        ++found;
    }

    void scan(const QString& dropped, int rootFd, const FolderId& root)
    {
        placeOf.clear();   // inside another dropped folder is not inside this one
        QString path = dropped == "/" ? QString() : dropped;
        QList<Frame> frames;
        frames.append({rootFd, root, path.size(), entriesOf(rootFd)});
        int open = 1;
        while (!frames.isEmpty() && !cancel) {
            Frame& frame = frames.last();
            if (frame.next == frame.entries.size()) {
                const Frame done = frames.takeLast();
                path.truncate(done.pathLength);
                if (!frames.isEmpty() && frames.last().fd < 0) {
                    Frame& above = frames.last();
                    const int up = done.fd < 0 ? -1 : openFolderAt(done.fd, "..", false);
                    FolderId id;
                    if (up >= 0 && idOf(up, id) && id == above.id) {
                        above.fd = up;
                        ++open;
                    } else {   // moved meanwhile: the rest of it is not read
                        if (up >= 0) ::close(up);
                        above.next = above.entries.size();
                    }
                }
                if (done.fd >= 0) {
                    ::close(done.fd);
                    --open;
                }
                continue;
            }
            const Entry entry = frame.entries[frame.next++];
            if (!entry.folder) {
                file(path, entry);
                continue;
            }
            if (entry.link && open >= MostOpen) {
                ++result.linksSkipped;
                continue;
            }
            const int fd = openFolderAt(frame.fd, entry.bytes.constData(), entry.link);
            FolderId id;
            if (fd < 0) continue;   // unreadable: nothing from it
            const bool usable = idOf(fd, id), leavesRoot = entry.link && !insideRoot(fd, root);
            if (!usable || leavesRoot || system.contains(id) || visited.contains(id)) {
                if (leavesRoot || (entry.link && system.contains(id))) ++result.linksSkipped;
                ::close(fd);
                continue;
            }
            visited.insert(id);
            if (!entry.link && open >= KeptOpen) {   // its ".." is this folder
                ::close(frame.fd);
                frame.fd = -1;
                --open;
            }
            const qsizetype length = path.size();
            path += '/' + entry.name;
            frames.append({fd, id, length, entriesOf(fd)});
            ++open;
        }
        for (const Frame& frame : frames)
            if (frame.fd >= 0) ::close(frame.fd);
    }
};

} // namespace

FolderScanResult ScanFolders(const QStringList& folders, const QString& videoExtensions,
                             const QString& audioExtensions, const std::atomic<bool>& cancel,
                             std::atomic<int>& found)
{
    Scan scan{videoExtensions, audioExtensions, cancel, found, {}, {}, {}};
    for (const char* folder : SystemFolders) {
        const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        FolderId id;
        if (fd >= 0 && idOf(fd, id)) scan.system.insert(id);
        if (fd >= 0) ::close(fd);
    }
    for (const QString& dropped : folders) {
        if (cancel) break;
        QString path = dropped;
        while (path.size() > 1 && path.endsWith('/')) path.chop(1);
        const QString real = QFileInfo(path).canonicalFilePath();
        if (real.isEmpty() || SystemFolder(real)) continue;
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        FolderId root;
        if (fd < 0) continue;   // no folder, or unreadable
        if (!idOf(fd, root) || scan.visited.contains(root)) {
            ::close(fd);
            continue;
        }
        scan.visited.insert(root);
        scan.scan(path, fd, root);   // closes fd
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
