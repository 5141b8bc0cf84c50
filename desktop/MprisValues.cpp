#include "desktop/MprisValues.h"

#include "app/stuff/Utilities.h"
#include "library/LibraryRecord.h"

#include <QDBusObjectPath>
#include <QDir>
#include <QMimeDatabase>
#include <QUrl>

QString LocalFileOfUri(const QString& uri)
{
    const QUrl url(uri, QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile() || !(url.host().isEmpty() || url.host() == "localhost")) return {};
    const QString path = url.toLocalFile();
    return QDir::isAbsolutePath(path) ? path : QString();
}

QStringList MimeTypesOf(const QString& videoExtensions, const QString& audioExtensions)
{
    const QMimeDatabase database;
    QStringList types;
    for (const QString& extension : (videoExtensions + audioExtensions).split('|', Qt::SkipEmptyParts)) {
        const QMimeType type = database.mimeTypeForFile("file" + extension, QMimeDatabase::MatchExtension);
        if (type.isValid() && !type.isDefault() && !types.contains(type.name())) types << type.name();
    }
    return types;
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

QVariantMap TrackMetadata(const QString& trackId, const QString& record, qint64 lengthMs)
{
    const QStringList fields = SplitRecord(record);
    const QString& pseudonym = fields[Field::Pseudonym];
    QVariantMap metadata{
        {"mpris:trackid", QVariant::fromValue(QDBusObjectPath(trackId))},
        {"xesam:title", pseudonym.isEmpty() ? NameOfPath(fields[Field::FileName]) : pseudonym},
        {"xesam:url", QUrl::fromLocalFile(fields[Field::FileName]).toString(QUrl::FullyEncoded)},
    };
    if (lengthMs > 0) metadata.insert("mpris:length", lengthMs * 1000);
    return metadata;
}
