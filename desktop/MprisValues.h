#pragma once
// The values the player shows on the session bus, made from the library and the play request's
// rules; no bus is needed to make them.

#include <QString>
#include <QStringList>
#include <QVariantMap>

// The full name of the local file a URI names (percent-decoded), or empty text for anything else:
// other schemes, other hosts, relative paths.
QString LocalFileOfUri(const QString& uri);
// The MIME types of the extensions of both "|.ext|.ext|" lists, each once; extensions the
// desktop's MIME database does not know are left out.
QStringList SupportedMimeTypes(const QString& videoExtensions, const QString& audioExtensions);
// A stored duration "hh:mm:ss" in milliseconds; 0 when it reads as no time ("no duration", "???").
qint64 StoredDurationMs(const QString& duration);
// What an audio file's tags say of it, and the picture file beside it shown as its cover; empty when unknown.
struct TrackTags {
    QString title, artist, album, coverFile;
};
// A track's metadata: the pseudonym as title when it has one, else the tags' title, else the file's name;
// its length when known; the artist (as a list), album and cover from the tags when they have them.
QVariantMap TrackMetadata(const QString& trackId, const QString& fileName, const QString& pseudonym, qint64 lengthMs,
                          const TrackTags& tags = {});
