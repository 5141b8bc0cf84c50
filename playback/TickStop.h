#pragma once
// Holds the 10 ms playback tick still while a command asks the user or rewrites
// library records the tick also writes; the tick runs again when it goes.

#include "player/Player.h"
#include "player/PlayerView.h"

class TickStop {
public:
    explicit TickStop(Player& player) : view_(player.view()), wasRunning_(view_.holdTick()) {}
    ~TickStop()
    {
        if (wasRunning_) view_.releaseTick();
    }
    TickStop(const TickStop&) = delete;
    TickStop& operator=(const TickStop&) = delete;

private:
    PlayerView& view_;
    bool wasRunning_;
};
