#pragma once
// One running player: its shared state, the outside services it uses and its
// eleven windows, created once in their fixed order and kept for the run.

#include "player/Player.h"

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
class Updater;
class PlaybackWatch;
class ScreenSaverGuard;
class Mpris;
class WindowsView;
class SeekPreview;

struct Moravelle : Player {
    explicit Moravelle(const Services& services);
    ~Moravelle();

    // Made the first time a question is asked: its button faces load a font of their own.
    MessageDialog& messageDialog();

    // The seek bars' pictures: outlives the windows, whose bars ask it until they are gone.
    std::unique_ptr<SeekPreview> previews;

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
    std::unique_ptr<PositionJournal> journal;   // reached by the core as positionJournal
    std::unique_ptr<ScreenSaverGuard> screenSaverGuard;   // with a screensaver service only
    std::unique_ptr<Mpris> mpris;                         // with a bus only
    std::unique_ptr<WindowsView> windowsView;   // the view the core shows through
};
