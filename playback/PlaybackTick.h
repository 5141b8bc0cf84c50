#pragma once
// The 10 ms heartbeat: runs the tick's duties in their fixed order. The
// player plays on its own; the tick observes it, opens requested files,
// updates the time display and corrects the position.

struct Player;

void RunPlaybackTick(Player& app);
// Stopped or paused with nothing pending, counting down, held or ramping: a tick changes nothing
// that a later one in the same tenth of a second would not.
bool NothingToTickFor(const Player& app);
