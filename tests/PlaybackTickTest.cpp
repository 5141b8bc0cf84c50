// The 10 ms tick: start-up, time display, notice life, Ignore Jump, bass ramp, indicators.
#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "desktop/UpdateSchedule.h"
#include "app/AudioControls.h"
#include "app/VideoControls.h"
#include "app/PlaylistEditor.h"
#include "platform/Panel.h"
#include <QToolButton>
#include "app/DevicePicker.h"
#include "platform/ShadowLabel.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The fixture has no SetUp tick, so the first ticks(n) here also runs start-up. play() waits the
// six ticks an open needs and stops the test if nothing loaded.
class Tick : public testing::Test {
protected:
    TestPlayer t;
    MainWindow& form() { return *t.app->mainWindow; }
    void play(qint64 durationMs)
    {
        t.player.durationMs = durationMs;
        t.state().PendingFile = t.makeFile("film.mkv");
        t.ticks(6);
        ASSERT_TRUE(t.state().FileLoaded);
    }
};

// The device list is filled when the picker is shown, not at start-up. It selects the player's
// current output, and is refilled on every show, picking up a device added since. The greeting
// appears only on the first tick; the second tick leaves the notice text alone.
TEST_F(Tick, FirstTickGreetsTheUserOnceAndTheDevicePickerListsTheDevicesAsItShows)
{
    t.player.devices = {"Built-in Audio", "HDMI"};
    t.ticks(1);
    EXPECT_EQ(t.app->devicePicker->deviceList->count(), 0) << "no audio system is probed at start";
    t.player.setOutputDevice("HDMI");
    t.app->devicePicker->show();
    ASSERT_EQ(t.app->devicePicker->deviceList->count(), 2);
    EXPECT_EQ(t.app->devicePicker->deviceList->currentItem()->text(), "HDMI");
    t.app->devicePicker->close();
    t.player.devices << "Headset";   // plugged in since
    t.app->devicePicker->show();
    EXPECT_EQ(t.app->devicePicker->deviceList->count(), 3);
    EXPECT_FALSE(t.state().FirstTick);
    EXPECT_TRUE(t.app->noticeWindow->isVisible());
    EXPECT_EQ(t.app->noticeWindow->FlashLabel->text(), "Hello Master");
    t.app->noticeWindow->FlashLabel->setText("other");
    t.ticks(1);
    EXPECT_EQ(t.app->noticeWindow->FlashLabel->text(), "other");
}

// The arguments are the schedule, today and the last check, in days. A gap of 10 is due for Daily
// and Weekly but not Monthly. 28 is due for Monthly, and a gap of 0 is never due, even for Daily.
TEST(UpdateSchedule, TenDaysAfterTheLastCheck)
{
    EXPECT_TRUE(UpdateCheckDue(UpdateSchedule::Daily, 110, 100));
    EXPECT_TRUE(UpdateCheckDue(UpdateSchedule::Weekly, 110, 100));
    EXPECT_FALSE(UpdateCheckDue(UpdateSchedule::Monthly, 110, 100));
    EXPECT_FALSE(UpdateCheckDue(UpdateSchedule::Never, 110, 100));
    EXPECT_FALSE(UpdateCheckDue(UpdateSchedule::Daily, 100, 100)) << "never on the first day";
    EXPECT_TRUE(UpdateCheckDue(UpdateSchedule::Monthly, 128, 100));
}

// From a fresh start, 100 ticks reach 100 and the next wraps to 0. A value far below range just
// counts up one per tick: -10000 + 10100 = 100.
TEST_F(Tick, TickCycleRunsZeroToHundred)
{
    t.ticks(100);
    EXPECT_EQ(t.state().TickCycle, 100);
    t.ticks(1);
    EXPECT_EQ(t.state().TickCycle, 0);
    t.state().TickCycle = -10000;
    t.ticks(10100);
    EXPECT_EQ(t.state().TickCycle, 100);
}

// CursorX and CursorY are taken relative to the window's top-left, not the screen.
TEST_F(Tick, CursorIsRelativeToTheFramelessWindow)
{
    form().move(400, 260);
    t.pointer.where = form().geometry().topLeft() + QPoint(100, 50);
    t.ticks(1);
    EXPECT_EQ(t.state().CursorX, 100);
    EXPECT_EQ(t.state().CursorY, 50);
}

// The bar is in 10 ms units: 12345 reads as 123.45 s, that is "00:02:03" and ".45". The same tick
// then moves the bar to the player's 20000 ms (2000). Remaining is 600 - 20 s = 9:40. The fill
// width is bar/maximum times the media panel width. The next tick reads 2000, so hundredths become
// ".00".
TEST_F(Tick, TimeLabelsFollowTheBarAndTheBarFollowsThePlayer)
{
    play(600000);
    form().framepos->setValue(12345);
    t.player.positionMs = 20000;
    t.ticks(1);
    EXPECT_EQ(form().elapsedLabel->text(), "00:02:03");
    EXPECT_EQ(form().hundredthsLabel->text(), ".45");
    EXPECT_EQ(t.app->playlistEditor->elapsedLabel->text(), "00:02:03");
    EXPECT_EQ(form().framepos->value(), 2000);
    EXPECT_EQ(t.app->playlistEditor->framepos->value(), 2000);
    EXPECT_EQ(form().durationLabel->text(), "00:10:00");
    EXPECT_EQ(form().remainingTimeLabel->text(), "00:09:40");
    EXPECT_EQ(form().TimeLeftLabel->text(), "00:09:40");
    EXPECT_EQ(t.app->playlistEditor->remainingTimeLabel->text(), "00:09:40");
    EXPECT_EQ(form().progressFillPanel->width(), qRound(2000.0 / 60000 * form().MediaPanel->width()));
    t.ticks(1);
    EXPECT_EQ(form().hundredthsLabel->text(), ".00");
}

// While the left button is down, the tick leaves the bar alone. The labels follow the dragged
// value (30000 = 300 s = 5:00) rather than the player.
TEST_F(Tick, HeldLeftButtonLeavesTheBarsWhereTheUserDragsThem)
{
    play(600000);
    t.pointer.leftDown = true;
    form().framepos->setValue(30000);
    t.player.positionMs = 1000;
    t.ticks(1);
    EXPECT_EQ(form().framepos->value(), 30000);
    EXPECT_EQ(form().elapsedLabel->text(), "00:05:00");
}

// The hover read-out text set on the labels must survive a tick while the pointer is within the
// bar's rectangle, down to its first and last rows. It must be replaced over a transport button or
// one row below. The editor's own bar is checked the same way.
TEST_F(Tick, SeekBarHoverSurvivesOverTheBarsWholeHeightButNotOverTheButtons)
{
    play(600000);
    t.ticks(1);
    const QRect bar(form().framepos->mapTo(&form(), QPoint()), form().framepos->size());
    const QRect button(form().skipBackButton->mapTo(&form(), QPoint()), form().skipBackButton->size());
    struct Case { const char* where; QPoint at; bool kept; };
    const Case cases[] = {{"bar's top row", {bar.center().x(), bar.top()}, true},
                          {"bar's bottom row", {bar.center().x(), bar.bottom()}, true},
                          {"a transport button", button.center(), false},
                          {"below the bar", {bar.center().x(), bar.bottom() + 1}, false}};
    for (const Case& c : cases) {
        form().durationLabel->setText("hover");
        form().remainingTimeLabel->setText("texts");
        t.pointer.where = form().geometry().topLeft() + c.at;
        t.ticks(1);
        EXPECT_EQ(form().durationLabel->text() == "hover", c.kept) << c.where;
        EXPECT_EQ(form().remainingTimeLabel->text() == "texts", c.kept) << c.where;
    }
    PlaylistEditor& editor = *t.app->playlistEditor;
    const QRect editorBar(editor.framepos->mapTo(&editor, QPoint()), editor.framepos->size());
    for (int y : {editorBar.top(), editorBar.bottom()}) {
        editor.durationLabel->setText("hover");
        t.pointer.where = editor.geometry().topLeft() + QPoint(editorBar.center().x(), y);
        t.ticks(1);
        EXPECT_EQ(editor.durationLabel->text(), "hover") << y;
    }
}

// Each Flash restarts the count. The notice is still up 200 ticks after the latest flash and gone
// on the 201st.
TEST_F(Tick, NoticeLastsTwoHundredAndOneTicksAfterTheLatestFlash)
{
    t.ticks(1);   // greeting
    form().Flash("first");
    t.ticks(100);
    form().Flash("second");
    t.ticks(200);
    EXPECT_TRUE(t.app->noticeWindow->isVisible());
    EXPECT_EQ(t.app->noticeWindow->FlashLabel->text(), "second");
    t.ticks(1);
    EXPECT_FALSE(t.app->noticeWindow->isVisible());
}

// Ignore Jump seeks to 60000 ms right after the open. It stops once fewer than 60 s are left:
// 600000 - 540000 leaves exactly 60 s, so nothing happens; 541000 leaves 59 s and stops. This stop
// requests no following file.
TEST_F(Tick, IgnoreJumpSkipsTheStartAndStopsBeforeTheEnd)
{
    t.app->playlistEditor->IgnoreJump->setChecked(true);
    play(600000);
    EXPECT_EQ(t.player.calls.last(), "setPosition(60000)") << "the first minute is skipped";
    t.player.calls.clear();
    t.player.positionMs = 540000;   // 9:00, still playing
    t.ticks(1);
    EXPECT_TRUE(t.player.callsTo("stop(").isEmpty());
    t.player.positionMs = 541000;   // 9:01: fewer than 60 s are left
    t.ticks(1);
    EXPECT_EQ(t.player.callsTo("stop("), QStringList{"stop()"});
    EXPECT_FALSE(t.state().FileLoaded);
    t.ticks(10);
    EXPECT_TRUE(t.state().PendingFile.isEmpty()) << "nothing follows this stop";
}

// BassRamp 3 sends 2, 1 and 0, one per tick, then the slider's 3000. Each of these four calls also
// enables the effect.
TEST_F(Tick, BassRampsDownThenTakesTheSlider)
{
    t.ticks(1);
    t.app->audioControls->BassSlider->setValue(3000);
    t.player.calls.clear();   // the slider's own call
    t.state().BassRamp = 3;
    t.ticks(5);
    EXPECT_EQ(t.player.callsTo("setTrueBass("),
              (QStringList{"setTrueBass(-1, 5, 200, false, 2)", "setTrueBass(-1, 5, 200, false, 1)",
                           "setTrueBass(-1, 5, 200, false, 0)",
                           "setTrueBass(-1, 5, 200, false, 3000)"}));
    EXPECT_EQ(t.player.callsTo("enableAudioEffect(").size(), 4);
}

// Both indicator texts are rewritten each tick from the player's effect flags.
TEST_F(Tick, EffectIndicatorsSayWhetherEffectsAreOn)
{
    t.ticks(1);
    EXPECT_EQ(t.app->audioControls->equaliserLabel->text(), "Graphic Equalizer    Audio Effects Are Off");
    EXPECT_EQ(t.app->videoControls->videoEffectsButton->text(), "Video Effects Off");
    t.player.audioEffects = t.player.videoEffects = true;
    t.ticks(1);
    EXPECT_EQ(t.app->audioControls->equaliserLabel->text(), "Graphic Equalizer    Audio Effects Are On");
    EXPECT_EQ(t.app->videoControls->videoEffectsButton->text(), "Video Effects On");
}

// The first toggle sets Tag to 1, moves the media panel up 24 and grows it by 71, and unlocks the
// panels. A tick shows the media panel again. The second toggle restores the saved geometry and
// locks the panels; the next tick shows the title and control panels.
TEST_F(Tick, LayoutToggleCoversAndUncoversThePanels)
{
    const QRect shown = form().MediaPanel->geometry();
    form().ToggleLayout();
    EXPECT_EQ(form().MediaPanel->Tag, 1);
    EXPECT_EQ(form().MediaPanel->y(), shown.y() - 24);
    EXPECT_EQ(form().MediaPanel->height(), shown.height() + 71);
    EXPECT_FALSE(t.state().PanelsLocked);
    t.ticks(1);
    EXPECT_TRUE(form().MediaPanel->isVisible()) << "the tick shows the hidden picture area again";
    form().ToggleLayout();
    EXPECT_EQ(form().MediaPanel->geometry(), shown);
    EXPECT_TRUE(t.state().PanelsLocked);
    t.ticks(1);
    EXPECT_TRUE(form().titlePanel->isVisible());
    EXPECT_TRUE(form().controlPanel->isVisible());
}

// The first player saves its settings to the data folder when its window closes. The second loads
// them, so its state starts from them.
TEST(TickState, WhatTheTickReadsFollowsItsItemsAndBarsFromTheSettingsOn)
{
    QTemporaryDir data;
    {
        TestPlayer first({}, data.path());
        first.app->mainWindow->Monthly->setChecked(true);
        first.app->mainWindow->VolBar->setValue(250);
        first.app->playlistEditor->ClosePlaylist->setChecked(false);
        first.app->mainWindow->close();
    }
    TestPlayer t({}, data.path());
    MainWindow& form = *t.app->mainWindow;
    PlayerState& s = t.state();
    EXPECT_TRUE(s.UpdateMonthly && !s.UpdateWeekly && !s.UpdateDaily) << "the schedule as loaded";
    EXPECT_EQ(s.Volume, 250);
    EXPECT_FALSE(s.CloseEditorWhenMaximised);

    struct Case {
        const char* name;
        std::function<void()> move;
        std::function<int()> read;
        int expected;
    };
    // Each case changes one control and reads the state straight away. A two-flag read packs the
    // chosen flag as 2 and the cleared one as 1, so 2 means the new one is set and the old one
    // cleared.
    const Case cases[] = {
        {"daily", [&] { form.Daily->trigger(); }, [&] { return int(s.UpdateDaily) * 2 + int(s.UpdateMonthly); }, 2},
        {"weekly", [&] { form.Weekly->trigger(); }, [&] { return int(s.UpdateWeekly) * 2 + int(s.UpdateDaily); }, 2},
        {"close on full screen", [&] { t.app->playlistEditor->ClosePlaylist->trigger(); },
         [&] { return int(s.CloseEditorWhenMaximised); }, 1},
        {"volume bar", [&] { form.VolBar->setValue(120); }, [&] { return s.Volume; }, 120},
        {"seek length", [&] { form.framepos->setMaximum(9000); }, [&] { return s.SeekLength; }, 9000},
        {"seek position", [&] { form.framepos->setValue(4321); }, [&] { return s.SeekPosition; }, 4321},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.move();
        EXPECT_EQ(c.read(), c.expected);
    }
}

} // namespace
