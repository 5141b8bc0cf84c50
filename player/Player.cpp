#include "player/Player.h"

Player::Player(const Services& services) : services(services)
{
    libraryTasks.setMaxThreadCount(1);
}
