/*
 * Implements every PlayerView call. Most do nothing, some keep the last value shown (seek position
 * and range, volume, chapters, skip button, night mode), and notices and titles are appended to
 * logs. Tests read these public fields after driving the core. listed and listedIndex stand in for
 * the editor's file list, which the core both reads and moves through.
 */
#pragma once
// A view with no windows behind it: it keeps what the core asked to show, so a test of the
// core runs on the player's state, the scripted engine and this alone.

#include "player/PlayerView.h"

#include <QStringList>

class RecordingView : public PlayerView {
public:
    QStringList notices, titles;
    // A value of -1 means the matching call never came.
    int seekPosition = -1, seekRange = -1, volume = -1;
    bool muted = false, ticking = true;

    void flash(const QString& text) override { notices << text; }
    // Every question is answered yes.
    bool ask(const QString&, const QString&) override { return true; }

    // The first hold returns true and clears ticking. Later holds return false until releaseTick,
    // which lets a test see whether a tick was already held.
    bool holdTick() override { return std::exchange(ticking, false); }
    void releaseTick() override { ticking = true; }
    void remindOfCodecPack() override {}
    void showTrayIcon() override {}
    void showProgressStrip() override {}
    void followPointer() override {}
    void showQueueChanged() override {}
    // A negative bar position leaves the recorded seek position unchanged.
    void showTimes(qint64, int barPosition, qint64) override
    {
        if (barPosition >= 0) seekPosition = barPosition;
    }
    void keepWindows() override {}
    void showAmountEditor(int, int) override {}
    void stepEditorAsideWhenMaximised() override {}
    void showEffectStates(bool, bool) override {}
    void runSubtitleTimer(bool) override {}
    void showSeekPosition(int hundredths) override { seekPosition = hundredths; }
    void showVolume(int value, bool mute) override
    {
        volume = value;
        muted = mute;
    }
    void showChapterAdded() override {}
    void showSkipButton(bool shown) override { skipButtonShown = shown; }
    bool skipButtonShown = false;
    QStringList listed;   // the editor's list, as a test lays it out
    int listedIndex = -1;
    QStringList listedFiles() override { return listed; }
    int listedFileIndex() override { return listedIndex; }
    // Showing a row only moves listedIndex; listed stays as the test laid it out.
    void showListedFile(int row) override { listedIndex = row; }

    void showTitle(const QString& text) override { titles << text; }
    void showTitleHint(const QString&) override {}
    void showSeekRange(int hundredths) override { seekRange = hundredths; }
    QList<qint64> fileChapters;
    void showFileChapters(const QList<qint64>& hundredths) override { fileChapters = hundredths; }
    // Both fields are set to 0, which tells "times cleared" apart from -1, "never shown".
    void showNoTimes() override { seekPosition = seekRange = 0; }
    void showPictureLayout() override {}
    void showPicture() override {}
    void showZoom() override {}
    void showPlayingFile() override {}
    void showHistoryChanged() override {}
    void showAudioEffects(bool) override {}
    void showVideoEffects(bool) override {}
    void showNightMode(bool on) override { nightModeShown = on; }
    bool nightModeShown = false;

    void showSubtitle(const QString&, int, bool) override {}
    void showSubtitles(bool) override {}
    void placeSubtitleOverlay(bool) override {}
    void showSubtitleShadow(int) override {}
    void showSubtitleControls(bool) override {}
    void showSubtitleFileAttached(bool) override {}
    void showShutdownCountdown(int) override {}
    // The picture area is always an empty rectangle.
    QRect pictureOnScreen() override { return {}; }
    void bringToFront() override {}
    void openProgress(const QString&, int) override {}
    // Every progress step returns true.
    bool showProgress(const QString&, int, int) override { return true; }
    void closeProgress() override {}
    void saveSettings() override {}
    void closeMainWindow() override {}
};
