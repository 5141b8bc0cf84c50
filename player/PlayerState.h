#pragma once
// The state the windows share for the whole run: the request road, the
// playback flags, the shared lists and the tick's counters.

#include "platform/Utilities.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <array>

// One of the playing file's own tracks: the engine's id and the label its menu item shows.
struct TrackChoice {
    int id = 0;
    QString label;
};

struct PlayerState {
    QString DataFolder;      // ends with "/"
    QString ProgramFolder;   // ends with "/"

    // Shared lists, created empty at start and kept for the whole run.
    QStringList LibraryList;   // one library record a line
    QStringList QueuedList;    // copies of library lines waiting to play; never saved
    QStringList SkipList;      // skip ranges of the playing file
    QStringList SubtitleList;  // start, end, text: three lines an entry
    int ShutdownCountdown = -1;  // minutes left before the computer is switched off; -1: none
    int LastMinuteStamp = 0;     // hhnn of the clock at the last minute counted
    int CurrentRecord = 0;     // index in LibraryList of the file playing or played last
    bool LibraryUnreadable = false;   // the file exists but could not be read, or only in part: never write over it
    std::array<QString, 13> MonthNames{};   // 1-12

    // The play request: the only way anything gets played.
    QString PendingFile;
    qint64 ResumePosition = 0;   // hundredths of a second; 0 for none
    bool ReopenRequested = false;   // the request opens the playing file again as the same play
    QString LinkedNextFile;
    QString MovedFrom;   // the old name of the file whose record the playing file took; empty: none

    bool FileLoaded = false;
    bool Paused = false;
    bool StartPaused = false;
    QString CurrentFile;
    quint16 VideoWidth = 720;
    quint16 VideoHeight = 526;
    quint16 LoadDelay = 0;
    quint16 BassRamp = 0;
    QString UserName = QStringLiteral("Master");
    QString VideoExtensions = QStringLiteral("|.avi|.mp4|.m4v|.mpg|.wmv|.mkv|.flv|.mov|.mpeg|.3gp|.3g2|.m2v|.mpe|.mpv|.vob|.webm|.ogv|.ts|.m2ts|");
    QString AudioExtensions = QStringLiteral("|.mp3|.wma|.wav|.flac|.ogg|.opus|.m4a|.aac|");

    // Transport amounts, in seconds, and the hold that changes them.
    quint16 SkipBackSeconds = 20;
    quint16 SkipForwardSeconds = 20;
    quint16 JumpBackSeconds = 60;
    quint16 JumpForwardSeconds = 60;
    quint16 HeldButton = 0;   // Tag of the skip or jump button held down, 0 for none
    quint16 HoldTicks = 0;
    quint16 SavedVolume = 400; // volume bar position kept while muted

    // Picture shape.
    quint16 AspectMode = 0;
    quint16 StartupAspectMode = 3;   // derived: a film keeps its own shape until the user chooses another
    QString AspectName = QStringLiteral("16 x 9 Widescreen");

    // Kept in the settings for their own windows and commands.
    bool OpenEditorOnStart = false;
    bool CodecReminder = true;
    QString LastUpdateCheckText = QStringLiteral("Never");
    QString PlaylistFolderPath;
    QString AssociationSelection = QStringLiteral("all");
    quint16 NewFilesThreshold = 3;
    bool HideWatchedFiles = false;   // every list the editor shows leaves out the files watched (see library/Watched.h)
    QRect SubtitleWindowPlace{0, 0, 800, 200};
    // Main window and editor places: the stored layout, and the one before the last reset to it.
    std::array<QString, 2> StoredPositions{};

    // The playback tick.
    bool FirstTick = true;
    int TickCycle = 0;
    int CursorX = 0, CursorY = 0, EditorCursorY = 0;
    int LastUpdateCheckDay = 0;

    // Window behaviour driven by the tick.
    bool PanelsLocked = true;
    bool PanelsHoverShown = false;
    quint16 NoticeAge = 0;
    QString WaitingNotice;   // shown once the notice on screen has gone
    bool PopupOpen = false;
    bool EditorClosedForFullScreen = false;   // the tick closed the editor and shows it again after
    quint16 LastCursorX = 0, LastCursorY = 0;
    quint16 IdleTicks = 0;   // ticks the mouse has rested over the picture

    ReplaceCounters Replacements;

    // The tick, the transport and the window behaviour.
    int SeekPosition = 0;            // hundredths, where the main window's seek bar stands
    int SeekLength = 0;              // hundredths, the seek bars' end
    int Volume = 400;                // 0-400, the volume bars
    bool Muted = false;              // the mute mark shows
    quint16 EditedButton = 0;        // Tag of the button whose amount editor is open, 0 for none
    bool UpdateDaily = false, UpdateWeekly = true, UpdateMonthly = false;   // the update schedule's items
    bool CloseEditorWhenMaximised = true;   // the editor's item: it steps aside in full screen

    // Opening a file, recording it, the effects: what the menu's, the editor's and the controls' switches hold.
    bool Repeat = false;                // the file that ended is played again
    bool ShutDownWhenDone = false;      // the computer is switched off once nothing is queued
    bool SaveToHistory = true;          // the editor's options for the plays recorded
    bool IgnoreJump = false;
    bool PreserveMaxElapsed = true;
    bool ResetElapsed = true;
    std::array<int, 10> EqualizerBands{};   // -100..100, 60 Hz to 16 kHz
    int Balance = 0;                    // -100..100
    int Bass = 0;                       // 0..10000
    int Sound3D = 0;                    // 0..10000
    int Amplifier = 0;                  // -1000..5000; 0 leaves the sound as it is
    int Brightness = 0, Darkness = 0, Colour = 255;   // 0..255
    int ZoomX = 0, ZoomY = 0;           // percent, 0..50
    bool ResetZoomForNewFile = true;

    // Subtitles, snapshots, the shutdown timer, the update check.
    bool SubtitlesOn = false;          // the "Subtitles on/off" item
    bool SubtitlesUpHigh = false;      // the overlay sits at the picture's top edge
    bool SubtitleWindowMode = false;   // subtitles in a window of their own
    quint8 SubtitleShadow = 4;         // the checked shadow item: 1-5 upper left, upper right, lower left, lower right, outline
    int ShownSubtitleEntry = -1;       // the subtitle entry on the labels, -1 for none
    bool SubtitleItalic = false;       // the labels' text is in italics
    bool OpenImageAfter = true;        // a snapshot's folder is shown after it is saved
    bool SnapshotAtFilmSize = false;   // a snapshot is the engine's frame at the film's own size, not the picture shown

    // Going on where a file was left, and playing on through the editor's list.
    bool ResumeOpenedFiles = true;     // a file opened from outside goes on where it was left
    bool PlayThroughList = true;       // a file that ends with nothing else to follow is followed by the list's next line
    QString ResumeFile;                // the request opened from outside: it goes on where it was left
    QStringList ResumeQueued;          // queued lines opened from outside: they go on where they were left
    QString ListedFile;                // the file last requested from the editor's list

    // The playing file's own audio and subtitle tracks as their menus show them, by the engine's ids,
    // and the chosen ones (0: none).
    QList<TrackChoice> AudioTracks, SubtitleTracks;
    int AudioTrack = 0, SubtitleTrack = 0;

    // What the playing file holds itself: its chapters (entries in a record's form, never stored in one),
    // and an audio file's tags and cover file, kept for the file they were read from.
    QStringList FileChapters;
    QString TagsFile, TagTitle, TagArtist, TagAlbum, CoverArtFile;
    bool CoverArtUnwritten = false;   // the cover shown is inside the file and not yet in a file of our own

    // The playing file's subtitles and sound against its picture, in ms, positive later; kept in its record.
    qint64 SubtitleDelayMs = 0, AudioDelayMs = 0;
    // Skip ranges the tick jumps over by itself; without it a Skip button offers each range.
    bool SkipRangesAutomatically = true;
    qint64 SkipOfferEnd = -1;   // hundredths: where the Skip button on show jumps to; -1 while none shows
    // Names taken out of the hand-off mailbox, played or queued one a second.
    QStringList HandedOver;
    // Loud passages evened out against quiet ones, so speech is heard at a low volume.
    bool NightMode = false;

    // Requests the playing file again, to go on where it is then, paused or not, as the same play.
    void requestReopen()
    {
        if (!FileLoaded) return;
        PendingFile = CurrentFile;
        ReopenRequested = true;
    }
};
