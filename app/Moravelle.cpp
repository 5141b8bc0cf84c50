#include "app/Moravelle.h"

#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "app/message/InputBox.h"
#include "app/message/MessageDialog.h"
#include "desktop/Mpris.h"
#include "desktop/ScreenSaverGuard.h"
#include "desktop/UpdateCheck.h"
#include "effects/AudioControls.h"
#include "effects/VideoControls.h"
#include "library/PositionJournal.h"
#include "library/editor/PlaylistEditor.h"
#include "platform/MessageBus.h"
#include "playback/DevicePicker.h"
#include "playback/PlaybackWatch.h"
#include "subtitles/ProgressWindow.h"
#include "subtitles/WordReplaceEditor.h"
#include "subtitles/SubtitleWindow.h"

Moravelle::Moravelle(const Services& services) : services(services)
{
    libraryTasks.setMaxThreadCount(1);
    mainWindow = std::make_unique<MainWindow>(*this);   // runs its creation step before the others exist
    noticeWindow = std::make_unique<NoticeWindow>();
    playlistEditor = std::make_unique<PlaylistEditor>(*this);
    devicePicker = std::make_unique<DevicePicker>(*this);
    subtitleWindow = std::make_unique<SubtitleWindow>();
    QObject::connect(subtitleWindow.get(), &SubtitleWindow::pressed, mainWindow.get(), &MainWindow::subtitleWindowPressed);
    audioControls = std::make_unique<AudioControls>(*this);
    videoControls = std::make_unique<VideoControls>(*this);
    progressWindow = std::make_unique<ProgressWindow>();
    wordReplaceEditor = std::make_unique<WordReplaceEditor>(*this);
    inputBox = std::make_unique<InputBox>();
    updater = std::make_unique<Updater>(*this);

    playbackWatch = std::make_unique<PlaybackWatch>(*this);
    QObject::connect(mainWindow.get(), &MainWindow::ticked, playbackWatch.get(), &PlaybackWatch::observe);
    positionJournal = std::make_unique<PositionJournal>(*this, *playbackWatch);
    if (services.screenSaver)
        screenSaverGuard = std::make_unique<ScreenSaverGuard>(*services.screenSaver, *playbackWatch, *mainWindow);
    if (services.bus && services.bus->connected()) mpris = std::make_unique<Mpris>(*this, *services.bus, *playbackWatch);
}

MessageDialog& Moravelle::messageDialog()
{
    if (!messageDialog_) messageDialog_ = std::make_unique<MessageDialog>();
    return *messageDialog_;
}

Moravelle::~Moravelle()
{
    libraryTasks.waitForDone();   // a purge in flight posts to the windows
}
