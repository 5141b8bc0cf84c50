#pragma once
// What the core asks of the windows. The core keeps the state and decides what is shown;
// the windows (the main window and the editor's mirrored controls alike) show it.

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class PlayerView {
public:
    virtual ~PlayerView() = default;

    // Notices and questions.
    virtual void flash(const QString& text) = 0;
    virtual bool ask(const QString& title, const QString& text) = 0;

    // The tick, the transport and the window behaviour.
    // Holds the 10 ms tick still while the user is asked; false when it was not running.
    virtual bool holdTick() = 0;
    virtual void releaseTick() = 0;
    // The first tick: the codec pack reminder, then the tray icon.
    virtual void remindOfCodecPack() = 0;
    virtual void showTrayIcon() = 0;
    // The progress strip under a full-screen picture, when it is wanted.
    virtual void showProgressStrip() = 0;
    // Where the pointer is over the windows (kept in the state), and the panels it slides in.
    virtual void followPointer() = 0;
    // The editor's Queue folder, when shown, shows the queue as it is now.
    virtual void showQueueChanged() = 0;
    // The elapsed time at `elapsed` (hundredths), both seek bars at `barPosition` unless the user
    // holds them (-1), the duration and the time left unless a hover read-out covers them.
    virtual void showTimes(qint64 elapsed, int barPosition, qint64 durationMs) = 0;
    // The idle pointer hidden, the notice's life, the picture after a resize, hidden panels shown.
    virtual void keepWindows() = 0;
    // The amount editor beside the button with this Tag, holding `amount`; tag 0 hides it.
    virtual void showAmountEditor(int tag, int amount) = 0;
    // The editor steps aside while the player is maximised, and comes back after.
    virtual void stepEditorAsideWhenMaximised() = 0;
    // The effect windows say whether their effects are on.
    virtual void showEffectStates(bool audioOn, bool videoOn) = 0;
    // The subtitle timer runs only while subtitles play.
    virtual void runSubtitleTimer(bool running) = 0;
    // Both seek bars at this position (hundredths).
    virtual void showSeekPosition(int hundredths) = 0;
    // Both volume bars and both mute marks.
    virtual void showVolume(int volume, bool muted) = 0;
    // The editor's folders and files read again: a chapter was added to the playing file.
    virtual void showChapterAdded() = 0;
    // The Skip button over the picture, or away.
    virtual void showSkipButton(bool shown) = 0;
    // The file list the editor shows: its lines (library records) and its item index, -1 for none.
    virtual QStringList listedFiles() = 0;
    virtual int listedFileIndex() = 0;
    // The list's item index moved to this row, as a click there moves it.
    virtual void showListedFile(int row) = 0;

    // Opening a file, recording it, the effects.
    // The title panel's text and the editor's status line.
    virtual void showTitle(const QString& text) = 0;
    // The title's hint, shown when the pointer rests on it.
    virtual void showTitleHint(const QString& hint) = 0;
    // The seek bars' length for the file opened, in hundredths.
    virtual void showSeekRange(int hundredths) = 0;
    // The playing file's own chapters at these positions (hundredths): marked on both seek bars, and
    // listed in the editor's chapter panel while it shows that file; none clears them.
    virtual void showFileChapters(const QList<qint64>& hundredths) = 0;
    // Times and bars at zero, no hover read-out: nothing plays.
    virtual void showNoTimes() = 0;
    // The picture placed for the aspect mode and zoom in the state.
    virtual void showPictureLayout() = 0;
    // The picture above whatever covered the picture area.
    virtual void showPicture() = 0;
    // The zoom sliders at the state's zoom.
    virtual void showZoom() = 0;
    // The file list's row of the playing file marked.
    virtual void showPlayingFile() = 0;
    // The history list, when the editor shows it, after a play was recorded.
    virtual void showHistoryChanged() = 0;
    // The speaker and film icons of both windows, for effects on or off.
    virtual void showAudioEffects(bool on) = 0;
    virtual void showVideoEffects(bool on) = 0;
    // The menu's Night Mode item checked or not.
    virtual void showNightMode(bool on) = 0;

    // Subtitles, snapshots, the shutdown timer, the update check.
    // The subtitle text on the labels, `lines` screen lines high; an empty text clears what is shown.
    virtual void showSubtitle(const QString& text, int lines, bool italic) = 0;
    // The subtitle window shown (the main window keeps the keys) or hidden.
    virtual void showSubtitles(bool shown) = 0;
    // The overlay strip along the picture's top edge or its bottom edge.
    virtual void placeSubtitleOverlay(bool upHigh) = 0;
    // Shadow modes 1-5: upper left, upper right, lower left, lower right, outline.
    virtual void showSubtitleShadow(int mode) = 0;
    // The subtitle icon, size bar and size label of both windows, while subtitles are loaded.
    virtual void showSubtitleControls(bool loaded) = 0;
    // The "Remove Subtitle File" item, while the playing file has one pinned.
    virtual void showSubtitleFileAttached(bool attached) = 0;
    // The shutdown count-down in the editor's title; -1 for none.
    virtual void showShutdownCountdown(int minutes) = 0;
    // The player's picture on the screen.
    virtual QRect pictureOnScreen() = 0;
    // The main window in front and active.
    virtual void bringToFront() = 0;
    // The progress window over the main window; a maximum of 0 shows it busy.
    virtual void openProgress(const QString& caption, int maximum) = 0;
    // False once the user has closed it; an empty caption keeps the one shown.
    virtual bool showProgress(const QString& caption, int value, int maximum) = 0;
    virtual void closeProgress() = 0;
    // The settings file written from what the windows show.
    virtual void saveSettings() = 0;
    // The main window closed, which saves the settings and the library first.
    virtual void closeMainWindow() = 0;
};
