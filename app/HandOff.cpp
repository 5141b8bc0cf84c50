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

QByteArray HandOffBytes(const QStringList& fileNames)
{
    QByteArray bytes;
    for (const QString& name : fileNames) bytes += name.toUtf8() + '\0';
    return bytes;
}

// One write for all: another sender's names never come between them.
bool SendHandOff(Mailbox& mailbox, const QStringList& fileNames) { return mailbox.append(HandOffBytes(fileNames)); }

QStringList HandedOverNames(const QByteArray& bytes)
{
    QStringList names;
    qsizetype start = 0;
    for (qsizetype end; (end = bytes.indexOf('\0', start)) >= 0; start = end + 1)
        if (end > start) names << QString::fromUtf8(bytes.constData() + start, end - start);
    return names;
}

void ReceiveHandOff(Moravelle& app)
{
    PlayerState& state = app.state;
    if (state.HandedOver.isEmpty()) state.HandedOver = HandedOverNames(app.services.mailbox->takeAll());
    if (state.HandedOver.isEmpty()) return;
    const QString name = state.HandedOver.takeFirst();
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
