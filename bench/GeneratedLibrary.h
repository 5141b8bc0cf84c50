#pragma once
// A library as a lifetime of viewing makes it: series of 500 episodes in seasons of 50, a third in a
// playlist, pins and a pseudonym on some, chapters with a skip range on every hundredth, every seventh series
// named with accents. Record `records / 2` is the file "known.mkv" in the media folder.
#include "library/LibraryRecord.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>

// Record i of such a library of `records`, and (when `makeFiles`) the file it names, empty, so that the
// purge must look at each.
inline QString generatedRecord(const QString& mediaFolder, int i, int records, bool makeFiles)
{
    const QString series = QString(i / 500 % 7 ? "Series %1" : "Série café %1").arg(i / 500, 4, 10, QChar('0'));
    const QString season = QString::number(i / 50 % 10 + 1).rightJustified(2, '0');
    const QString folder = QString("%1/%2/Season %3").arg(mediaFolder, series, season);
    const QString path = QString("%1/%2 - S%3E%4 - Episode Title %5.mkv")
                             .arg(folder, series, season, QString::number(i % 50 + 1).rightJustified(2, '0'))
                             .arg(i);
    if (makeFiles) {
        if (i % 50 == 0) QDir().mkpath(folder);   // a season's first episode
        QFile(path).open(QIODevice::WriteOnly);
    }
    QStringList f(Field::Count);
    // Plays at their own seconds, in an order unlike the library's.
    f[Field::LastPlayed] = QDateTime(QDate(2015, 1, 1), QTime(0, 0)).addSecs(qint64(i) * 7919 % 300000000).toString("yyyyMMddHHmmss");
    f[Field::FileName] = i == records / 2 ? mediaFolder + "/known.mkv" : path;
    f[Field::Elapsed] = QString::number(qint64(i) * 7919 % 253000);   // hundredths of a second
    f[Field::Duration] = "00:42:10";
    f[Field::Playlist] = i % 3 ? "none" : "Favourites";
    f[Field::ViewCount] = QString::number(i % 9 + 1);
    if (i % 10 == 0) f[Field::AspectPin] = "2";
    if (i % 13 == 0) f[Field::AudioTrackPin] = "2";
    if (i % 50 == 0) f[Field::Pseudonym] = QString("Pilot of %1").arg(series);
    if (i % 100 == 0)
        f[Field::Chapters] = QString("000100Intro") + ChapterPosition + "6000" + ChapterEnd + "000130Skip From Here" +
                             ChapterPosition + "9000" + ChapterEnd + "000200Skip To Here" + ChapterPosition + "12000" +
                             ChapterEnd;
    return JoinRecord(f);
}

inline QStringList makeLibrary(const QString& mediaFolder, int records, bool makeFiles = true)
{
    QStringList lines;
    lines.reserve(records);
    for (int i = 0; i < records; ++i) lines << generatedRecord(mediaFolder, i, records, makeFiles);
    return lines;
}

// The library file itself, written as the player writes it, without holding the library in memory.
inline bool writeGeneratedLibrary(const QString& lumpPath, const QString& mediaFolder, int records, bool makeFiles = true)
{
    QFile lump(lumpPath);
    if (!lump.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    for (int i = 0; i < records; ++i)
        if (lump.write(generatedRecord(mediaFolder, i, records, makeFiles).toUtf8() + "\r\n") < 0) return false;
    return true;
}
