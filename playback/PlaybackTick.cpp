#include "playback/PlaybackTick.h"

#include "app/MainForm.h"
#include "app/Moravelle.h"
#include "app/WindowBehaviour.h"
#include "app/flash/FlashForm.h"
#include "desktop/UpdateSchedule.h"
#include "effects/AudioForm.h"
#include "effects/VideoForm.h"
#include "library/editor/PlaylistForm.h"
#include "playback/DevicePickerForm.h"
#include "library/LibraryRecord.h"
#include "platform/Clock.h"
#include "platform/MediaPlayer.h"
#include "platform/Panel.h"
#include "platform/Pointer.h"
#include "platform/Widgets.h"
#include "playback/PlayRequest.h"
#include "playback/Transport.h"
#include "subtitles/Subtitles.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QVariant>
#include <QPushButton>
#include <QSlider>
#include <cmath>

namespace {

constexpr int TickCycleEnd = 100;
constexpr int NoticeLifeTicks = 200;

void setTextIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text) label->setText(text);
}

UpdateSchedule chosenSchedule(const TForm1& form)
{
    if (form.Daily->isChecked()) return UpdateSchedule::Daily;
    if (form.Weekly->isChecked()) return UpdateSchedule::Weekly;
    if (form.Monthly->isChecked()) return UpdateSchedule::Monthly;
    return UpdateSchedule::Never;
}

// Duty 1: the start-up work deferred to the first tick. The output devices are
// listed here rather than before the window shows, since asking the engine starts it.
void startUp(Moravelle& app)
{
    PlayerState& state = app.state;
    state.FirstTick = false;
    MediaPlayer& mp = app.mp();
    for (int i = 0, count = mp.Audio_Output_Device_GetCount(); i < count; ++i)
        app.Form5->ListBox1->addItem(mp.Audio_Output_Device_GetItem(i));
    const int today = DayNumberOf(app.services.clock->now().date());
    if (UpdateCheckDue(chosenSchedule(*app.Form1), today, state.LastUpdateCheckDay)) {
        // The automatic update check runs here once it exists.
    }
    app.Form1->Flash("Hello " + state.UserName);
    app.Form1->ShowTrayIcon();
}

// Duty 5: the mouse relative to the main window and the editor.
void trackCursor(Moravelle& app)
{
    PlayerState& state = app.state;
    const QPoint mouse = app.services.pointer->position();
    const QRect main = app.Form1->geometry();
    state.CursorX = mouse.x() - main.left() - 8;
    state.CursorY = mouse.y() - main.top() - 8;
    state.EditorCursorY = mouse.y() - app.PlaylistForm->frameGeometry().top() - 8;
}

// Duty 9: elapsed, hundredths, duration and remaining time, both seek bars, the progress strip.
void showTimes(Moravelle& app)
{
    PlayerState& state = app.state;
    TForm1& form = *app.Form1;
    TPlaylistForm& editor = *app.PlaylistForm;
    MediaPlayer& mp = app.mp();
    const qint64 p = form.framepos->value();
    const QString elapsed = SecsToTime(p * 10 / 1000);
    const QString hundredths = HundredsToTime(p);
    form.Label1->setText(elapsed);
    editor.Label1->setText(elapsed);
    form.Label16->setText(hundredths);
    editor.Label16->setText(hundredths);
    // While the left button is held the bars stay where the user drags them.
    if (!app.services.pointer->leftButtonDown()) {
        const int position = int(mp.Position_Get_Time() / 10);
        form.framepos->setValue(position);
        editor.framepos->setValue(position);
        if (form.framepos->value() > 0 && form.framepos->maximum() > 0)
            form.Panel7->setFixedWidth(int(std::lround(double(form.framepos->value()) / form.framepos->maximum() *
                                                        form.MediaPanel->width())));
    }
    const QString duration = SecsToTime(mp.Duration_Time() / 1000);
    const int panelTop = form.Panel3->y();
    if (state.CursorY < panelTop + 5 || state.CursorY > panelTop + 25) {
        setTextColour(form.Label4, Qt::black);
        form.Label4->setText(duration);
        setTextColour(form.Label2, Qt::black);
        form.Label2->setText(SecsToTime((form.framepos->maximum() - form.framepos->value()) / 100));
        form.TimeLeftLabel->setText(form.Label2->text());
    }
    const int editorTop = editor.Panel4->y();
    if (state.EditorCursorY < editorTop + 25 || state.EditorCursorY > editorTop + 50) {
        setTextColour(editor.Label4, Qt::black);
        editor.Label4->setText(duration);
        setTextColour(editor.Label3, Qt::black);
        editor.Label3->setText(SecsToTime((editor.framepos->maximum() - editor.framepos->value()) / 100));
    }
}

// Duty 10: the library keeps the furthest point reached; a file watched to within
// 3 seconds of its end starts counting afresh at its next viewing.
void trackFurthestPosition(Moravelle& app)
{
    PlayerState& state = app.state;
    if (state.CurrentRecord < 0 || state.CurrentRecord >= state.LibraryList.size()) return;
    const TPlaylistForm& editor = *app.PlaylistForm;
    QStringList fields = SplitRecord(state.LibraryList[state.CurrentRecord]);
    if (editor.resetElapsed->isChecked() && TextToInt(fields[Field::Elapsed]) + 300 > app.mp().Duration_Time() / 10)
        fields[Field::Elapsed] = "0";
    const int position = app.Form1->framepos->value();
    if (position > TextToInt(fields[Field::Elapsed]) || !editor.elapsed->isChecked()) {
        fields[Field::Elapsed] = IntToText(position);
        state.LibraryList[state.CurrentRecord] = JoinRecord(fields);
    }
}

// Duty 7: with nothing loaded or requested, the first queued file is requested.
void takeQueued(Moravelle& app)
{
    PlayerState& state = app.state;
    if (app.Form1->Repeat1->isChecked() || !state.PendingFile.isEmpty() || state.FileLoaded || state.QueuedList.isEmpty())
        return;
    state.PendingFile = SplitRecord(state.QueuedList.takeFirst())[Field::FileName];
    if (app.PlaylistForm->CatBox->currentRow() == 1) app.PlaylistForm->CatBoxClick();
}

// Duty 19: the editor steps aside while the player is maximised, and comes back after.
void closeEditorWhenMaximised(Moravelle& app)
{
    TPlaylistForm& editor = *app.PlaylistForm;
    if (!editor.ClosePlaylist->isChecked()) return;
    const bool closedByTick = editor.property("Tag").toInt() == 1;
    if (app.Form1->isMaximized()) {
        if (editor.isVisible() && !closedByTick) {
            editor.close();
            editor.setProperty("Tag", 1);
        }
        return;
    }
    if (editor.isHidden() && closedByTick) editor.show();
    if (closedByTick) editor.setProperty("Tag", 0);
}

// Duty 20: skip the first seconds of every file and stop before its last ones.
void ignoreJump(Moravelle& app)
{
    PlayerState& state = app.state;
    MediaPlayer& mp = app.mp();
    const QSlider* bar = app.Form1->framepos;
    const int s = bar->value() / 100;
    if (s < state.JumpForwardSeconds) {
        mp.Position_Set_Time(qint64(state.JumpForwardSeconds) * 1000);
    } else if (bar->maximum() / 100 - state.JumpBackSeconds < s) {
        mp.Position_Set_Time(mp.Position_Get_Time());
        mp.Stop();
        state.FileLoaded = false;
    }
}

void addTrueBass(MediaPlayer& mp, int volume)
{
    mp.Audio_Effects_Add(-1, AudioEffect::AE_TrueBass, true);
    mp.Audio_Effects_TrueBass(-1, 5, 200, false, volume);
    mp.Audio_Effects_Enable(-1, 5, true);
}

// Duty 22: the bass comes in over the first 50 ticks of a file, then takes the user's setting.
void rampBass(Moravelle& app)
{
    PlayerState& state = app.state;
    --state.BassRamp;
    addTrueBass(app.mp(), state.BassRamp);
    if (state.BassRamp == 0) addTrueBass(app.mp(), app.AudioForm->BassSlider->value());
}

// Duty 23: the effect windows say whether their effects are on.
void showEffectStates(Moravelle& app)
{
    const MediaPlayer& mp = app.mp();
    setTextIfChanged(app.AudioForm->Label1, mp.Audio_Effects_Enabled() ? "Graphic Equalizer    Audio Effects Are On"
                                                                        : "Graphic Equalizer    Audio Effects Are Off");
    const QString video = mp.Video_Effects_Enabled() ? "Video Effects On" : "Video Effects Off";
    if (app.VideoForm->Button2->text() != video) app.VideoForm->Button2->setText(video);
}

} // namespace

void RunPlaybackTick(Moravelle& app)
{
    PlayerState& state = app.state;
    if (state.FirstTick) startUp(app);
    UpdateProgressStrip(app);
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
    if (app.FlashForm->isVisible() && ++state.NoticeAge > NoticeLifeTicks) app.FlashForm->hide();
    ShowPictureAfterResize(app);
    ShowHiddenPanels(app);
    HoldTick(app);
    PlaceSubtitleOverlay(app);
    ShowSubtitleControls(app);
    closeEditorWhenMaximised(app);
    if (state.FileLoaded && app.PlaylistForm->IgnoreJump->isChecked()) ignoreJump(app);
    ClearPopupFlag(app);
    if (state.BassRamp > 0) rampBass(app);
    showEffectStates(app);
}
