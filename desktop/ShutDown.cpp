/*
 * Runs the shutdown count-down kept in PlayerState: ShutdownCountdown holds the minutes left, or
 * -1 when none runs, and LastMinuteStamp holds the clock minute last counted. AskShutdownMinutes
 * starts or cancels it. CountDownToShutdown takes off one minute each time the clock's minute
 * changes, and at zero ShutDownComputer runs the power-off command and closes the main window.
 */
#include "desktop/ShutDown.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Utilities.h"
#include "player/Player.h"
#include "player/PlayerView.h"

namespace {

int minuteStamp(const Player& app)
{
    const QTime now = app.services.clock->now().time();
    // Hours and minutes as one number, 14:07 as 1407; it is only compared for a change, never used
    // in arithmetic.
    return now.hour() * 100 + now.minute();
}

void cancel(Player& app)
{
    app.state.ShutdownCountdown = -1;
    app.state.LastMinuteStamp = 0;
    app.view().showShutdownCountdown(-1);
}

} // namespace

void AskShutdownMinutes(Player& app)
{
    PlayerState& state = app.state;
    const QString answer = app.dialogs().askText("Shut Down Computer..", "Enter number of minutes until shutdown. Type off to cancel.",
                                                 IntToText(state.ShutdownCountdown)).trimmed();
    // Handing back the prefilled "-1" unchanged, or giving no answer, leaves everything as it was.
    if (answer == "-1" || answer.isEmpty()) return;
    // "off" is accepted in any letter case.
    if (answer.toUpper() == "OFF") return cancel(app);
    bool whole = false;
    const int minutes = answer.toInt(&whole);
    if (!whole || minutes < 1) {
        // A count-down that would never end, or end without a shutdown, is refused.
        app.dialogs().showInfo("Enter a number of minutes, or off..");
        return;
    }
    state.ShutdownCountdown = minutes;
    state.LastMinuteStamp = minuteStamp(app);   // the first minute less comes at the next change of minute
    app.view().showShutdownCountdown(minutes);
}

void EditorTitleDoubleClicked(Player& app)
{
    if (app.state.ShutdownCountdown != -1) cancel(app);
    else AskShutdownMinutes(app);
}

void CountDownToShutdown(Player& app)
{
    PlayerState& state = app.state;
    const int stamp = minuteStamp(app);
    // Compared only for equality, so a jump from 1407 to 1409 between calls still takes off just
    // one minute.
    if (stamp == state.LastMinuteStamp) return;
    const int minutes = --state.ShutdownCountdown;
    state.LastMinuteStamp = stamp;
    app.view().showShutdownCountdown(minutes);
    // Warns at every fifth minute, 0 included, just before the shutdown.
    if (minutes % 5 == 0) app.view().flash("Computer Shut Down in " + IntToText(minutes) + " Minutes..");
    if (minutes == 0) {
        // Back to -1, the state of no count-down, before the power-off runs.
        state.ShutdownCountdown = -1;
        ShutDownComputer(app);
    }
}

void ShutDownComputer(Player& app)
{
    RunFile(ShutDownCommand, *app.services.shell, app.dialogs());
    app.view().closeMainWindow();
}
