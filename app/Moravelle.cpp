#include "app/Moravelle.h"

#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "app/message/InputBox.h"
#include "app/message/MessageDialog.h"
#include "desktop/UpdateCheck.h"
#include "effects/AudioControls.h"
#include "effects/VideoControls.h"
#include "library/editor/PlaylistEditor.h"
#include "playback/DevicePicker.h"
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
    audioControls = std::make_unique<AudioControls>();
    videoControls = std::make_unique<VideoControls>();
    progressWindow = std::make_unique<ProgressWindow>();
    messageDialog = std::make_unique<MessageDialog>();
    wordReplaceEditor = std::make_unique<WordReplaceEditor>(*this);
    inputBox = std::make_unique<InputBox>();
    updater = std::make_unique<Updater>(*this);
}

Moravelle::~Moravelle()
{
    libraryTasks.waitForDone();   // a purge in flight posts to the windows
}
