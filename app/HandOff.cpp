#include "app/HandOff.h"

#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "platform/Clock.h"
#include "platform/MediaPlayer.h"
#include "platform/SingleInstance.h"
#include "playback/PlayRequest.h"

// A file playing for less than this counts as just started.
constexpr qint64 JustStartedMs = 10000;

namespace {

// The notice says why the file waits instead of playing.
void queue(Moravelle& app, const QString& name, const QString& why)
{
    QueueOpenedFile(app, name);
    app.mainWindow->Flash("Queued, not played now: " + NameOfPath(name) + " - " + why);
}

} // namespace

bool SendHandOff(Mailbox& mailbox, const QString& fileName) { return SendHandOff(mailbox, QStringList{fileName}); }

bool SendHandOff(Mailbox& mailbox, const QStringList& fileNames)
{
    // One write for all: another sender's names never come between them.
    return mailbox.update([&](QString& text) {
        for (const QString& name : fileNames) text += name + HandOffEnd;
    });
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
    // A file already asked for is not replaced: the name waits behind it.
    if (state.PendingFile.isEmpty() && (!state.FileLoaded || app.player().position() >= JustStartedMs)) {
        RequestOpenedFile(app, name);
        return;
    }
    queue(app, name, state.PendingFile.isEmpty() ? "another file has just started" : "another file is opening");
}

void OpenStartFiles(Moravelle& app, const QStringList& fileNames)
{
    if (fileNames.isEmpty()) return;
    RequestOpenedFile(app, fileNames.first());
    // The others arrive as a hand-off does, a second apart, each queued with its notice.
    const QStringList others = fileNames.mid(1);
    if (others.isEmpty() || (app.services.mailbox && SendHandOff(*app.services.mailbox, others))) return;
    for (const QString& name : others) queue(app, name, "it follows " + NameOfPath(fileNames.first()));
}
