#include "app/HandOff.h"

#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "platform/Clock.h"
#include "platform/MediaPlayer.h"
#include "platform/SingleInstance.h"

// A file playing for less than this counts as just started.
constexpr qint64 JustStartedMs = 10000;

bool SendHandOff(Mailbox& mailbox, const QString& fileName)
{
    return mailbox.update([&](QString& text) { text += fileName + HandOffEnd; });
}

QString TakeHandOff(QString& text)
{
    const qsizetype end = text.indexOf(HandOffEnd);
    if (end < 0) return {};
    const QString name = text.left(end);
    text.remove(0, end + 1);
    return name;
}

void ReceiveHandOff(Moravelle& app)
{
    QString name;
    if (!app.services.mailbox->update([&](QString& text) { name = TakeHandOff(text); }) || name.isEmpty()) return;
    PlayerState& state = app.state;
    if (!state.FileLoaded || app.player().Position_Get_Time() >= JustStartedMs) {
        state.PendingFile = name;
        return;
    }
    const QString sep = FieldSeparator;
    state.QueuedList << TimeStamp(app.services.clock->now()) + sep + name + sep + "0" + sep + "no duration" + sep +
                            "none" + sep;
    app.mainWindow->Flash(NameOfPath(name) + " added to queued playlist..");
}
