/*
 * Looks up each extension's MIME types by a file name, keeping each type once in first-seen order.
 */
#include "platform/MimeTypes.h"

#include <QMimeDatabase>

QStringList MimeTypesOf(const QStringList& extensions, QStringList& unknown)
{
    const QMimeDatabase database;
    QStringList types;
    for (const QString& extension : extensions) {
        // Only the name is matched, never contents, so the file need not exist.
        const QList<QMimeType> found = database.mimeTypesForFileName("file." + extension);
        if (found.isEmpty()) unknown << extension;
        for (const QMimeType& type : found)
            if (!types.contains(type.name())) types << type.name();
    }
    return types;
}
