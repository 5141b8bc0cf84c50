#pragma once
// Files far larger than any of their kind, made at once: what the file holds, then zero bytes (a hole
// on the disk, with no line end in it) up to the size; and a digest to see a file was left as it was.

#include <QCryptographicHash>
#include <QFile>

inline bool growTo(const QString& path, qint64 size) { return QFile::resize(path, size); }

inline QByteArray digestOf(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (file.open(QIODevice::ReadOnly)) hash.addData(&file);
    return hash.result();
}
