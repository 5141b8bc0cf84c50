/*
 * Turns the player's numbers and the editor's lines into phrases for a screen reader. Durations
 * are spelled out in words by SpokenDuration, while ShortClock gives clock text. SpokenFileRow
 * splits a library record once and joins its phrases with commas, using WatchedShareOf for the
 * watched state and the row context for missing and playing. SpokenEntry and SpokenChapter parse
 * entries through the playlist store's and the chapters' parsers.
 */
#include "library/SpokenText.h"

#include "library/Chapters.h"
#include "library/LibraryRecord.h"
#include "library/PlaylistStore.h"
#include "library/Watched.h"
#include "platform/Utilities.h"

#include <QStringList>

namespace {

QString counted(qint64 count, const char* unit)
{
    // For example, 1 and "hour" give "1 hour", while 2 gives "2 hours" and 0 gives "0 seconds".
    return QString::number(count) + " " + unit + (count == 1 ? "" : "s");
}

// A stored "hh:mm:ss" duration in seconds; -1 for "no duration", "???" and other unknowns.
qint64 clockSeconds(const QString& text)
{
    const QStringList parts = text.split(':');
    if (parts.size() < 2 || parts.size() > 3) return -1;
    qint64 seconds = 0;
    for (const QString& part : parts) {
        bool number = false;
        const int value = part.toInt(&number);
        if (!number || value < 0) return -1;
        seconds = seconds * 60 + value;
    }
    return seconds;
}

QString timesWatched(int count)
{
    if (count <= 0) return "not watched yet";
    if (count == 1) return "watched once";
    if (count == 2) return "watched twice";
    return "watched " + QString::number(count) + " times";
}

QString spokenDate(const QString& stamp)
{
    static const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
    // Characters 0 to 3 are read as the year, 4 and 5 as the month and 6 and 7 as the day. A part
    // that is not a number reads as 0, so its month or day fails the check below and the date is
    // left unsaid.
    const int year = stamp.mid(0, 4).toInt(), month = stamp.mid(4, 2).toInt(), day = stamp.mid(6, 2).toInt();
    if (month < 1 || month > 12 || day < 1) return {};
    return QString::number(day) + " " + months[month - 1] + " " + QString::number(year);
}

} // namespace

QString SpokenDuration(qint64 seconds)
{
    seconds = qMax<qint64>(0, seconds);
    // 3725 seconds gives 1 hour, 2 minutes and 5 seconds, which is said as "1 hour 2 minutes". 80
    // seconds gives "1 minute 20 seconds".
    const qint64 hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    QStringList parts;
    if (hours) parts << counted(hours, "hour");
    if (minutes) parts << counted(minutes, "minute");
    // Past the hour the seconds are noise when heard.
    if (rest && !hours) parts << counted(rest, "second");
    return parts.isEmpty() ? counted(0, "second") : parts.join(' ');
}

QString SpokenPosition(qint64 seconds, qint64 lengthSeconds)
{
    if (lengthSeconds <= 0) return SpokenDuration(seconds);
    return SpokenDuration(seconds) + " of " + SpokenDuration(lengthSeconds);
}

QString SpokenVolume(int bar, bool muted)
{
    // The bar is divided by 4 in whole numbers, so a bar of 300 gives "75 percent" and 3 gives "0
    // percent".
    return muted ? QString("muted") : QString::number(bar / 4) + " percent";
}

QString SpokenBalance(int balance)
{
    if (balance == 0) return "centre";
    return QString::number(qAbs(balance)) + (balance < 0 ? " to the left" : " to the right");
}

// A speed of 15 tenths gives "1.5 times".
QString SpokenSpeed(int tenths) { return QString::number(tenths / 10.0, 'f', 1) + " times"; }

QString SpokenGain(int gain) { return (gain > 0 ? "+" : "") + QString::number(gain); }

QString ShortClock(qint64 seconds)
{
    seconds = qMax<qint64>(0, seconds);
    const qint64 hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    // 3725 seconds gives "1:02:05" and 754 gives "12:34".
    if (hours) return QString::asprintf("%lld:%02lld:%02lld", hours, minutes, rest);
    return QString::asprintf("%lld:%02lld", minutes, rest);
}

QString SpokenFileRow(const QString& line, const FileRowContext& context)
{
    const QStringList f = SplitRecord(line);
    const QString& file = f[Field::FileName];
    // A pseudonym, when the record has one, is said in place of the file's name.
    QStringList parts{f[Field::Pseudonym].isEmpty() ? NameOfPath(file) : f[Field::Pseudonym]};
    // Without a fileExists callback no row is called missing.
    if (context.fileExists && !context.fileExists(file)) parts << "missing";
    if (!context.currentFile.isEmpty() && file == context.currentFile) parts << "playing";
    parts << timesWatched(TextToInt(f[Field::ViewCount]));
    const WatchedShare share = WatchedShareOf(f[Field::Elapsed], f[Field::Duration], f[Field::WatchedMark]);
    if (share.watched) parts << "seen to the end";
    // The position of a file seen to its end says nothing more, unless a new viewing has begun.
    if (const int elapsed = TextToInt(f[Field::Elapsed]) / 100; elapsed > 0 && (!share.watched || share.partly >= 0))
        parts << "stopped at " + ShortClock(elapsed);
    // A share of 0, a position under one percent, adds no percent.
    if (share.partly > 0) parts << QString::number(share.partly) + " percent in";
    const qint64 length = clockSeconds(f[Field::Duration]);
    parts << (length >= 0 ? "duration " + ShortClock(length) : QString("duration unknown"));
    // A stamp that IsImportStamp accepts says no last-played date.
    if (const QString& stamp = f[Field::LastPlayed]; !IsImportStamp(stamp)) {
        if (const QString date = spokenDate(stamp); !date.isEmpty()) parts << "last played " + date;
    }
    if (!f[Field::Chapters].isEmpty()) parts << "with chapters";
    if (!f[Field::Subtitle].isEmpty()) parts << "with subtitles";
    // The END link matches what LinkRecordsOfRows gives the last row of a chain.
    if (f[Field::Link] == LinkMark + QString("END")) parts << "last of its linked files";
    else if (!f[Field::Link].isEmpty()) parts << "linked to the next file";
    return parts.join(", ");
}

QString SpokenEntry(const QString& entryLine)
{
    const PlaylistEntry entry = ParseEntry(entryLine);
    return entry.name + (entry.isFolder() ? ", folder" : ", playlist");
}

QString SpokenChapter(const QString& entry)
{
    // The chapter position is divided by 100 into the seconds that ShortClock takes.
    return ChapterLabel(entry) + ", at " + ShortClock(ChapterPositionOf(entry) / 100);
}
