/*
 * Gives the core its window side. Each method turns a core event into changes on the main window,
 * the playlist editor and the smaller windows held by app_, or answers a question about them. Seek
 * bars, time labels, volume bars and subtitle controls exist in both the main window and the
 * editor, and the methods update both. Methods called on every tick compare before they write, so
 * unchanged widgets are not set again. Times arrive in hundredths of a second.
 */
#include "app/WindowsView.h"

#include "app/About.h"
#include "app/AudioControls.h"
#include "app/FullScreen.h"
#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "app/PlaylistEditor.h"
#include "app/ProgressWindow.h"
#include "app/SkipButton.h"
#include "app/SubtitleWindow.h"
#include "app/TransportBars.h"
#include "app/VideoControls.h"
#include "app/WindowBehaviour.h"
#include "app/WindowFrame.h"
#include "app/flash/NoticeWindow.h"
#include "desktop/Snapshot.h"
#include "effects/EffectsToggles.h"
#include "platform/Panel.h"
#include "platform/Pointer.h"
#include "platform/ShadowLabel.h"
#include "platform/Utilities.h"
#include "platform/Widgets.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <utility>

void WindowsView::flash(const QString& text) { app_.mainWindow->Flash(text); }

bool WindowsView::ask(const QString& title, const QString& text) { return app_.mainWindow->MsgDlg(title, text); }

// ----- the tick, the transport and the window behaviour -----

namespace {

// A visible notice is hidden after 200 ticks.
constexpr int NoticeLifeTicks = 200;

void setTextIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text) label->setText(text);
}

} // namespace

bool WindowsView::holdTick()
{
    QTimer& timer = *app_.mainWindow->tickTimer;
    // The result tells the caller whether the timer was running before the stop.
    const bool wasRunning = timer.isActive();
    timer.stop();
    return wasRunning;
}

void WindowsView::releaseTick() { app_.mainWindow->tickTimer->start(); }

void WindowsView::remindOfCodecPack() { CheckForKLite(app_); }

void WindowsView::showTrayIcon() { app_.mainWindow->ShowTrayIcon(); }

void WindowsView::showProgressStrip() { UpdateProgressStrip(app_); }

void WindowsView::followPointer()
{
    PlayerState& state = app_.state;
    // CursorX and CursorY are taken relative to the main window. EditorCursorY is taken relative
    // to the editor.
    const QPoint mouse = app_.services.pointer->position();
    // Our windows are frameless: no border to allow for.
    const QRect main = app_.mainWindow->geometry();
    state.CursorX = mouse.x() - main.left();
    state.CursorY = mouse.y() - main.top();
    state.EditorCursorY = mouse.y() - app_.playlistEditor->geometry().top();
    SlidePanelsByHover(app_);
}

void WindowsView::showQueueChanged()
{
    // The editor's list is refreshed only while category row 1 is selected.
    if (app_.playlistEditor->CatBox->currentRow() == 1) app_.playlistEditor->CatBoxClicked();
}

void WindowsView::showTimes(qint64 elapsed, int barPosition, qint64 durationMs)
{
    const PlayerState& state = app_.state;
    MainWindow& form = *app_.mainWindow;
    PlaylistEditor& editor = *app_.playlistEditor;
    // Elapsed is in hundredths: multiplying by 10 gives milliseconds and dividing by 1000 gives
    // seconds, so 12345 becomes 123 seconds.
    const QString elapsedText = SecsToTime(elapsed * 10 / 1000);
    const QString hundredths = HundredsToTime(elapsed);
    setTextIfChanged(form.elapsedLabel, elapsedText);
    setTextIfChanged(editor.elapsedLabel, elapsedText);
    setTextIfChanged(form.hundredthsLabel, hundredths);
    setTextIfChanged(editor.hundredthsLabel, hundredths);
    // A negative bar position leaves both seek bars and the fill alone.
    if (barPosition >= 0) {
        form.framepos->setValue(barPosition);
        editor.framepos->setValue(barPosition);
        // The fill is a share of MediaPanel's width: value 3000 of 12000 across 800 pixels gives
        // 200. The guard keeps a zero maximum out of the division.
        if (form.framepos->value() > 0 && form.framepos->maximum() > 0)
            form.progressFillPanel->setFixedWidth(int(std::lround(double(form.framepos->value()) / form.framepos->maximum() *
                                                        form.MediaPanel->width())));
    }
    const QString duration = SecsToTime(durationMs / 1000);
    // Over the rows of a seek bar its hover read-out keeps the labels.
    auto showLengths = [&](QWidget& window, const QSlider* bar, QLabel* durationLabel, QLabel* remainingLabel, int cursorY) {
        if (WithinRowsOf(cursorY, QRect(bar->mapTo(&window, QPoint()), bar->size()))) return false;
        setTextColour(durationLabel, Qt::black);
        setTextIfChanged(durationLabel, duration);
        setTextColour(remainingLabel, Qt::black);
        // The bars count hundredths, so dividing by 100 gives the seconds left.
        setTextIfChanged(remainingLabel, SecsToTime((bar->maximum() - bar->value()) / 100));
        return true;
    };
    // TimeLeftLabel copies the remaining time only when the main window's labels were actually
    // rewritten.
    if (showLengths(form, form.framepos, form.durationLabel, form.remainingTimeLabel, state.CursorY))
        form.TimeLeftLabel->setText(form.remainingTimeLabel->text());
    showLengths(editor, editor.framepos, editor.durationLabel, editor.remainingTimeLabel, state.EditorCursorY);
}

void WindowsView::keepWindows()
{
    PlayerState& state = app_.state;
    HideIdlePointer(app_);
    // NoticeAge grows only while the notice is visible.
    if (app_.noticeWindow->isVisible() && ++state.NoticeAge > NoticeLifeTicks) app_.noticeWindow->hide();
    if (!state.WaitingNotice.isEmpty() && app_.noticeWindow->isHidden())
        app_.mainWindow->Flash(std::exchange(state.WaitingNotice, {}));
    ShowPictureAfterResize(app_);
    ShowHiddenPanels(app_);
}

void WindowsView::showAmountEditor(int tag, int amount)
{
    MainWindow& form = *app_.mainWindow;
    // Tag 0 hides the editor. Tags 1 to 4 pick skip back, skip forward, jump back and jump
    // forward, in that order.
    if (tag == 0) return form.JumpEdit->hide();
    QToolButton* buttons[] = {form.skipBackButton, form.skipForwardButton, form.jumpBackButton, form.jumpForwardButton};
    const QToolButton* held = buttons[tag - 1];
    // The editor is placed 2 pixels right of the held button, and its height on screen is kept.
    form.JumpEdit->move(held->x() + held->width() + 2, form.JumpEdit->y());
    form.JumpEdit->setText(IntToText(amount));
    form.JumpEdit->show();
    form.JumpEdit->raise();
    form.JumpEdit->setFocus();
}

void WindowsView::stepEditorAsideWhenMaximised()
{
    PlaylistEditor& editor = *app_.playlistEditor;
    // The flag marks that this method closed the editor, so leaving full screen reopens only an
    // editor it closed itself.
    bool& closedByTick = app_.state.EditorClosedForFullScreen;
    if (IsFullScreen(*app_.mainWindow)) {
        if (editor.isVisible() && !closedByTick) {
            editor.close();
            closedByTick = true;
        }
        return;
    }
    if (editor.isHidden() && closedByTick) editor.show();
    closedByTick = false;
}

void WindowsView::showEffectStates(bool audioOn, bool videoOn)
{
    static const QString audioOnText = "Graphic Equalizer    Audio Effects Are On",
                         audioOffText = "Graphic Equalizer    Audio Effects Are Off";
    static const QString videoOnText = "Video Effects On", videoOffText = "Video Effects Off";
    setTextIfChanged(app_.audioControls->equaliserLabel, audioOn ? audioOnText : audioOffText);
    const QString& video = videoOn ? videoOnText : videoOffText;
    if (app_.videoControls->videoEffectsButton->text() != video) app_.videoControls->videoEffectsButton->setText(video);
}

void WindowsView::runSubtitleTimer(bool running)
{
    QTimer* timer = app_.mainWindow->subtitleTimer;
    // The timer is started or stopped only when its state differs from the one asked for.
    if (timer->isActive() == running) return;
    if (running) timer->start();
    else timer->stop();
}

void WindowsView::showSeekPosition(int hundredths)
{
    app_.mainWindow->framepos->setValue(hundredths);
    app_.playlistEditor->framepos->setValue(hundredths);
}

void WindowsView::showVolume(int volume, bool muted)
{
    // Setting a bar's value here does not feed a new volume back to the player from this code.
    for (QSlider* bar : {app_.mainWindow->VolBar, app_.playlistEditor->VolBar}) bar->setValue(volume);
    for (QLabel* mark : {app_.mainWindow->muteLabel, app_.playlistEditor->muteLabel}) {
        if (muted) mark->setText("X");
        else mark->clear();
    }
}

void WindowsView::showChapterAdded()
{
    // Both the category list and the file list are refreshed, so the new chapter shows.
    app_.playlistEditor->CatBoxClicked();
    app_.playlistEditor->FileBoxClicked();
}

void WindowsView::showSkipButton(bool shown) { ShowSkipButton(app_, shown); }

QStringList WindowsView::listedFiles() { return app_.playlistEditor->rows(); }

int WindowsView::listedFileIndex() { return app_.playlistEditor->itemIndex(); }

void WindowsView::showListedFile(int row)
{
    PlaylistEditor& editor = *app_.playlistEditor;
    // The row is set first, so that both refreshes see it.
    editor.setItemIndex(row);
    editor.FileBoxClicked();
    editor.CatBoxClicked();
}

// ----- opening a file, recording it, the effects -----

void WindowsView::showTitle(const QString& text)
{
    app_.mainWindow->statusLabel->setText(text);
    app_.playlistEditor->statusLabel->setText(text);
}

void WindowsView::showTitleHint(const QString& hint) { app_.mainWindow->statusLabel->setToolTip(hint); }

void WindowsView::showSeekRange(int hundredths)
{
    app_.mainWindow->framepos->setMaximum(hundredths);
    app_.playlistEditor->framepos->setMaximum(hundredths);
}

void WindowsView::showFileChapters(const QList<qint64>& hundredths)
{
    MarkChapters(app_.mainWindow->framepos, hundredths);
    MarkChapters(app_.playlistEditor->framepos, hundredths);
    app_.playlistEditor->showFileChaptersChanged();
}

// The maximum is set to 0 after the value, so both bars end with nothing to show.
void WindowsView::showNoTimes()
{
    MainWindow& form = *app_.mainWindow;
    PlaylistEditor& editor = *app_.playlistEditor;
    for (QSlider* bar : {form.framepos, editor.framepos}) {
        bar->setValue(0);
        bar->setMaximum(0);
    }
    const QString zero = SecsToTime(0);
    for (QLabel* label : {form.elapsedLabel, editor.elapsedLabel, form.durationLabel, editor.durationLabel,
                          form.remainingTimeLabel, editor.remainingTimeLabel}) {
        setTextColour(label, Qt::black);   // no hover read-out outlives the file
        label->setText(zero);
    }
    form.TimeLeftLabel->setText(zero);
    form.hundredthsLabel->setText(HundredsToTime(0));
    editor.hundredthsLabel->setText(HundredsToTime(0));
    // The fill is emptied along with the labels.
    form.progressFillPanel->setFixedWidth(0);
}

void WindowsView::showPictureLayout() { app_.mainWindow->layoutPicture(); }

void WindowsView::showPicture()
{
    MainWindow& form = *app_.mainWindow;
    // The player view is raised first. The overlays are then raised over it, so they stay visible.
    form.playerView->raise();
    // What is switched on over the picture stays over it.
    form.progressStripPanel->raise();
    form.remainingTimePanel->raise();
    app_.noticeWindow->keepOver();
    app_.subtitleWindow->keepOver();
}

void WindowsView::showZoom()
{
    // Setting a slider fires ZoomXMoved or ZoomYMoved, which writes the same value back to the
    // state and refreshes the labels.
    app_.videoControls->ZoomX->setValue(app_.state.ZoomX);
    app_.videoControls->ZoomY->setValue(app_.state.ZoomY);
}

void WindowsView::showPlayingFile() { app_.playlistEditor->FileBox->viewport()->update(); }

void WindowsView::showHistoryChanged()
{
    // The editor's list is refreshed only while category row 0 is selected.
    if (app_.playlistEditor->CatBox->currentRow() == 0) app_.playlistEditor->CatBoxClicked();
}

void WindowsView::showAudioEffects(bool on)
{
    app_.mainWindow->audioEffectsIcon->setToolTip(AudioEffectsHint(on));
    app_.playlistEditor->audioEffectsIcon->setToolTip(AudioEffectsHint(on));
}

void WindowsView::showNightMode(bool on) { app_.mainWindow->nightModeAction->setChecked(on); }

void WindowsView::showVideoEffects(bool on)
{
    for (QToolButton* icon : {app_.mainWindow->videoEffectsIcon, app_.playlistEditor->videoEffectsIcon}) {
        icon->setIcon(VideoEffectsIcon(on));
        icon->setToolTip(VideoEffectsHint(on));
    }
}

// ----- subtitles, snapshots, the shutdown timer, the update check -----

void WindowsView::showSubtitle(const QString& text, int lines, bool italic)
{
    SubtitleWindow& window = *app_.subtitleWindow;
    if (text.isEmpty()) {
        // Empty text clears the label only when it shows something, using one line, not italic.
        if (!window.subtitleLabel->text().isEmpty()) window.showText(QString(), 1, false);
        return;
    }
    // For unchanged text, only the italic setting is updated.
    if (text != window.subtitleLabel->text()) window.showText(text, lines, italic);
    else if (italic != window.italic()) window.setItalic(italic);
}

void WindowsView::showSubtitles(bool shown)
{
    if (!shown) return app_.subtitleWindow->hide();
    app_.mainWindow->setFocus();
    app_.subtitleWindow->show();
}

void WindowsView::placeSubtitleOverlay(bool upHigh)
{
    const MainWindow& form = *app_.mainWindow;
    SubtitleWindow& window = *app_.subtitleWindow;
    // High placement sits 20 pixels below MediaPanel's top. Low placement lines the window's
    // bottom up with the panel's bottom.
    const int top = upHigh ? form.MediaPanel->y() + 20 : form.MediaPanel->y() + form.MediaPanel->height() - window.height();
    // The overlay spans the main window's width, less 10 pixels on each side.
    window.placeOver(QRect(10, top, form.width() - 20, window.height()));
    window.alignLabels(upHigh);
}

void WindowsView::showSubtitleShadow(int mode)
{
    if (app_.subtitleWindow->shadowMode() != mode) app_.subtitleWindow->applyShadowMode(mode);
}

void WindowsView::showSubtitleControls(bool loaded)
{
    for (QWidget* control : std::initializer_list<QWidget*>{app_.mainWindow->subtitlesIcon, app_.mainWindow->FontSizeBar,
                                                            app_.mainWindow->FontSizeLabel, app_.playlistEditor->subtitlesIcon,
                                                            app_.playlistEditor->FontSizeBar, app_.playlistEditor->FontSizeLabel})
        if (control->isHidden() == loaded) control->setVisible(loaded);
}

void WindowsView::showSubtitleFileAttached(bool attached) { app_.mainWindow->removeSubtitleFileAction->setVisible(attached); }

void WindowsView::showShutdownCountdown(int minutes)
{
    // A negative count restores the plain title. A count of 1 reads "Minute", and any other count
    // reads "Minutes".
    app_.playlistEditor->titleLabel->setText(
        minutes < 0 ? QStringLiteral("PlayList Editor")
                    : "Playlist Editor: Shutting Computer Down in " + IntToText(minutes) +
                          (minutes == 1 ? " Minute.." : " Minutes..") + " Double-Click to Abort..");
}

QRect WindowsView::pictureOnScreen()
{
    const MainWindow& form = *app_.mainWindow;
    return CaptureRect(form.frameGeometry(), form.size(), form.MediaPanel->pos(), form.playerView->geometry());
}

void WindowsView::bringToFront()
{
    app_.mainWindow->raise();
    app_.mainWindow->activateWindow();
}

void WindowsView::openProgress(const QString& caption, int maximum)
{
    ProgressWindow& progress = *app_.progressWindow;
    progress.progressBar->setRange(0, maximum);
    progress.setWindowTitle(caption);
    progress.showOver(*app_.mainWindow);
}

bool WindowsView::showProgress(const QString& caption, int value, int maximum)
{
    ProgressWindow& progress = *app_.progressWindow;
    // When the progress window is not showing, nothing is updated and the caller gets false.
    if (!progress.isVisible()) return false;
    progress.progressBar->setRange(0, maximum);
    // With a maximum of 0, the value is skipped and the range of 0 to 0 gives Qt's busy indicator.
    if (maximum > 0) progress.progressBar->setValue(value);
    if (!caption.isEmpty()) progress.setWindowTitle(caption);
    return true;
}

void WindowsView::closeProgress()
{
    ProgressWindow& progress = *app_.progressWindow;
    // The bar is reset to 0 of 100 before closing, so the next opening starts from an empty bar.
    progress.progressBar->setRange(0, 100);
    progress.progressBar->setValue(0);
    progress.close();
    // The main window is raised again once the progress window is gone.
    app_.mainWindow->raise();
}

void WindowsView::saveSettings() { app_.mainWindow->SaveConfig(); }

void WindowsView::closeMainWindow() { app_.mainWindow->close(); }
