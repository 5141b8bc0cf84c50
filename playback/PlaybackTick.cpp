#include "playback/PlaybackTick.h"

#include "desktop/ShutDown.h"
#include "desktop/UpdateCheck.h"
#include "desktop/UpdateSchedule.h"
#include "effects/EffectChains.h"
#include "library/LibraryRecord.h"
#include "library/Watched.h"
#include "platform/Clock.h"
#include "platform/MediaPlayer.h"
#include "platform/Pointer.h"
#include "player/Player.h"
#include "player/PlayerView.h"
#include "playback/ChapterMarks.h"
#include "playback/PlayRequest.h"
#include "playback/Transport.h"
#include "subtitles/Subtitles.h"

namespace {

constexpr int TickCycleEnd = 100;

UpdateSchedule chosenSchedule(const PlayerState& state)
{
    if (state.UpdateDaily) return UpdateSchedule::Daily;
    if (state.UpdateWeekly) return UpdateSchedule::Weekly;
    if (state.UpdateMonthly) return UpdateSchedule::Monthly;
    return UpdateSchedule::Never;
}

// Duty 1: the start-up work deferred to the first tick. The output devices are listed
// by the picker as it shows: probing every audio system costs the engine most of a megabyte.
void startUp(Player& app)
{
    PlayerState& state = app.state;
    state.FirstTick = false;
    app.view().remindOfCodecPack();
    const int today = DayNumberOf(app.services.clock->now().date());
    if (UpdateCheckDue(chosenSchedule(state), today, state.LastUpdateCheckDay)) CheckForUpdates(app, 1);
    app.view().flash("Hello " + state.UserName);
    app.view().showTrayIcon();
}

// Duty 9: elapsed, hundredths, duration and remaining time, both seek bars, the progress strip.
void showTimes(Player& app)
{
    PlayerState& state = app.state;
    const qint64 shown = state.SeekPosition;
    int bars = -1;
    // While the left button is held the bars stay where the user drags them.
    if (!app.services.pointer->leftButtonDown()) {
        bars = qBound(0, int(app.player().position() / 10), state.SeekLength);
        state.SeekPosition = bars;
    }
    app.view().showTimes(shown, bars, app.player().duration());
}

// Duty 10: the library keeps the furthest point reached; a file watched to within
// 3 seconds of its end starts counting afresh at its next viewing.
void trackFurthestPosition(Player& app)
{
    PlayerState& state = app.state;
    if (state.CurrentRecord < 0 || state.CurrentRecord >= state.LibraryList.size()) return;
    QStringList fields = SplitRecord(state.LibraryList[state.CurrentRecord]);
    // A file seen to its end stays watched when its furthest position counts afresh or follows a seek back.
    if (WatchedShareOf(fields[Field::Elapsed], fields[Field::Duration]).watched) fields[Field::WatchedMark] = "1";
    if (state.ResetElapsed && TextToInt(fields[Field::Elapsed]) + 300 > app.player().duration() / 10)
        fields[Field::Elapsed] = "0";
    const int position = state.SeekPosition;
    if (position > TextToInt(fields[Field::Elapsed]) || !state.PreserveMaxElapsed) {
        fields[Field::Elapsed] = IntToText(position);
        state.LibraryList[state.CurrentRecord] = JoinRecord(fields);
    }
}

// Duty 7: with nothing loaded or requested, the first queued file is requested.
void takeQueued(Player& app)
{
    PlayerState& state = app.state;
    if (state.Repeat || !state.PendingFile.isEmpty() || state.FileLoaded || state.QueuedList.isEmpty()) return;
    const QString line = state.QueuedList.takeFirst();
    state.PendingFile = SplitRecord(line)[Field::FileName];
    // A file queued as it was opened from outside goes on where it was left.
    state.ResumeFile = state.ResumeQueued.removeOne(line) ? state.PendingFile : QString();
    if (state.QueuedList.isEmpty()) state.ResumeQueued.clear();
    app.view().showQueueChanged();
}

// Duty 20: skip the first seconds of every file and stop before its last ones.
void ignoreJump(Player& app)
{
    PlayerState& state = app.state;
    MediaPlayer& player = app.player();
    const int s = state.SeekPosition / 100;
    if (s < state.JumpForwardSeconds) {
        player.setPosition(qint64(state.JumpForwardSeconds) * 1000);
    } else if (state.SeekLength / 100 - state.JumpBackSeconds < s) {
        player.setPosition(player.position());
        player.stop();
        state.FileLoaded = false;
        ShowNothingPlaying(app);
    }
}

// Duty 21: the left button down after a pop-up menu means the menu has gone.
void clearPopupFlag(Player& app)
{
    if (app.state.PopupOpen && app.services.pointer->leftButtonDown()) app.state.PopupOpen = false;
}

// Duty 22: the bass comes in over the first 50 ticks of a file, then takes the user's setting.
void rampBass(Player& app)
{
    PlayerState& state = app.state;
    --state.BassRamp;
    ApplyTrueBass(app.player(), state.BassRamp);
    if (state.BassRamp == 0) ApplyTrueBass(app.player(), state.Bass);
}

// The subtitle timer wakes the program a hundred times a second: only while subtitles play.
void runSubtitleTimerWhenNeeded(Player& app)
{
    const PlayerState& state = app.state;
    const bool shown = state.FileLoaded && !state.SubtitleList.isEmpty() && state.SubtitlesOn;
    app.view().runSubtitleTimer(shown && !state.Paused);
    // Paused, the tick itself keeps the cue right (a seek while paused changes it).
    if (shown && state.Paused) SubtitleDisplayTick(app);
}

} // namespace

bool NothingToTickFor(const Player& app)
{
    const PlayerState& state = app.state;
    return !state.FirstTick && (!state.FileLoaded || state.Paused) && state.PendingFile.isEmpty() &&
           state.ShutdownCountdown == -1 && state.HeldButton == 0 && state.BassRamp == 0;
}

void RunPlaybackTick(Player& app)
{
    PlayerState& state = app.state;
    PlayerView& view = app.view();
    if (state.FirstTick) startUp(app);
    view.showProgressStrip();
    if (state.ShutdownCountdown != -1) CountDownToShutdown(app);
    state.TickCycle = state.TickCycle < TickCycleEnd ? state.TickCycle + 1 : 0;
    view.followPointer();
    takeQueued(app);
    ServePendingFile(app);
    if (state.FileLoaded) showTimes(app);
    if (state.FileLoaded && state.TickCycle == TickCycleEnd) {
        trackFurthestPosition(app);
        ApplySubtitleShadow(app);
    }
    view.keepWindows();
    HoldTick(app);
    PlaceSubtitleOverlay(app);
    ShowSubtitleControls(app);
    if (state.CloseEditorWhenMaximised) view.stepEditorAsideWhenMaximised();
    if (state.FileLoaded && state.IgnoreJump) ignoreJump(app);
    clearPopupFlag(app);
    if (state.BassRamp > 0) rampBass(app);
    view.showEffectStates(app.player().audioEffectsEnabled(), app.player().videoEffectsEnabled());
    runSubtitleTimerWhenNeeded(app);
    if (state.FileLoaded && !state.SkipList.isEmpty() && state.SkipRangesAutomatically) ApplySkipRanges(app);
    OfferSkip(app);
}
