#include "playback/PlaybackWatch.h"

#include "player/Player.h"
#include "platform/MediaPlayer.h"

namespace {

// The tick's once-a-second work runs when its cycle count reaches this.
constexpr int TickCycleEnd = 100;
// A position that moves further than this from where playing would have taken it was set.
constexpr qint64 JumpMs = 1000;

} // namespace

PlaybackWatch::PlaybackWatch(Player& app) : app_(app) { since_.start(); }

PlaybackWatch::Status PlaybackWatch::statusOf(const PlayerState& state)
{
    return !state.FileLoaded ? Status::Stopped : state.Paused ? Status::Paused : Status::Playing;
}

void PlaybackWatch::observe()
{
    const PlayerState& state = app_.state;
    const bool opened = state.FileLoaded && (!loaded_ || state.CurrentFile != file_);
    loaded_ = state.FileLoaded;
    if (opened) {
        file_ = state.CurrentFile;
        ++files_;
        try {
            picture_ = app_.player().videoStreamCount() > 0;
        } catch (const std::exception&) {   // the engine lost the file: it shows nothing
            picture_ = false;
        }
        position_ = app_.player().position();
        since_.restart();
        emit fileOpened();
    }
    const Status now = statusOf(state);
    if (now != status_) {
        status_ = now;
        emit statusChanged();
    }
    if (state.FileLoaded && !opened) lookForJump();
    if (state.TickCycle == TickCycleEnd) emit secondPassed();
}

void PlaybackWatch::movedTo(qint64 ms)
{
    position_ = ms;
    since_.restart();
    emit seeked(ms);
}

void PlaybackWatch::lookForJump()
{
    const qint64 now = app_.player().position();
    const qint64 played = status_ == Status::Playing ? since_.restart() : (since_.restart(), 0);
    const qint64 before = position_;
    position_ = now;
    if (now < before - JumpMs || now > before + played + JumpMs) emit seeked(now);
}
