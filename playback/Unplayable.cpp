#include "playback/Unplayable.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace {

// Media kinds the shared MIME database files under application/.
const char* const applicationMedia[] = {"application/ogg", "application/x-matroska", "application/vnd.ms-asf",
                                        "application/vnd.rn-realmedia", "application/mxf"};

bool isMediaType(const QString& name)
{
    if (name.startsWith("video/") || name.startsWith("audio/")) return true;
    for (const char* media : applicationMedia)
        if (name == QLatin1String(media)) return true;
    return false;
}

// The file's first bytes name a media container, whatever its name says.
bool looksLikeMedia(const QString& path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent);
    if (isMediaType(type.name())) return true;
    for (const QString& ancestor : type.allAncestors())
        if (isMediaType(ancestor)) return true;
    return false;
}

// Failures of the engine itself (libmpv missing, an output that cannot open), which no file causes.
bool isEngineFault(const QString& engineError)
{
    return engineError.startsWith("libmpv") || engineError.startsWith("mpv could not") ||
           engineError.contains("output initialization failed");
}

} // namespace

QString WhyUnplayable(const QString& path, const QString& engineError)
{
    const QFileInfo file(path);
    if (!file.exists()) return "no such file";
    if (file.isDir()) return "a folder, not a media file";
    if (file.size() == 0) return "empty file";
    if (!file.isReadable()) return "no permission to read it";
    if (isEngineFault(engineError)) return engineError;
    return looksLikeMedia(path) ? "damaged file" : "not a media file";
}
