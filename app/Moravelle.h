#pragma once
// One running player: its shared state, the outside services it uses and its
// eleven windows, created once in their fixed order and kept for the run.

#include "app/PlayerState.h"
#include "app/Settings.h"
#include "library/PlaylistStore.h"
#include "platform/BackgroundWriter.h"
#include "platform/Services.h"

#include <QThreadPool>
#include <memory>

class MainWindow;
class NoticeWindow;
class PlaylistEditor;
class DevicePicker;
class SubtitleWindow;
class AudioControls;
class VideoControls;
class ProgressWindow;
class MessageDialog;
class WordReplaceEditor;
class InputBox;
class MediaPlayer;
class Dialogs;
class Updater;
class PlaybackWatch;
class PositionJournal;
class ScreenSaverGuard;
class Mpris;

struct Moravelle {
    explicit Moravelle(const Services& services);
    ~Moravelle();
    Moravelle(const Moravelle&) = delete;
    Moravelle& operator=(const Moravelle&) = delete;

    MediaPlayer& player() const { return *services.player; }
    Dialogs& dialogs() const { return *services.dialogs; }
    // Made the first time a question is asked: its button faces load a font of their own.
    MessageDialog& messageDialog();

    Services services;
    PlayerState state;
    Settings settings;   // read at the first show, written at close; lines nothing owns yet pass through
    BackgroundWriter libraryWriter;   // the library file is written away from the window thread
    QThreadPool libraryTasks;         // the purge of records of deleted files
    PlaylistStore store;              // the playlist folders; the editor shows one of them

    // In order of creation; destroyed in reverse.
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<NoticeWindow> noticeWindow;
    std::unique_ptr<PlaylistEditor> playlistEditor;
    std::unique_ptr<DevicePicker> devicePicker;
    std::unique_ptr<SubtitleWindow> subtitleWindow;
    std::unique_ptr<AudioControls> audioControls;
    std::unique_ptr<VideoControls> videoControls;
    std::unique_ptr<ProgressWindow> progressWindow;
    std::unique_ptr<MessageDialog> messageDialog_;   // made by messageDialog()
    std::unique_ptr<WordReplaceEditor> wordReplaceEditor;
    std::unique_ptr<InputBox> inputBox;
    std::unique_ptr<Updater> updater;   // the update check and its downloads

    // Following playback from outside the tick, after the windows exist.
    std::unique_ptr<PlaybackWatch> playbackWatch;
    std::unique_ptr<PositionJournal> positionJournal;
    std::unique_ptr<ScreenSaverGuard> screenSaverGuard;   // with a screensaver service only
    std::unique_ptr<Mpris> mpris;                         // with a bus only
};
