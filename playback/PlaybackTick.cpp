#include "playback/PlaybackTick.h"

#include "app/FullScreen.h"
#include "app/MainWindow.h"
#include "app/WindowFrame.h"
#include "app/Moravelle.h"
#include "app/WindowBehaviour.h"
#include "app/flash/NoticeWindow.h"
#include "desktop/ShutDown.h"
#include "app/About.h"
#include "desktop/UpdateCheck.h"
#include "desktop/UpdateSchedule.h"
#include "app/AudioControls.h"
#include "app/VideoControls.h"
#include "app/PlaylistEditor.h"
#include "library/LibraryRecord.h"
#include "platform/Clock.h"
#include "platform/MediaPlayer.h"
#include "platform/Panel.h"
#include "platform/Pointer.h"
#include "platform/ShadowLabel.h"
#include "platform/Widgets.h"
#include "playback/ChapterMarks.h"
#include "playback/PlayRequest.h"
#include "playback/Transport.h"
#include "subtitles/Subtitles.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QVariant>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <cmath>
#include <utility>

namespace {

constexpr int TickCycleEnd = 100;
constexpr int NoticeLifeTicks = 200;

void setTextIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text) label->setText(text);
}

UpdateSchedule chosenSchedule(const MainWindow& form)
{
    if (form.Daily->isChecked()) return UpdateSchedule::Daily;
    if (form.Weekly->isChecked()) return UpdateSchedule::Weekly;
    if (form.Monthly->isChecked()) return UpdateSchedule::Monthly;
    return UpdateSchedule::Never;
}

// Duty 1: the start-up work deferred to the first tick. The output devices are listed
// by the picker as it shows: probing every audio system costs the engine most of a megabyte.
void startUp(Moravelle& app)
{
    PlayerState& state = app.state;
    state.FirstTick = false;
    CheckForKLite(app);
    const int today = DayNumberOf(app.services.clock->now().date());
    if (UpdateCheckDue(chosenSchedule(*app.mainWindow), today, state.LastUpdateCheckDay)) CheckForUpdates(app, 1);
    app.mainWindow->Flash("Hello " + state.UserName);
    app.mainWindow->ShowTrayIcon();
}

// Duty 5: the mouse relative to the main window and the editor.
void trackCursor(Moravelle& app)
{
    PlayerState& state = app.state;
    const QPoint mouse = app.services.pointer->position();
    // Our windows are frameless: no border to allow for.
    const QRect main = app.mainWindow->geometry();
    state.CursorX = mouse.x() - main.left();
    state.CursorY = mouse.y() - main.top();
    state.EditorCursorY = mouse.y() - app.playlistEditor->geometry().top();
}

// Duty 9: elapsed, hundredths, duration and remaining time, both seek bars, the progress strip.
void showTimes(Moravelle& app)
{
    PlayerState& state = app.state;
    MainWindow& form = *app.mainWindow;
    PlaylistEditor& editor = *app.playlistEditor;
    MediaPlayer& player = app.player();
    const qint64 p = form.framepos->value();
    const QString elapsed = SecsToTime(p * 10 / 1000);
    const QString hundredths = HundredsToTime(p);
    setTextIfChanged(form.elapsedLabel, elapsed);
    setTextIfChanged(editor.elapsedLabel, elapsed);
    setTextIfChanged(form.hundredthsLabel, hundredths);
    setTextIfChanged(editor.hundredthsLabel, hundredths);
    // While the left button is held the bars stay where the user drags them.
    if (!app.services.pointer->leftButtonDown()) {
        const int position = int(player.position() / 10);
        form.framepos->setValue(position);
        editor.framepos->setValue(position);
        if (form.framepos->value() > 0 && form.framepos->maximum() > 0)
            form.progressFillPanel->setFixedWidth(int(std::lround(double(form.framepos->value()) / form.framepos->maximum() *
                                                        form.MediaPanel->width())));
    }
    const QString duration = SecsToTime(player.duration() / 1000);
    // Over the rows of a seek bar its hover read-out keeps the labels.
    if (!WithinRowsOf(state.CursorY, QRect(form.framepos->mapTo(&form, QPoint()), form.framepos->size()))) {
        setTextColour(form.durationLabel, Qt::black);
        setTextIfChanged(form.durationLabel, duration);
        setTextColour(form.remainingTimeLabel, Qt::black);
        setTextIfChanged(form.remainingTimeLabel, SecsToTime((form.framepos->maximum() - form.framepos->value()) / 100));
        form.TimeLeftLabel->setText(form.remainingTimeLabel->text());
    }
    if (!WithinRowsOf(state.EditorCursorY, QRect(editor.framepos->mapTo(&editor, QPoint()), editor.framepos->size()))) {
        setTextColour(editor.durationLabel, Qt::black);
        setTextIfChanged(editor.durationLabel, duration);
        setTextColour(editor.remainingTimeLabel, Qt::black);
        setTextIfChanged(editor.remainingTimeLabel, SecsToTime((editor.framepos->maximum() - editor.framepos->value()) / 100));
    }
}

// Duty 10: the library keeps the furthest point reached; a file watched to within
// 3 seconds of its end starts counting afresh at its next viewing.
void trackFurthestPosition(Moravelle& app)
{
    PlayerState& state = app.state;
    if (state.CurrentRecord < 0 || state.CurrentRecord >= state.LibraryList.size()) return;
    const PlaylistEditor& editor = *app.playlistEditor;
    QStringList fields = SplitRecord(state.LibraryList[state.CurrentRecord]);
    if (editor.resetElapsed->isChecked() && TextToInt(fields[Field::Elapsed]) + 300 > app.player().duration() / 10)
        fields[Field::Elapsed] = "0";
    const int position = app.mainWindow->framepos->value();
    if (position > TextToInt(fields[Field::Elapsed]) || !editor.preserveMaxElapsed->isChecked()) {
        fields[Field::Elapsed] = IntToText(position);
        state.LibraryList[state.CurrentRecord] = JoinRecord(fields);
    }
}

// Duty 7: with nothing loaded or requested, the first queued file is requested.
void takeQueued(Moravelle& app)
{
    PlayerState& state = app.state;
    if (app.mainWindow->repeatAction->isChecked() || !state.PendingFile.isEmpty() || state.FileLoaded || state.QueuedList.isEmpty())
        return;
    state.PendingFile = SplitRecord(state.QueuedList.takeFirst())[Field::FileName];
    if (app.playlistEditor->CatBox->currentRow() == 1) app.playlistEditor->CatBoxClicked();
}

// Duty 19: the editor steps aside while the player is maximised, and comes back after.
void closeEditorWhenMaximised(Moravelle& app)
{
    PlaylistEditor& editor = *app.playlistEditor;
    if (!editor.ClosePlaylist->isChecked()) return;
    bool& closedByTick = app.state.EditorClosedForFullScreen;
    if (IsFullScreen(*app.mainWindow)) {
        if (editor.isVisible() && !closedByTick) {
            editor.close();
            closedByTick = true;
        }
        return;
    }
    if (editor.isHidden() && closedByTick) editor.show();
    closedByTick = false;
}

// Duty 20: skip the first seconds of every file and stop before its last ones.
void ignoreJump(Moravelle& app)
{
    PlayerState& state = app.state;
    MediaPlayer& player = app.player();
    const QSlider* bar = app.mainWindow->framepos;
    const int s = bar->value() / 100;
    if (s < state.JumpForwardSeconds) {
        player.setPosition(qint64(state.JumpForwardSeconds) * 1000);
    } else if (bar->maximum() / 100 - state.JumpBackSeconds < s) {
        player.setPosition(player.position());
        player.stop();
        state.FileLoaded = false;
        ShowNothingPlaying(app);
    }
}

// Duty 22: the bass comes in over the first 50 ticks of a file, then takes the user's setting.
void rampBass(Moravelle& app)
{
    PlayerState& state = app.state;
    --state.BassRamp;
    ApplyTrueBass(app.player(), state.BassRamp);
    if (state.BassRamp == 0) ApplyTrueBass(app.player(), app.audioControls->BassSlider->value());
}

// Duty 23: the effect windows say whether their effects are on.
void showEffectStates(Moravelle& app)
{
    static const QString audioOn = "Graphic Equalizer    Audio Effects Are On", audioOff = "Graphic Equalizer    Audio Effects Are Off";
    static const QString videoOn = "Video Effects On", videoOff = "Video Effects Off";
    const MediaPlayer& player = app.player();
    setTextIfChanged(app.audioControls->equaliserLabel, player.audioEffectsEnabled() ? audioOn : audioOff);
    const QString& video = player.videoEffectsEnabled() ? videoOn : videoOff;
    if (app.videoControls->videoEffectsButton->text() != video) app.videoControls->videoEffectsButton->setText(video);
}

// The subtitle timer wakes the program a hundred times a second: only while subtitles play.
void runSubtitleTimerWhenNeeded(Moravelle& app)
{
    QTimer* timer = app.mainWindow->subtitleTimer;
    const PlayerState& state = app.state;
    const bool shown = state.FileLoaded && !state.SubtitleList.isEmpty() && app.mainWindow->subtitlesOnAction->isChecked();
    const bool wanted = shown && !state.Paused;
    if (timer->isActive() != wanted) {
        if (wanted) timer->start();
        else timer->stop();
    }
    // Paused, the tick itself keeps the cue right (a seek while paused changes it).
    if (shown && state.Paused) SubtitleDisplayTick(app);
}

} // namespace

bool NothingToTickFor(const Moravelle& app)
{
    const PlayerState& state = app.state;
    return !state.FirstTick && (!state.FileLoaded || state.Paused) && state.PendingFile.isEmpty() &&
           state.ShutdownCountdown == -1 && state.HeldButton == 0 && state.BassRamp == 0;
}

void RunPlaybackTick(Moravelle& app)
{
    PlayerState& state = app.state;
    if (state.FirstTick) startUp(app);
    UpdateProgressStrip(app);
    if (state.ShutdownCountdown != -1) CountDownToShutdown(app);
    state.TickCycle = state.TickCycle < TickCycleEnd ? state.TickCycle + 1 : 0;
    trackCursor(app);
    SlidePanelsByHover(app);
    takeQueued(app);
    ServePendingFile(app);
    if (state.FileLoaded) showTimes(app);
    if (state.FileLoaded && state.TickCycle == TickCycleEnd) {
        trackFurthestPosition(app);
        ApplySubtitleShadow(app);
    }
    HideIdlePointer(app);
    if (app.noticeWindow->isVisible() && ++state.NoticeAge > NoticeLifeTicks) app.noticeWindow->hide();
    if (!state.WaitingNotice.isEmpty() && app.noticeWindow->isHidden())
        app.mainWindow->Flash(std::exchange(state.WaitingNotice, {}));
    ShowPictureAfterResize(app);
    ShowHiddenPanels(app);
    HoldTick(app);
    PlaceSubtitleOverlay(app);
    ShowSubtitleControls(app);
    closeEditorWhenMaximised(app);
    if (state.FileLoaded && app.playlistEditor->IgnoreJump->isChecked()) ignoreJump(app);
    ClearPopupFlag(app);
    if (state.BassRamp > 0) rampBass(app);
    showEffectStates(app);
    runSubtitleTimerWhenNeeded(app);
    if (state.FileLoaded && !state.SkipList.isEmpty()) ApplySkipRanges(app);
}
