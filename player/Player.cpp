/*
 * Builds the core and tells the user, through its dialogs, about files it could not write or could
 * read only in part. Each message is shown at most once per key, kept in a private set: the reason
 * for write failures, the path for partial reads.
 */
#include "player/Player.h"
#include "platform/Dialogs.h"
#include "platform/Utilities.h"

Player::Player(const Services& services) : services(services)
{
    // At most one worker thread, so tasks queued here run one at a time and never alongside each
    // other.
    libraryTasks.setMaxThreadCount(1);
}

void Player::writeFailed(const QString& file, const QString& reason)
{
    if (toldWriteFailures_.contains(reason)) return;
    toldWriteFailures_.insert(reason);
    dialogs().showInfo("Cannot write " + file + (reason.isEmpty() ? "." : ": " + reason + "."));
}

void Player::fileReadInPart(const QString& kind, const QString& path, qint64 limit)
{
    if (toldReadInPart_.contains(path)) return;
    toldReadInPart_.insert(path);
    // Whole units, cut down by the shift: a limit of 1048576 gives "1 MiB", 1572864 also gives "1
    // MiB", and 524288 gives "512 KiB".
    const QString size = limit >= (1 << 20) ? IntToText(limit >> 20) + " MiB" : IntToText(limit >> 10) + " KiB";
    dialogs().showInfo("The " + kind + " " + path + " is far larger than any " + kind + ": only its first " + size +
                       " were read, the rest was ignored, and the file is left as it is.");
}
