/*
 * Declares the PlayerView implementation that the player core calls to flash notices, ask
 * questions, show times, volume, subtitles and progress, and to read back the listed files and
 * where the picture sits on screen. Every method besides the constructor is an override of
 * PlayerView, and its body is kept out of this header. The only member this class adds is the
 * reference to the Moravelle application.
 */
#pragma once
// The core's view onto the windows: each request is shown in the main window and,
// where the editor mirrors it, in the editor too.

#include "player/PlayerView.h"

// Declared only, so this header needs no Moravelle definition; a reference member works with an
// incomplete type.
struct Moravelle;

class WindowsView : public PlayerView {
public:
    // Keeps a reference, not a copy, so the Moravelle passed in must outlive this view; explicit
    // stops a Moravelle from turning into a WindowsView implicitly.
    explicit WindowsView(Moravelle& app) : app_(app) {}

    void flash(const QString& text) override;
    bool ask(const QString& title, const QString& text) override;

    // The tick, the transport and the window behaviour.
    bool holdTick() override;
    void releaseTick() override;
    void remindOfCodecPack() override;
    void showTrayIcon() override;
    void showProgressStrip() override;
    void followPointer() override;
    void showQueueChanged() override;
    void showTimes(qint64 elapsed, int barPosition, qint64 durationMs) override;
    void keepWindows() override;
    void showAmountEditor(int tag, int amount) override;
    void stepEditorAsideWhenMaximised() override;
    void showEffectStates(bool audioOn, bool videoOn) override;
    void runSubtitleTimer(bool running) override;
    void showSeekPosition(int hundredths) override;
    void showVolume(int volume, bool muted) override;
    void showChapterAdded() override;
    void showSkipButton(bool shown) override;
    // Along with listedFileIndex and pictureOnScreen, one of the calls that hand a value back to
    // the core; the others return nothing or a bool.
    QStringList listedFiles() override;
    int listedFileIndex() override;
    void showListedFile(int row) override;

    // Opening a file, recording it, the effects.
    void showTitle(const QString& text) override;
    void showTitleHint(const QString& hint) override;
    void showSeekRange(int hundredths) override;
    void showFileChapters(const QList<qint64>& hundredths) override;
    void showNoTimes() override;
    void showPictureLayout() override;
    void showPicture() override;
    void showZoom() override;
    void showPlayingFile() override;
    void showHistoryChanged() override;
    void showAudioEffects(bool on) override;
    void showNightMode(bool on) override;
    void showVideoEffects(bool on) override;

    // Subtitles, snapshots, the shutdown timer, the update check.
    void showSubtitle(const QString& text, int lines, bool italic) override;
    void showSubtitles(bool shown) override;
    void placeSubtitleOverlay(bool upHigh) override;
    void showSubtitleShadow(int mode) override;
    void showSubtitleControls(bool loaded) override;
    void showSubtitleFileAttached(bool attached) override;
    void showShutdownCountdown(int minutes) override;
    QRect pictureOnScreen() override;
    void bringToFront() override;
    void openProgress(const QString& caption, int maximum) override;
    bool showProgress(const QString& caption, int value, int maximum) override;
    void closeProgress() override;
    void saveSettings() override;
    void closeMainWindow() override;

private:
    // A reference member deletes the implicit copy assignment, so WindowsView objects cannot be
    // assigned to one another.
    Moravelle& app_;
};
