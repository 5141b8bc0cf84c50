#include "desktop/MprisValues.h"

#include "platform/Utilities.h"
#include "platform/MimeTypes.h"

#include <QDBusObjectPath>
#include <QDir>
#include <QUrl>

QString LocalFileOfUri(const QString& uri)
{
    const QUrl url(uri, QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile() || !(url.host().isEmpty() || url.host() == "localhost")) return {};
    const QString path = url.toLocalFile();
    return QDir::isAbsolutePath(path) ? path : QString();
}

QStringList SupportedMimeTypes(const QString& videoExtensions, const QString& audioExtensions)
{
    QString both = videoExtensions + audioExtensions;
    QStringList unknown;
    return MimeTypesOf(both.remove('.').split('|', Qt::SkipEmptyParts), unknown);
}

qint64 StoredDurationMs(const QString& duration)
{
    const QStringList parts = duration.split(':');
    if (parts.size() != 3) return 0;
    qint64 seconds = 0;
    for (const QString& part : parts) {
        bool number = false;
        seconds = seconds * 60 + part.toInt(&number);
        if (!number) return 0;
    }
    return seconds * 1000;
}

QVariantMap TrackMetadata(const QString& trackId, const QString& fileName, const QString& pseudonym, qint64 lengthMs)
{
    QVariantMap metadata{
        {"mpris:trackid", QVariant::fromValue(QDBusObjectPath(trackId))},
        {"xesam:title", pseudonym.isEmpty() ? NameOfPath(fileName) : pseudonym},
        {"xesam:url", QUrl::fromLocalFile(fileName).toString(QUrl::FullyEncoded)},
    };
    if (lengthMs > 0) metadata.insert("mpris:length", lengthMs * 1000);
    return metadata;
}
