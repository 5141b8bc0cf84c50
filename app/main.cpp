// Program entry: one running copy per user. A second start hands its file to
// the running copy and ends without a window.

#include "app/HandOff.h"
#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "desktop/UpdateCheck.h"
#include "platform/Clock.h"
#include "platform/CommandLine.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/HotKeys.h"
#include "platform/MessageBus.h"
#include "platform/MpvFramePreview.h"
#include "platform/MpvLibrary.h"
#include "platform/MpvMediaPlayer.h"
#include "platform/Pointer.h"
#include "platform/QuitSignals.h"
#include "platform/ScreenCapture.h"
#include "platform/ScreenSaver.h"
#include "platform/Shell.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <clocale>
#include <cstdio>

namespace {

// A name relative to where the user started the program means nothing to the running copy.
QString absoluteName(const QString& argument)
{
    return argument.isEmpty() ? argument : QDir::cleanPath(QFileInfo(argument).absoluteFilePath());
}

// False when the running copy ended while it was closing: this start then runs as the copy itself.
bool handOver(const QStringList& names, const QString& folder, InstanceLock& lock)
{
    QStringList absolute;
    for (const QString& name : names) absolute << absoluteName(name);
    FileMailbox mailbox(folder);
    const FileMailbox::Delivery delivery = mailbox.deliver(HandOffBytes(absolute), [&] { return lock.acquire(); });
    if (delivery == FileMailbox::Delivery::NoReceiver) return false;
    if (delivery == FileMailbox::Delivery::Failed) {
        std::fputs("\a", stderr);
        std::fflush(stderr);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    CommandLine commandLine(argc, argv, [](const QString& name) { return QFileInfo::exists(name); });
    const QString folder = runtimeFolder();
    InstanceLock lock(folder);
    if (!lock.acquire() && (commandLine.names().isEmpty() || handOver(commandLine.names(), folder, lock))) return 0;

    QApplication application(commandLine.qtCount, commandLine.forQt.data());
    QApplication::setApplicationName("Moravelle");
    QApplication::setApplicationDisplayName("Moravelle");
    QApplication::setDesktopFileName("moravelle");   // the desktop finds the program's entry and icon
    QApplication::setQuitOnLastWindowClosed(false);
    std::setlocale(LC_NUMERIC, "C");   // libmpv reads numbers in the C locale

    MpvMediaPlayer player(MpvMediaPlayer::Options{});
    MpvFramePreview framePreview;   // starts no engine until a seek bar is hovered
    QtDialogs dialogs;
    DesktopShell shell;
    SystemClock clock;
    SystemPointer pointer;
    FileMailbox mailbox(folder);
    std::unique_ptr<HotKeys> hotKeys(createHotKeys(nullptr));
    DesktopScreenCapture screen;
    MessageBus bus = MessageBus::session();
    BusScreenSaver screenSaver(bus.connection());
    Services services;
    services.player = &player;
    services.dialogs = &dialogs;
    services.shell = &shell;
    services.clock = &clock;
    services.pointer = &pointer;
    services.mailbox = &mailbox;
    services.hotKeys = hotKeys.get();
    services.screen = &screen;
    services.bus = &bus;
    services.screenSaver = &screenSaver;
    services.framePreview = &framePreview;
    services.desktopPlacesWindows = QGuiApplication::platformName().startsWith("wayland");
    services.dataFolder = dataFolder();
    services.programFolder = programFolder();
    services.desktopFolder = desktopFolder();
    services.cacheFolder = cacheFolder();
    services.updateServer = UpdateServer;
    for (const QString& file : commandLine.files(application.arguments())) services.arguments << absoluteName(file);

    Moravelle app(services);
    QuitSignals quitSignals;
    // A signal closes the player as its close button does, whatever dialog or menu is open.
    QObject::connect(&quitSignals, &QuitSignals::received, app.mainWindow.get(), [&] {
        QuitSignals::endProcessAfter(5);
        dialogs.dismissAll();
        // Closed once the dialogs' own loops have ended, so nothing runs on after the close.
        QTimer::singleShot(0, app.mainWindow.get(), &QWidget::close);
    });
    QObject::connect(app.mainWindow.get(), &MainWindow::closed, &application, &QApplication::quit, Qt::QueuedConnection);
    app.mainWindow->show();
    preloadLibmpv();   // the window is up; the engine's libraries load beside the event loop
    const int result = application.exec();
    // The copy has ended before the mailbox lets waiting second starts go: they then run themselves.
    lock.release();
    return result;
}
