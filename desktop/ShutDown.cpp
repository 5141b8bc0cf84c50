#include "desktop/ShutDown.h"

#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "platform/Utilities.h"
#include "app/PlaylistEditor.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

#include <QLabel>

namespace {

const QString NoCountdownTitle = QStringLiteral("PlayList Editor");

int minuteStamp(const Moravelle& app)
{
    const QTime now = app.services.clock->now().time();
    return now.hour() * 100 + now.minute();
}

void showCountdownTitle(Moravelle& app, int minutes)
{
    app.playlistEditor->titleLabel->setText("Playlist Editor: Shutting Computer Down in " + IntToText(minutes) +
                                            (minutes == 1 ? " Minute.." : " Minutes..") + " Double-Click to Abort..");
}

void cancel(Moravelle& app)
{
    app.state.ShutdownCountdown = -1;
    app.state.LastMinuteStamp = 0;
    app.playlistEditor->titleLabel->setText(NoCountdownTitle);
}

} // namespace

void AskShutdownMinutes(Moravelle& app)
{
    PlayerState& state = app.state;
    const QString answer = app.dialogs().askText("Shut Down Computer..", "Enter number of minutes until shutdown. Type off to cancel.",
                                                 IntToText(state.ShutdownCountdown)).trimmed();
    if (answer == "-1" || answer.isEmpty()) return;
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
    showCountdownTitle(app, minutes);
}

void EditorTitleDoubleClicked(Moravelle& app)
{
    if (app.state.ShutdownCountdown != -1) cancel(app);
    else AskShutdownMinutes(app);
}

void CountDownToShutdown(Moravelle& app)
{
    PlayerState& state = app.state;
    const int stamp = minuteStamp(app);
    if (stamp == state.LastMinuteStamp) return;
    const int minutes = --state.ShutdownCountdown;
    state.LastMinuteStamp = stamp;
    showCountdownTitle(app, minutes);
    if (minutes % 5 == 0) app.mainWindow->Flash("Computer Shut Down in " + IntToText(minutes) + " Minutes..");
    if (minutes == 0) {
        state.ShutdownCountdown = -1;
        ShutDownComputer(app);
    }
}

void ShutDownComputer(Moravelle& app)
{
    RunFile(ShutDownCommand, *app.services.shell, app.dialogs());
    app.mainWindow->close();
}
