/*
 * Turns one library line into the texts and flags of a file-list row. It splits the record, builds
 * tags from the chapters, subtitle and link fields, and shows the pseudonym or file name without
 * its extension. It also gives elapsed time, duration, watched share and the last-played stamp as
 * a date and a time. The context supplies the current file, the type display, the month names and
 * an optional check that the file exists.
 */
#include "library/FileRow.h"

#include "platform/Utilities.h"
#include "library/LibraryRecord.h"
#include "library/Watched.h"

#include <QFileInfo>

FileRowTexts RowTexts(const QString& line, const FileRowContext& context)
{
    const QStringList f = SplitRecord(line);
    FileRowTexts row;
    const QString& file = f[Field::FileName];
    if (!f[Field::Chapters].isEmpty()) row.tags += "[ch] ";
    if (!f[Field::Subtitle].isEmpty()) row.tags += "[sub] ";
    const QString link = f[Field::Link];
    // A link of LinkMark plus "END" gets a right arrow. Any other non-empty link gets a down
    // arrow. Either arrow goes in front of the tags.
    if (link == LinkMark + QString("END")) row.tags = QString(QChar(0x2192)) + " " + row.tags;
    else if (!link.isEmpty()) row.tags = QString(QChar(0x2193)) + " " + row.tags;

    // The extension always comes from the file name, even when a pseudonym is shown.
    const QString suffix = QFileInfo(NameOfPath(file)).suffix();
    row.name = f[Field::Pseudonym].isEmpty() ? NameOfPath(file) : f[Field::Pseudonym];
    if (!suffix.isEmpty()) ReplaceAll("." + suffix, QString(), row.name);
    // Only checked when a fileExists callback is set.
    if (context.fileExists && !context.fileExists(file)) row.name = "[Missing] " + row.name;
    const QString type = context.showFileTypes ? suffix : QString();
    row.typeAndCount = type + " (" + f[Field::ViewCount] + ")";

    row.elapsed = SecsToTime(TextToInt(f[Field::Elapsed]) / 100);
    const WatchedShare share = WatchedShareOf(f[Field::Elapsed], f[Field::Duration], f[Field::WatchedMark]);
    row.watched = share.watched;
    row.partly = share.partly;
    row.duration = f[Field::Duration] == "no duration" ? "Unknown" : f[Field::Duration];
    const QString& stamp = f[Field::LastPlayed];
    if (IsImportStamp(stamp)) {
        row.date = "No Data...";
    } else {
        // Characters 2–3 of the stamp give the year, 4–5 the month, 6–7 the day and 8–13 the time.
        // A month outside 1–12 or missing names leaves the month name empty; index 0 of the names
        // is never used.
        const int month = stamp.mid(4, 2).toInt();
        const QString monthName = context.monthNames && month >= 1 && month <= 12 ? (*context.monthNames)[month] : QString();
        row.date = OrdinalText(stamp.mid(6, 2).toInt()) + " " + monthName + " " + stamp.mid(2, 2);
        row.time = stamp.mid(8, 2) + ":" + stamp.mid(10, 2) + ":" + stamp.mid(12, 2);
    }
    row.playing = file == context.currentFile;
    return row;
}
