// The 10 ms tick: start-up, time display, notice life, Ignore Jump, bass ramp, indicators.
#include "app/MainForm.h"
#include "app/flash/FlashForm.h"
#include "desktop/UpdateSchedule.h"
#include "effects/AudioForm.h"
#include "effects/VideoForm.h"
#include "library/editor/PlaylistForm.h"
#include "platform/Panel.h"
#include "playback/DevicePickerForm.h"
#include "platform/ShadowLabel.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

class Tick : public testing::Test {
protected:
    TestPlayer t;
    TForm1& form() { return *t.app->Form1; }
    void play(qint64 durationMs)
    {
        t.player.duration = durationMs;
        t.state().PendingFile = t.makeFile("film.mkv");
        t.ticks(6);
        ASSERT_TRUE(t.state().FileLoaded);
    }
};

TEST_F(Tick, FirstTickListsTheOutputDevicesAndGreetsTheUserOnce)
{
    t.player.devices = {"Built-in Audio", "HDMI"};
    EXPECT_EQ(t.app->Form5->ListBox1->count(), 0);
    t.ticks(1);
    ASSERT_EQ(t.app->Form5->ListBox1->count(), 2);
    EXPECT_EQ(t.app->Form5->ListBox1->item(1)->text(), "HDMI");
    EXPECT_FALSE(t.state().FirstTick);
    EXPECT_TRUE(t.app->FlashForm->isVisible());
    EXPECT_EQ(t.app->FlashForm->FlashLabel->text(), "Hello Master");
    t.app->FlashForm->FlashLabel->setText("other");
    t.ticks(1);
    EXPECT_EQ(t.app->FlashForm->FlashLabel->text(), "other");
}

TEST(UpdateSchedule, TenDaysAfterTheLastCheck)
{
    EXPECT_TRUE(UpdateCheckDue(UpdateSchedule::Daily, 110, 100));
    EXPECT_TRUE(UpdateCheckDue(UpdateSchedule::Weekly, 110, 100));
    EXPECT_FALSE(UpdateCheckDue(UpdateSchedule::Monthly, 110, 100));
    EXPECT_FALSE(UpdateCheckDue(UpdateSchedule::Never, 110, 100));
    EXPECT_FALSE(UpdateCheckDue(UpdateSchedule::Daily, 100, 100)) << "never on the first day";
    EXPECT_TRUE(UpdateCheckDue(UpdateSchedule::Monthly, 128, 100));
}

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

TEST_F(Tick, CursorIsRelativeToTheWindowsLessEight)
{
    form().move(400, 260);
    t.pointer.where = form().geometry().topLeft() + QPoint(108, 58);
    t.ticks(1);
    EXPECT_EQ(t.state().CursorX, 100);
    EXPECT_EQ(t.state().CursorY, 50);
}

TEST_F(Tick, TimeLabelsFollowTheBarAndTheBarFollowsThePlayer)
{
    play(600000);
    form().framepos->setValue(12345);
    t.player.position = 20000;
    t.ticks(1);
    EXPECT_EQ(form().Label1->text(), "00:02:03");
    EXPECT_EQ(form().Label16->text(), ".45");
    EXPECT_EQ(t.app->PlaylistForm->Label1->text(), "00:02:03");
    EXPECT_EQ(form().framepos->value(), 2000);
    EXPECT_EQ(t.app->PlaylistForm->framepos->value(), 2000);
    EXPECT_EQ(form().Label4->text(), "00:10:00");
    EXPECT_EQ(form().Label2->text(), "00:09:40");
    EXPECT_EQ(form().TimeLeftLabel->text(), "00:09:40");
    EXPECT_EQ(t.app->PlaylistForm->Label3->text(), "00:09:40");
    EXPECT_EQ(form().Panel7->width(), qRound(2000.0 / 60000 * form().MediaPanel->width()));
    t.ticks(1);
    EXPECT_EQ(form().Label16->text(), ".00");
}

TEST_F(Tick, HeldLeftButtonLeavesTheBarsWhereTheUserDragsThem)
{
    play(600000);
    t.pointer.leftDown = true;
    form().framepos->setValue(30000);
    t.player.position = 1000;
    t.ticks(1);
    EXPECT_EQ(form().framepos->value(), 30000);
    EXPECT_EQ(form().Label1->text(), "00:05:00");
}

TEST_F(Tick, HoverOverTheTimeRowKeepsTheHoverTexts)
{
    play(600000);
    t.ticks(1);
    form().Label4->setText("hover");
    form().Label2->setText("texts");
    t.pointer.where = form().geometry().topLeft() + QPoint(8 + 100, 8 + form().Panel3->y() + 10);
    t.ticks(1);
    EXPECT_EQ(form().Label4->text(), "hover");
    EXPECT_EQ(form().Label2->text(), "texts");
}

TEST_F(Tick, NoticeLastsTwoHundredAndOneTicksAfterTheLatestFlash)
{
    t.ticks(1);   // greeting
    form().Flash("first");
    t.ticks(100);
    form().Flash("second");
    t.ticks(200);
    EXPECT_TRUE(t.app->FlashForm->isVisible());
    EXPECT_EQ(t.app->FlashForm->FlashLabel->text(), "second");
    t.ticks(1);
    EXPECT_FALSE(t.app->FlashForm->isVisible());
}

TEST_F(Tick, IgnoreJumpSkipsTheStartAndStopsBeforeTheEnd)
{
    t.app->PlaylistForm->IgnoreJump->setChecked(true);
    play(600000);
    EXPECT_EQ(t.player.calls.last(), "Position_Set_Time(60000)") << "the first minute is skipped";
    t.player.calls.clear();
    t.player.position = 540000;   // 9:00, still playing
    t.ticks(1);
    EXPECT_TRUE(t.player.callsTo("Stop(").isEmpty());
    t.player.position = 541000;   // 9:01: fewer than 60 s are left
    t.ticks(1);
    EXPECT_EQ(t.player.callsTo("Stop("), QStringList{"Stop()"});
    EXPECT_FALSE(t.state().FileLoaded);
    t.ticks(10);
    EXPECT_TRUE(t.state().PendingFile.isEmpty()) << "nothing follows this stop";
}

TEST_F(Tick, BassRampsDownThenTakesTheSlider)
{
    t.ticks(1);
    t.app->AudioForm->BassSlider->setValue(3000);
    t.state().BassRamp = 3;
    t.ticks(5);
    EXPECT_EQ(t.player.callsTo("Audio_Effects_TrueBass("),
              (QStringList{"Audio_Effects_TrueBass(-1, 5, 200, false, 2)", "Audio_Effects_TrueBass(-1, 5, 200, false, 1)",
                           "Audio_Effects_TrueBass(-1, 5, 200, false, 0)",
                           "Audio_Effects_TrueBass(-1, 5, 200, false, 3000)"}));
    EXPECT_EQ(t.player.callsTo("Audio_Effects_Enable(").size(), 4);
}

TEST_F(Tick, EffectIndicatorsSayWhetherEffectsAreOn)
{
    t.ticks(1);
    EXPECT_EQ(t.app->AudioForm->Label1->text(), "Graphic Equalizer    Audio Effects Are Off");
    EXPECT_EQ(t.app->VideoForm->Button2->text(), "Video Effects Off");
    t.player.audioEffects = t.player.videoEffects = true;
    t.ticks(1);
    EXPECT_EQ(t.app->AudioForm->Label1->text(), "Graphic Equalizer    Audio Effects Are On");
    EXPECT_EQ(t.app->VideoForm->Button2->text(), "Video Effects On");
}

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
    EXPECT_TRUE(form().Panel1->isVisible());
    EXPECT_TRUE(form().Panel3->isVisible());
}

} // namespace
