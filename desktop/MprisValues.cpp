/*
 * Builds the values the player publishes over MPRIS from plain text and tags, with no bus
 * connection. Each function stands alone: a URI is reduced to an absolute local path, the
 * extension lists become MIME types, a stored "hh:mm:ss" becomes milliseconds, and TrackMetadata
 * packs the title, length and tags into the xesam and mpris keys.
 */
#include "desktop/MprisValues.h"

#include "platform/Utilities.h"
#include "platform/MimeTypes.h"

#include <QDBusObjectPath>
#include <QDir>
#include <QUrl>

QString LocalFileOfUri(const QString& uri)
{
    const QUrl url(uri, QUrl::StrictMode);
    // Strict parsing rejects malformed URIs; any host other than an empty one or localhost names
    // another machine.
    if (!url.isValid() || !url.isLocalFile() || !(url.host().isEmpty() || url.host() == "localhost")) return {};
    const QString path = url.toLocalFile();
    return QDir::isAbsolutePath(path) ? path : QString();
}

QStringList SupportedMimeTypes(const QString& videoExtensions, const QString& audioExtensions)
{
    QString both = videoExtensions + audioExtensions;
    QStringList unknown;
    // "|.avi||.mp3|" loses its dots and empty entries to give ["avi", "mp3"]; the unknown
    // extensions collected here are discarded.
    return MimeTypesOf(both.remove('.').split('|', Qt::SkipEmptyParts), unknown);
}

qint64 StoredDurationMs(const QString& duration)
{
    const QStringList parts = duration.split(':');
    if (parts.size() != 3) return 0;
    qint64 seconds = 0;
    for (const QString& part : parts) {
        bool number = false;
        // E.g. "01:02:03" gives 1, then 62, then 3723 seconds, or 3 723 000 ms; any part that is
        // not a number gives 0.
        seconds = seconds * 60 + part.toInt(&number);
        if (!number) return 0;
    }
    return seconds * 1000;
}

QVariantMap TrackMetadata(const QString& trackId, const QString& fileName, const QString& pseudonym, qint64 lengthMs,
                          const TrackTags& tags)
{
    const QString title = !pseudonym.isEmpty() ? pseudonym : !tags.title.isEmpty() ? tags.title : NameOfPath(fileName);
    QVariantMap metadata{
        {"mpris:trackid", QVariant::fromValue(QDBusObjectPath(trackId))},
        {"xesam:title", title},
        {"xesam:url", QUrl::fromLocalFile(fileName).toString(QUrl::FullyEncoded)},
    };
    // MPRIS lengths are in microseconds.
    if (lengthMs > 0) metadata.insert("mpris:length", lengthMs * 1000);
    if (!tags.artist.isEmpty()) metadata.insert("xesam:artist", QStringList{tags.artist});
    if (!tags.album.isEmpty()) metadata.insert("xesam:album", tags.album);
    if (!tags.coverFile.isEmpty()) metadata.insert("mpris:artUrl", QUrl::fromLocalFile(tags.coverFile).toString(QUrl::FullyEncoded));
    return metadata;
}
