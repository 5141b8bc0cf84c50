/*
 * Carries out the transport commands on the engine and the view: the four skip buttons, pause,
 * seeking and volume. Button tags 1 to 4 index skipButtons, each naming a seconds field in
 * PlayerState, a direction and a notice. Holding a button through HoldTick opens an amount editor;
 * CommitJumpEdit stores what was typed and CloseAmountEditor hides it.
 */
#include "playback/Transport.h"

#include "platform/MediaPlayer.h"
#include "playback/AudioTags.h"
#include "platform/Utilities.h"
#include "player/Player.h"
#include "player/PlayerView.h"

namespace {

// Calls of HoldTick a button must be held through before its amount editor opens.
constexpr int HoldTicksToEdit = 200;
// Typed amounts from 1 to this are kept; anything else leaves the amount unchanged.
constexpr int LargestAmount = 1799;

struct SkipButton {
    quint16 PlayerState::*amount;
    int direction;
    const char* notice;
};
// Order matters: tag n uses entry n - 1.
const SkipButton skipButtons[] = {
    {&PlayerState::SkipBackSeconds, -1, "Skip Back: "},
    {&PlayerState::SkipForwardSeconds, +1, "Skip Forward: "},
    {&PlayerState::JumpBackSeconds, -1, "Jump Back: "},
    {&PlayerState::JumpForwardSeconds, +1, "Jump Forward: "},
};

// Tags outside 1 to 4 give nullptr: SkipAmount returns 0 and SkipBy does nothing.
const SkipButton* buttonOf(int tag) { return tag >= 1 && tag <= 4 ? &skipButtons[tag - 1] : nullptr; }

} // namespace

int SkipAmount(const Player& app, int tag)
{
    const SkipButton* button = buttonOf(tag);
    return button ? app.state.*(button->amount) : 0;
}

void SkipBy(Player& app, int tag)
{
    const SkipButton* button = buttonOf(tag);
    // While an amount editor is open, the skip buttons do nothing.
    if (!button || app.state.EditedButton != 0) return;   // the click that ends a hold
    const int amount = app.state.*(button->amount);
    MediaPlayer& player = app.player();
    // Works in whole seconds: at 12,700 ms, skipping back 5 gives (12 - 5) * 1000 = 7,000 ms.
    player.setPosition((player.position() / 1000 + button->direction * amount) * 1000);
    app.view().flash(button->notice + SecsToTime(amount).mid(3, 5));
}

void HoldTick(Player& app)
{
    PlayerState& state = app.state;
    // Counting starts only while a button is held; the editor opens on call 201, and clearing
    // HeldButton keeps it from opening again.
    if (state.HeldButton == 0 || ++state.HoldTicks <= HoldTicksToEdit) return;
    state.EditedButton = state.HeldButton;
    app.view().showAmountEditor(state.HeldButton, SkipAmount(app, state.HeldButton));
    state.HeldButton = 0;
}

void CommitJumpEdit(Player& app, const QString& typed)
{
    const int value = TextToInt(typed);
    if (const SkipButton* button = buttonOf(app.state.EditedButton); button && value >= 1 && value <= LargestAmount)
        app.state.*(button->amount) = quint16(value);
    CloseAmountEditor(app);
}

void CloseAmountEditor(Player& app)
{
    app.state.EditedButton = 0;
    // A button of 0 hides the editor.
    app.view().showAmountEditor(0, 0);
}

void TogglePause(Player& app)
{
    PlayerState& state = app.state;
    if (state.Paused) app.player().resume();
    else app.player().pause();
    state.Paused = !state.Paused;
    // The engine and the flag flip even with no file loaded; only the title and notice need one.
    if (!state.FileLoaded) return;
    ShowPlayingTitle(app);
    if (state.Paused) app.view().flash("Paused");
}

void ShowPlayingTitle(Player& app)
{
    app.view().showTitle((app.state.Paused ? "Paused: " : "Playing: ") + ShownName(app.state, app.state.CurrentFile));
}

// Hundredths times 10 are milliseconds; widening first keeps large positions from overflowing int.
void SeekPlayerTo(Player& app, int hundredths) { app.player().setPosition(qint64(hundredths) * 10); }

void SeekTo(Player& app, qint64 hundredths)
{
    PlayerState& state = app.state;
    // Clamped to 0..SeekLength: -50 becomes 0.
    state.SeekPosition = int(qBound(qint64(0), hundredths, qint64(state.SeekLength)));
    app.view().showSeekPosition(state.SeekPosition);
    app.player().setPosition(qint64(state.SeekPosition) * 10);
}

void SetVolume(Player& app, int position, bool announce)
{
    PlayerState& state = app.state;
    state.Volume = position;
    state.Muted = false;
    app.view().showVolume(position, false);
    // The engine gets the bar's value plus 600, so bar 0 is still audible; only muting sends 0.
    // Announced as a quarter: 400 shows "Volume: 100".
    app.player().setVolume(0, position + 600);
    if (announce) app.view().flash("Volume: " + IntToText(position / 4));
}

void StepVolume(Player& app, int step)
{
    // A volume key makes the sound come back, as the bar does.
    SetVolume(app, qBound(0, app.state.Volume + step, VolumeMax), true);
}

void ToggleMute(Player& app)
{
    PlayerState& state = app.state;
    if (!state.Muted) {
        // Volume stays as it was so the bar keeps its level; SavedVolume is what unmuting
        // restores.
        state.SavedVolume = quint16(state.Volume);
        app.player().setVolume(0, 0);   // true silence, below the bar's range
        state.Muted = true;
        app.view().showVolume(state.Volume, true);
        app.view().flash("Mute");
    } else {
        state.Volume = state.SavedVolume;
        app.player().setVolume(0, state.Volume + 600);
        state.Muted = false;
        app.view().showVolume(state.Volume, false);
    }
}
