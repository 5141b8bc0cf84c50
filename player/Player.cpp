#include "player/Player.h"
#include "platform/Dialogs.h"

Player::Player(const Services& services) : services(services)
{
    libraryTasks.setMaxThreadCount(1);
}

void Player::writeFailed(const QString& file, const QString& reason)
{
    if (toldWriteFailures_.contains(reason)) return;
    toldWriteFailures_.insert(reason);
    dialogs().showInfo("Cannot write " + file + (reason.isEmpty() ? "." : ": " + reason + "."));
}
