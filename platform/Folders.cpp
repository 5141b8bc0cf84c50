/*
 * Resolves the player's folders from QStandardPaths and the program's location, and offers two raw
 * folder operations. Recursive deletion refuses a path that is empty, the root or the home folder.
 * The entry listing uses opendir and readdir directly, so a read error can be told apart from a
 * folder that is simply empty.
 */
#include "platform/Folders.h"

#include <cerrno>
#include <dirent.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString withSlash(const QString& path) { return path.endsWith('/') ? path : path + "/"; }
} // namespace

QString dataFolder()
{
    // mkpath also creates any missing parents, so callers can write into the folder at once.
    const QString folder =
        withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) + "quillfiles/";
    QDir().mkpath(folder);
    return folder;
}

QString programFolder()
{
    const QString beside = withSlash(QCoreApplication::applicationDirPath());
    const QString installed = withSlash(QDir::cleanPath(beside + MORAVELLE_HELPERS_FROM_PROGRAM));
    // The installed helpers folder is used only when it exists as a folder; otherwise the
    // program's own folder is returned.
    return QFileInfo(installed).isDir() ? installed : beside;
}

QString cacheFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : withSlash(cache);   // created only when something is written there
}

QString desktopFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return desktop.isEmpty() ? QStringLiteral("No Desktop Folder found.") : desktop;
}

QString specialFolder(int folder, bool canCreate)
{
    QStandardPaths::StandardLocation location;
    switch (folder) {
    case 0x00: location = QStandardPaths::DesktopLocation; break;
    case 0x05: location = QStandardPaths::DocumentsLocation; break;
    case 0x0D: location = QStandardPaths::MusicLocation; break;
    case 0x0E: location = QStandardPaths::MoviesLocation; break;
    case 0x1A: location = QStandardPaths::GenericDataLocation; break;
    case 0x27: location = QStandardPaths::PicturesLocation; break;
    default: return {};
    }
    const QString path = QStandardPaths::writableLocation(location);
    if (canCreate && !path.isEmpty()) QDir().mkpath(path);
    return path;
}

void deleteFolder(const QString& path)
{
    QString folder = path;
    while (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
    if (folder.isEmpty() || QDir(folder).isRoot() || QDir(folder) == QDir::home()) return;
    QDir(folder).removeRecursively();
}

std::optional<QStringList> folderEntryNames(const QString& folder)
{
    DIR* listing = opendir(QFile::encodeName(folder).constData());
    if (!listing) return std::nullopt;
    QStringList names;
    // readdir returns null both at the end and on an error and sets errno only on an error, so
    // errno is cleared first.
    errno = 0;
    while (const dirent* entry = readdir(listing))
        if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0) names << QFile::decodeName(entry->d_name);
    const bool complete = errno == 0;   // a read error would give a short list
    closedir(listing);
    if (!complete) return std::nullopt;
    return names;
}
