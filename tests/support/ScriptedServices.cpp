#include "support/ScriptedServices.h"

#include "app/MainWindow.h"

#include <QFile>
#include <QTimer>

Services ScriptedWorld::services(const QString& dataFolder)
{
    Services services;
    services.player = &player;
    services.dialogs = &dialogs;
    services.shell = &shell;
    services.clock = &clock;
    services.pointer = &pointer;
    services.mailbox = &mailbox;
    services.hotKeys = &hotKeys;
    services.screen = &screen;
    services.framePreview = &preview;
    services.desktopFolder = folder.path() + "/Desktop";
    // Every folder ends with "/". With an empty dataFolder, the data goes under the temporary
    // folder.
    services.dataFolder = dataFolder.isEmpty() ? folder.path() + "/data/" : dataFolder + "/";
    services.programFolder = folder.path() + "/";
    services.cacheFolder = folder.path() + "/cache/";
    return services;
}

TestPlayer::TestPlayer(const QStringList& arguments, const QString& dataFolder, const std::optional<QDBusConnection>& busConnection)
{
    Services services = ScriptedWorld::services(dataFolder);
    if (busConnection) {
        // Both bus services are built on the same connection and live inside the TestPlayer, so
        // the Services pointers stay valid as long as app does.
        bus.emplace(*busConnection);
        screenSaver.emplace(*busConnection);
        services.bus = &*bus;
        services.screenSaver = &*screenSaver;
    }
    services.arguments = arguments;
    app = std::make_unique<Moravelle>(services);
    app->mainWindow->show();
    // The timers are stopped once the window is shown, so nothing fires on its own during a test.
    app->mainWindow->tickTimer->stop();
    app->mainWindow->handOffTimer->stop();
    app->mainWindow->subtitleTimer->stop();
}

TestPlayer::~TestPlayer() = default;

void TestPlayer::ticks(int n)
{
    for (int i = 0; i < n; ++i) app->mainWindow->onTick();
}

QString ScriptedWorld::makeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = folder.path() + "/" + name;
    QFile file(path);
    // If the file cannot be opened, nothing is written, but the path is still returned.
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
}
