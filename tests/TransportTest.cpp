// Skip, jump and their held-button editor, pause, seek, volume, mute and the device picker.
#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "library/LibraryRecord.h"
#include "app/PlaylistEditor.h"
#include "platform/ShadowLabel.h"
#include "app/DevicePicker.h"
#include "support/ScriptedServices.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Each test starts with a one-hour file open and playing: one tick, then the pending file, then
// six more ticks to open it. The call log is then emptied, so assertions see only the calls the
// test itself caused.
class Transport : public testing::Test {
protected:
    TestPlayer t;
    MainWindow& form() { return *t.app->mainWindow; }
    QString notice() { return t.app->noticeWindow->FlashLabel->text(); }
    void SetUp() override
    {
        t.ticks(1);
        // 3600000 ms is one hour, which is why the seek test expects the duration label to read
        // 01:00:00 once the pointer leaves.
        t.player.durationMs = 3600000;
        t.state().PendingFile = t.makeFile("film.mkv");
        t.ticks(6);
        t.player.calls.clear();
    }
};

TEST_F(Transport, SkipsLandOnWholeSecondsWithTheirNotices)
{
    struct Case { int tag; qint64 at, expected; const char* notice; };
    // The position is cut to whole seconds before the step is added, and the result is not held at
    // zero. Tag 2 at 10900 ms gives 10 + 20 = 30 s and tag 1 gives 10 - 20 = -10 s. Tag 3 at
    // 125500 ms gives 125 - 60 = 65 s, and tag 4 at 999 ms gives 0 + 60 = 60 s.
    const Case cases[] = {{2, 10900, 30000, "Skip Forward: 00:20"}, {1, 10900, -10000, "Skip Back: 00:20"},
                          {3, 125500, 65000, "Jump Back: 01:00"},    {4, 999, 60000, "Jump Forward: 01:00"}};
    for (const Case& c : cases) {
        t.player.positionMs = c.at;
        form().stepButtonClicked(c.tag);
        // All four cases run in one test, so the tag is streamed to name the failing one.
        EXPECT_EQ(t.player.calls.last(), QString("setPosition(%1)").arg(c.expected)) << c.tag;
        EXPECT_EQ(notice(), c.notice);
    }
}

TEST_F(Transport, HoldingAButtonTwoSecondsOpensItsAmountEditor)
{
    form().stepButtonPressed(3);
    // The editor must still be hidden on the 200th tick after the press and shown on the 201st, so
    // these two checks pin the hold threshold exactly.
    t.ticks(200);
    EXPECT_FALSE(form().JumpEdit->isVisible());
    t.ticks(1);
    ASSERT_TRUE(form().JumpEdit->isVisible());
    // The editor opens with the current jump back amount, whose default of 60 seconds the range
    // test below also relies on.
    EXPECT_EQ(form().JumpEdit->text(), "60");
    // QRect::right() is the last pixel inside the button, so right() + 1 is the first pixel past
    // it, and the editor sits two pixels further on.
    EXPECT_EQ(form().JumpEdit->x(), form().jumpBackButton->geometry().right() + 1 + 2);
    form().stepButtonReleased();
    t.player.calls.clear();
    // Releasing the held button still delivers a click, which the form must swallow or the hold
    // would also jump back.
    form().stepButtonClicked(3);   // the click of the release that ends the hold
    EXPECT_TRUE(t.player.calls.isEmpty());

    form().JumpEdit->setText("90");
    form().JumpEditEnter();
    EXPECT_FALSE(form().JumpEdit->isVisible());
    form().stepButtonClicked(3);
    // Once Enter has stored 90, the next click jumps back 90 seconds, shown as 01:30.
    EXPECT_EQ(notice(), "Jump Back: 01:30");
}

TEST_F(Transport, AmountsOutsideOneTo1799AreDropped)
{
    // Each typed value is out of the one to 1799 range or not a number, so every one must leave
    // the stored 60 unchanged.
    for (const char* typed : {"1800", "0", "-5", "abc"}) {
        form().stepButtonPressed(3);
        // 201 ticks is the hold found above to open the editor.
        t.ticks(201);
        form().stepButtonReleased();
        form().JumpEdit->setText(typed);
        form().JumpEditEnter();
        EXPECT_EQ(t.state().JumpBackSeconds, 60) << typed;
    }
}

TEST_F(Transport, PauseToggles)
{
    form().pauseButtonClicked();
    EXPECT_TRUE(t.state().Paused);
    form().pauseButtonClicked();
    EXPECT_FALSE(t.state().Paused);
    // The player must see exactly one pause and then one resume, in that order.
    EXPECT_EQ(t.player.calls, (QStringList{"pause()", "resume()"}));
}

TEST_F(Transport, SeekBarMapsPixelsToTruncatedHundredths)
{
    // k is the integer ratio of slider units to pixels, and slider units are hundredths of a
    // second, turned into milliseconds by times ten. With a maximum of 360000 and a width of 400,
    // k is 900, so pixel 100 gives value 90000 and a seek to 900000 ms.
    const int k = form().framepos->maximum() / form().framepos->width();
    form().frameposPressed(100);
    EXPECT_EQ(form().framepos->value(), 100 * k);
    EXPECT_EQ(t.player.calls.last(), QString("setPosition(%1)").arg(qint64(100) * k * 10));
    t.player.calls.clear();
    form().frameposMouseMoved(50, false);
    EXPECT_TRUE(t.player.calls.isEmpty()) << "hovering only reads out";
    // Hovering at pixel 50 shows 50 * k / 100 whole seconds, in red, in place of the duration. The
    // remaining label shows the total seconds less that time.
    EXPECT_EQ(form().durationLabel->text(), SecsToTime(50 * k / 100));
    EXPECT_EQ(form().durationLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(form().remainingTimeLabel->text(), SecsToTime(form().framepos->maximum() / 100 - 50 * k / 100));
    // A tick with the pointer away from the time row must restore both the duration text and its
    // black colour.
    t.ticks(1);   // the mouse is away from the time row: the labels return
    EXPECT_EQ(form().durationLabel->text(), "01:00:00");
    EXPECT_EQ(form().durationLabel->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(Transport, VolumeBarRightEndAnnounces96AndMuteReturnsTo1000)
{
    // The expected values below hold only for a 65 pixel bar, on which pixel 64 is the rightmost.
    ASSERT_EQ(form().VolBar->width(), 65);
    form().VolBarMouseMoved(64, true);
    EXPECT_EQ(notice(), "Volume: 96");
    EXPECT_EQ(t.player.calls.last(), "setVolume(0, 984)");
    // The playlist editor's own volume bar is moved in step with the main window's.
    EXPECT_EQ(t.app->playlistEditor->VolBar->value(), 384);
    form().VolBar->setValue(400);
    // Muting sets the player's volume to zero and shows an X on both windows' mute labels.
    form().muteLabelClicked();
    EXPECT_EQ(form().muteLabel->text(), "X");
    EXPECT_EQ(t.app->playlistEditor->muteLabel->text(), "X");
    EXPECT_EQ(t.player.calls.last(), "setVolume(0, 0)");
    form().muteLabelClicked();
    // Unmuting restores 1000 even though the bar was set to 400 before the mute.
    EXPECT_EQ(t.player.calls.last(), "setVolume(0, 1000)");
    EXPECT_EQ(form().muteLabel->text(), "");
    form().muteLabelClicked();
    form().VolBarPressed(10);
    // A press on the bar while muted ends the mute and clears the label.
    EXPECT_EQ(form().muteLabel->text(), "") << "a click on the bar ends the mute";
}

TEST_F(Transport, ChoosingADeviceKeepsTheFileWhereItWasPausedOrPlaying)
{
    t.player.devices = {"Speakers", "Headphones"};
    // The loop runs once paused and once playing. Pause is clicked only when the state differs, so
    // the second pass starts from wherever the first left it.
    for (const bool paused : {true, false}) {
        if (t.state().Paused != paused) form().pauseButtonClicked();
        t.player.positionMs = 125000;
        // Two ticks carry the scripted 125000 ms to the bar as 12500 hundredths and into the time
        // labels, which are saved for comparison after the switch.
        t.ticks(2);
        const QString elapsed = form().elapsedLabel->text(), remaining = form().remainingTimeLabel->text();
        ASSERT_EQ(form().framepos->value(), 12500);
        // The view count is saved to show that choosing a device does not count a new view.
        const QString views = SplitRecord(t.state().LibraryList[t.state().CurrentRecord])[Field::ViewCount];
        t.player.calls.clear();
        form().outputDeviceButtonClicked();
        DevicePicker& picker = *t.app->devicePicker;
        ASSERT_TRUE(picker.isVisible());
        const QString chosen = paused ? "Headphones" : "Speakers";
        QListWidgetItem* item = picker.deviceList->findItems(chosen, Qt::MatchExactly).value(0);
        ASSERT_TRUE(item);
        const QPoint at = picker.deviceList->visualItemRect(item).center();
        // A single click is sent first, as it would precede a real double click. leftDown then
        // makes the scripted pointer report the button as held while the double click and its
        // release arrive.
        QTest::mouseClick(picker.deviceList->viewport(), Qt::LeftButton, {}, at);   // the first click of the two
        t.pointer.leftDown = true;
        QTest::mouseDClick(picker.deviceList->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(t.player.outputDevice(), chosen);
        // Gone before the release, the picker would never hear it: the button would seem held and the tick
        // would leave the bars alone.
        EXPECT_TRUE(picker.isVisible()) << "while the button is down";
        t.pointer.leftDown = false;
        QTest::mouseRelease(picker.deviceList->viewport(), Qt::LeftButton, {}, at);
        EXPECT_FALSE(picker.isVisible()) << paused;
        // An empty call log shows the file was neither reopened nor sought when the device
        // changed.
        EXPECT_TRUE(t.player.calls.isEmpty()) << "not opened again: " << t.player.calls.join(' ').toStdString();
        EXPECT_TRUE(t.state().FileLoaded);
        EXPECT_EQ(t.state().Paused, paused);
        EXPECT_EQ(form().framepos->value(), 12500) << "the bars and times never leave the position";
        EXPECT_EQ(t.app->playlistEditor->framepos->value(), 12500);
        EXPECT_EQ(form().elapsedLabel->text(), elapsed);
        EXPECT_EQ(form().remainingTimeLabel->text(), remaining);
        // Six more ticks must leave the elapsed time where it was, in both the paused and the
        // playing pass.
        t.ticks(6);
        EXPECT_EQ(form().elapsedLabel->text(), elapsed) << paused;
        EXPECT_EQ(SplitRecord(t.state().LibraryList[t.state().CurrentRecord])[Field::ViewCount], views) << "no view counted";
        EXPECT_TRUE(t.state().PendingFile.isEmpty());
    }
}

// The device button starts a 10000 ms close timer. The test calls the timeout slot directly
// instead of waiting, and the timer must be stopped afterwards.
TEST_F(Transport, DevicePickerClosesItselfAfterTenSeconds)
{
    form().outputDeviceButtonClicked();
    EXPECT_TRUE(t.app->devicePicker->autoCloseTimer->isActive());
    EXPECT_EQ(t.app->devicePicker->autoCloseTimer->interval(), 10000);
    t.app->devicePicker->onAutoCloseTimeout();
    EXPECT_FALSE(t.app->devicePicker->isVisible());
    EXPECT_FALSE(t.app->devicePicker->autoCloseTimer->isActive());
}

} // namespace
