/*
 * Builds one player's windows and helpers in a fixed order and wires them together with Qt
 * connections, so each later object can reach the ones made before it. Several pointers the core
 * reads (updateChecker, view_, seekPreview, positionJournal) are set to objects that this class
 * owns through its unique_ptr members. The playback followers come last because they need the main
 * window and the watch. The message dialog is the one window made on first use instead of here.
 */
#include "app/Moravelle.h"

#include "app/Accessibility.h"
#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "app/message/InputBox.h"
#include "app/message/MessageDialog.h"
#include "app/Mpris.h"
#include "app/ScreenSaverGuard.h"
#include "desktop/UpdateCheck.h"
#include "app/AudioControls.h"
#include "app/VideoControls.h"
#include "playback/PositionJournal.h"
#include "app/PlaylistEditor.h"
#include "platform/MessageBus.h"
#include "app/DevicePicker.h"
#include "playback/PlaybackWatch.h"
#include "app/ProgressWindow.h"
#include "app/WordReplaceEditor.h"
#include "app/WindowsView.h"
#include "app/SubtitleWindow.h"
#include "app/SeekPreviewPicture.h"
#include "playback/SeekPreview.h"

Moravelle::Moravelle(const Services& services) : Player(services)
{
    mainWindow = std::make_unique<MainWindow>(*this);   // runs its creation step before the others exist
    noticeWindow = std::make_unique<NoticeWindow>(mainWindow.get(), mainWindow->MediaPanel, services.desktopPlacesWindows);
    playlistEditor = std::make_unique<PlaylistEditor>(*this);
    devicePicker = std::make_unique<DevicePicker>(*this);
    subtitleWindow = std::make_unique<SubtitleWindow>(mainWindow.get(), mainWindow->MediaPanel, services.desktopPlacesWindows);
    QObject::connect(subtitleWindow.get(), &SubtitleWindow::pressed, mainWindow.get(), &MainWindow::subtitleWindowPressed);
    audioControls = std::make_unique<AudioControls>(*this);
    videoControls = std::make_unique<VideoControls>(*this);
    progressWindow = std::make_unique<ProgressWindow>();
    wordReplaceEditor = std::make_unique<WordReplaceEditor>(*this);
    inputBox = std::make_unique<InputBox>();
    updater = std::make_unique<Updater>(*this);
    // A plain pointer to the same Updater; the unique_ptr member keeps ownership.
    updateChecker = updater.get();
    QObject::connect(progressWindow.get(), &ProgressWindow::closed, updater.get(), &Updater::cancel);
    windowsView = std::make_unique<WindowsView>(*this);
    view_ = windowsView.get();
    MakeWindowsAccessible(*this);
    previews = std::make_unique<SeekPreview>(services.framePreview);
    seekPreview = previews.get();
    new SeekPreviewPicture(*this, mainWindow->framepos, mainWindow.get());
    new SeekPreviewPicture(*this, playlistEditor->framepos, playlistEditor.get());

    playbackWatch = std::make_unique<PlaybackWatch>(*this);
    // The watch looks at playback on each tick of the main window, so the journal, the guard and
    // the MPRIS object built after it all follow that tick.
    QObject::connect(mainWindow.get(), &MainWindow::ticked, playbackWatch.get(), &PlaybackWatch::observe);
    journal = std::make_unique<PositionJournal>(*this, *playbackWatch);
    positionJournal = journal.get();
    // Without a screensaver service, screenSaverGuard stays null.
    if (services.screenSaver)
        screenSaverGuard = std::make_unique<ScreenSaverGuard>(*services.screenSaver, *playbackWatch, *mainWindow);
    // With no bus, or a bus that is not connected, mpris stays null and nothing appears on the
    // bus.
    if (services.bus && services.bus->connected()) mpris = std::make_unique<Mpris>(*this, *services.bus, *playbackWatch);
}

MessageDialog& Moravelle::messageDialog()
{
    // Built on the first call and reused after that.
    if (!messageDialog_) messageDialog_ = std::make_unique<MessageDialog>();
    return *messageDialog_;
}

Moravelle::~Moravelle()
{
    // Members are destroyed only after this body returns, so waiting here keeps every window alive
    // while the tasks finish.
    libraryTasks.waitForDone();   // a purge in flight posts to the windows
}
