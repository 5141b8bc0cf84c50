// The player from the keyboard, the Alt hot keys, the remaining-time overlay and the shutdown timer.
#include "app/Keys.h"
#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "desktop/ShutDown.h"
#include "app/PlaylistEditor.h"
#include "platform/Panel.h"
#include "platform/ShadowLabel.h"
#include "playback/PictureGeometry.h"
#include "support/Records.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Keys : public testing::Test {
protected:
    TestPlayer t;
    MainWindow& form() { return *t.app->mainWindow; }
    QString notice() { return t.app->noticeWindow->FlashLabel->text(); }
    // press calls keyPressed directly, skipping Qt's event delivery, so focus and shortcuts play
    // no part in these tests.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { form().keyPressed(key, modifiers); }
    void SetUp() override
    {
        t.ticks(1);
        t.player.durationMs = 600000;
        t.state().PendingFile = t.makeFile("film.mkv");
        t.ticks(6);
    }
};

TEST_F(Keys, SeeksGoFromWholeSecondsWithTheirNotices)
{
    t.state().SkipBackSeconds = 20;
    t.state().SkipForwardSeconds = 20;
    t.state().JumpForwardSeconds = 90;
    t.state().JumpBackSeconds = 60;
    // Seeks start from the whole second below the position. For example, 65800 ms counts as 65 s,
    // plus 20 s gives 85000, and 200500 minus 60 s gives 140000. The notices show the step as
    // mm:ss.
    const struct { int key; qint64 from, to; const char* notice; } cases[] = {
        {Qt::Key_Left, 100000, 80000, "Skip Back: 00:20"},
        {Qt::Key_Right, 65800, 85000, "Skip Forward: 00:20"},
        {Qt::Key_Up, 10000, 100000, "Jump Forward: 01:30"},
        {Qt::Key_Down, 200500, 140000, "Jump Back: 01:00"},
    };
    for (const auto& c : cases) {
        t.player.positionMs = c.from;
        press(c.key);
        EXPECT_EQ(t.player.positionMs, c.to) << c.notice;
        EXPECT_EQ(notice(), c.notice);
    }
}

TEST_F(Keys, VolumeKeysStayInsideTheBarAndTheOptionTurnsTheArrowsIntoThem)
{
    // 395 plus a step of 10 is clamped to the bar's top of 400. That sends engine volume 1000, and
    // the notice shows 400/4 = 100.
    form().VolBar->setValue(395);
    press(Qt::Key_F12);
    EXPECT_EQ(form().VolBar->value(), 400);
    EXPECT_EQ(t.app->playlistEditor->VolBar->value(), 400);
    EXPECT_EQ(notice(), "Volume: 100");
    EXPECT_EQ(t.player.callsTo("setVolume(").last(), "setVolume(0, 1000)");
    // 5 minus 10 is clamped at 0.
    form().VolBar->setValue(5);
    press(Qt::Key_F11);
    EXPECT_EQ(form().VolBar->value(), 0);
    EXPECT_EQ(notice(), "Volume: 0");

    t.player.positionMs = 10000;
    // With the arrows option checked, Up and hot key 5 step the volume and do not seek. Once it is
    // unchecked, hot key 5 jumps forward by JumpForwardSeconds.
    form().UpDownArrows->setChecked(true);
    press(Qt::Key_Up);
    EXPECT_EQ(form().VolBar->value(), 10) << "Up acts as F12";
    form().hotKeyPressed(5);
    EXPECT_EQ(form().VolBar->value(), 20) << "Alt+Up is a volume step too";
    EXPECT_EQ(t.player.positionMs, 10000) << "no jump";
    form().UpDownArrows->setChecked(false);
    form().hotKeyPressed(5);
    EXPECT_EQ(t.player.positionMs, 10000 + 1000 * t.state().JumpForwardSeconds);
}

TEST_F(Keys, AspectCycleSpacePauseAndKeysThatMeanNothing)
{
    const int start = t.state().AspectMode;
    // The aspect cycle comes back to where it started after six presses. A seventh press shows the
    // name of the new mode as the notice.
    for (int i = 0; i < 6; ++i) press(Qt::Key_R);
    EXPECT_EQ(t.state().AspectMode, start) << "six presses come round";
    press(Qt::Key_R);
    EXPECT_EQ(notice(), AspectName(t.state().AspectMode));

    press(Qt::Key_Space);
    EXPECT_TRUE(t.state().Paused);
    EXPECT_EQ(t.player.calls.last(), "pause()");
    press(Qt::Key_Space);
    EXPECT_FALSE(t.state().Paused);

    t.player.calls.clear();
    t.player.positionMs = 50000;
    const int mode = t.state().AspectMode;
    // R and Left with Ctrl are not bound, so they must change nothing and reach the player with no
    // calls at all.
    press(Qt::Key_R, Qt::ControlModifier);
    press(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(t.state().AspectMode, mode);
    EXPECT_EQ(t.player.positionMs, 50000);
    EXPECT_TRUE(t.player.calls.isEmpty());

    // After Stop no file is loaded, and R must leave the aspect mode as it was.
    form().stopButtonClicked();
    press(Qt::Key_R);
    EXPECT_EQ(t.state().AspectMode, mode) << "R without a file does nothing";
}

TEST_F(Keys, F1AnnouncesTheRemainingTimeAndAltF1ToggleTheOverlayThatFollowsIt)
{
    t.player.positionMs = 480000;
    // 600000 minus 480000 ms leaves two minutes, shown as hh:mm:ss.
    press(Qt::Key_F1);
    EXPECT_EQ(notice(), "Remaining: 00:02:00");
    t.ticks(1);
    // Hot key 9 toggles the overlay. Each tick recomputes its text, so moving to 540000 ms shows
    // one minute left.
    form().hotKeyPressed(9);
    EXPECT_TRUE(form().remainingTimePanel->isVisible());
    EXPECT_EQ(form().TimeLeftLabel->text(), "00:02:00");
    t.player.positionMs = 540000;
    t.ticks(1);
    EXPECT_EQ(form().TimeLeftLabel->text(), "00:01:00") << "the tick keeps it current";
    // The overlay's right edge sits 13 pixels in from the media panel's width, measured with
    // QRect's inclusive bottomRight.
    EXPECT_EQ(form().remainingTimePanel->geometry().bottomRight().x(), form().MediaPanel->width() - 13);
    form().hotKeyPressed(9);
    EXPECT_FALSE(form().remainingTimePanel->isVisible());
}

TEST_F(Keys, TheRemainingTimeOverlayStaysOverThePictureWhenTheNextFileOpens)
{
    form().hotKeyPressed(9);
    ASSERT_TRUE(form().remainingTimePanel->isVisible());
    t.state().PendingFile = t.makeFile("next.mkv");
    t.ticks(6);
    ASSERT_TRUE(t.state().FileLoaded);
    // Sibling order is stacking order, so the overlay must come after the player view, which is
    // rebuilt when a file opens.
    const QObjectList stack = form().MediaPanel->children();   // lowest first
    EXPECT_GT(stack.indexOf(form().remainingTimePanel), stack.indexOf(form().playerView));
    form().hotKeyPressed(9);
    EXPECT_FALSE(form().remainingTimePanel->isVisible()) << "one press takes it away";
}

TEST_F(Keys, EveryHotKeyIsGrabbedAndReachesItsAction)
{
    // All nine hot keys from HotKeyList are grabbed in that order.
    EXPECT_EQ(t.hotKeys.grabbed, HotKeyList());
    EXPECT_EQ(t.hotKeys.grabbed.size(), 9);
    t.player.positionMs = 100000;
    // Hot key 2 skips back and hot key 3 skips forward; the test expects the two to cancel out.
    // Hot key 1 pauses.
    t.hotKeys.press(2);
    EXPECT_EQ(t.player.positionMs, 100000 - 1000 * t.state().SkipBackSeconds);
    t.hotKeys.press(3);
    EXPECT_EQ(t.player.positionMs, 100000);
    t.hotKeys.press(1);
    EXPECT_TRUE(t.state().Paused);
    // Tag == 1 is read before and after each press, so hot keys 8 and 4 each have to flip whatever
    // state the panel was in.
    const bool covered = form().MediaPanel->Tag == 1;
    t.hotKeys.press(8);
    EXPECT_NE(form().MediaPanel->Tag == 1, covered) << "Alt+Enter is the picture's double click";
    t.hotKeys.press(4);
    EXPECT_EQ(form().MediaPanel->Tag == 1, covered) << "so is Alt+Esc";
    // Destroying the app must release every grabbed hot key.
    t.app.reset();
    EXPECT_TRUE(t.hotKeys.grabbed.isEmpty()) << "released when the window goes";
}

TEST_F(Keys, CtrlCAndAltPrtScnRunTheirCommandsWhateverTheMenuLastShowed)
{
    const QString film = t.state().CurrentFile;
    const QDir snapshots(t.folder.path() + "/Desktop/DazirEzida");
    t.player.frame = QImage(320, 240, QImage::Format_RGB32);
    t.player.frame.fill(Qt::darkGreen);
    form().activateWindow();
    // The menu is popped up and hidden once with nothing loaded and once while playing. Ctrl+C and
    // the snapshot hot key must act on the current file either way.
    for (const bool loadedWhenMenuOpened : {false, true}) {
        SCOPED_TRACE(loadedWhenMenuOpened ? "menu last opened while playing" : "menu last opened with nothing loaded");
        if (!loadedWhenMenuOpened) form().stopButtonClicked();
        form().mainMenu->popup(form().geometry().center());
        form().mainMenu->hide();
        t.state().PendingFile = film;
        t.ticks(6);
        ASSERT_TRUE(t.state().FileLoaded);

        const QString name = loadedWhenMenuOpened ? "Credits" : "Intro";
        t.dialogs.askAnswer = name;
        QTest::keyClick(&form(), Qt::Key_C, Qt::ControlModifier);
        // Ctrl+C asks for a name and adds it to the chapters field of the record now playing.
        EXPECT_TRUE(SplitRecord(t.state().LibraryList[t.state().CurrentRecord])[Field::Chapters].contains(name));
        const qsizetype taken = snapshots.entryList(QDir::Files).size();
        t.hotKeys.press(7);
        EXPECT_EQ(snapshots.entryList(QDir::Files).size(), taken + 1);
    }
    form().stopButtonClicked();
    t.dialogs.asked.clear();
    // With nothing playing, Ctrl+C only shows the notice and never asks for a name.
    QTest::keyClick(&form(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(notice(), "No Media Playing..");
    EXPECT_TRUE(t.dialogs.asked.isEmpty());
}

// The notices that come up over the ticks, each once as it appears.
QStringList noticesOver(TestPlayer& t, int ticks)
{
    NoticeWindow& notice = *t.app->noticeWindow;
    QStringList shown;
    for (int i = 0; i < ticks; ++i) {
        // The text is compared with what was visible before the tick, so a notice is recorded once
        // when it appears, not on every tick it stays up.
        const QString before = notice.isVisible() ? notice.FlashLabel->text() : QString();
        t.ticks(1);
        if (notice.isVisible() && notice.FlashLabel->text() != before) shown << notice.FlashLabel->text();
    }
    return shown;
}

TEST(HeldHotKeys, AreNamedOnceAfterTheGreetingAndLeaveTheMenu)
{
    TestPlayer t;
    MainWindow& form = *t.app->mainWindow;
    EXPECT_EQ(form.takeSnapshotAction->text(), "Take Snapshot        Alt+PrtScn") << "every key was free";
    // The start again, on a desktop whose window manager keeps three of the keys.
    t.hotKeys.held = {Qt::Key_Print, Qt::Key_Space, Qt::Key_Escape};
    GrabHotKeys(*t.app, form);
    EXPECT_EQ(t.hotKeys.grabbed, (QList<int>{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Return, Qt::Key_F1}));
    EXPECT_EQ(form.takeSnapshotAction->text(), "Take Snapshot");
    t.ticks(1);
    EXPECT_EQ(t.app->noticeWindow->FlashLabel->text(), "Hello Master");
    // The held keys are reported in one notice that comes after the greeting, not on top of it.
    EXPECT_EQ(noticesOver(t, 1000), QStringList{"Hot keys held by another program: Alt+Space, Alt+Esc, Alt+PrtScn"});
}

TEST(UnavailableHotKeys, AreSaidOnceAfterTheGreetingAndLeaveTheMenu)
{
    TestPlayer t;
    MainWindow& form = *t.app->mainWindow;
    QStringList told;
    // Each hot key's description is passed to the desktop in binding order.
    for (const KeyBinding& binding : HotKeyBindings()) told << binding.what;
    EXPECT_EQ(t.hotKeys.what, told) << "a desktop that asks the user shows what each hot key does";
    // A Wayland desktop without global shortcuts says so after the keys were asked for.
    t.hotKeys.refuse();
    EXPECT_EQ(form.takeSnapshotAction->text(), "Take Snapshot");
    t.ticks(1);
    EXPECT_EQ(t.app->noticeWindow->FlashLabel->text(), "Hello Master");
    EXPECT_EQ(noticesOver(t, 1000), QStringList{"Global hot keys are not available on this desktop"});
}

class Shutdown : public testing::Test {
protected:
    TestPlayer t;
    QString title() { return t.app->playlistEditor->titleLabel->text(); }
    // Only the time of the scripted clock is set, which drives the minute-by-minute countdown.
    void at(int h, int m, int s) { t.clock.time.setTime(QTime(h, m, s)); }
    void answer(const QString& text)
    {
        t.dialogs.askAnswer = text;
        t.app->mainWindow->ShutDownMinutes->trigger();
    }
    void SetUp() override { t.ticks(1); }
};

TEST_F(Shutdown, SixMinutesSetAtHalfPastTenShutDownAtSixPast)
{
    // The countdown is set at 22:00:30 and drops by one at each change of clock minute, not after
    // sixty seconds from the answer. At 22:06:00 the power-off command runs and the main window is
    // hidden.
    at(22, 0, 30);
    answer("6");
    EXPECT_EQ(title(), "Playlist Editor: Shutting Computer Down in 6 Minutes.. Double-Click to Abort..");
    t.ticks(3);
    EXPECT_EQ(t.state().ShutdownCountdown, 6) << "not early: the first minute counts at the next change";
    for (int minute = 1; minute <= 5; ++minute) {
        at(22, minute, 0);
        t.ticks(2);
        EXPECT_EQ(t.state().ShutdownCountdown, 6 - minute);
    }
    // The notice is expected when the count reaches five, one of the fifth minutes.
    EXPECT_EQ(t.app->noticeWindow->FlashLabel->text(), "Computer Shut Down in 5 Minutes..") << "every fifth minute";
    EXPECT_TRUE(t.shell.started.isEmpty());
    at(22, 6, 0);
    t.ticks(1);
    EXPECT_EQ(t.shell.started, QStringList{"/usr/bin/systemctl poweroff -i"});
    EXPECT_FALSE(t.app->mainWindow->isVisible());
}

TEST_F(Shutdown, OneMinuteIsSingularAndOffInAnyCaseCancels)
{
    at(10, 0, 0);
    answer("2");
    // A count of 2 drops to 1 at the next minute, and the title uses the singular "Minute".
    at(10, 1, 0);
    t.ticks(1);
    EXPECT_EQ(title(), "Playlist Editor: Shutting Computer Down in 1 Minute.. Double-Click to Abort..");
    // "off" is taken in any letter case. It cancels a countdown just set, sets the count to -1 and
    // restores the editor's plain title.
    for (const char* off : {"off", "Off", "OFF"}) {
        answer("5");
        answer(off);
        EXPECT_EQ(t.state().ShutdownCountdown, -1) << off;
        EXPECT_EQ(title(), "PlayList Editor");
    }
    at(10, 2, 0);
    t.ticks(1);
    EXPECT_TRUE(t.shell.started.isEmpty());
}

TEST_F(Shutdown, AnswersThatAreNoWholeNumberOfMinutesChangeNothing)
{
    // A valid count of 7 is set first, so any change made by a rejected answer would show.
    answer("7");
    // Negative numbers, zero, fractions and numbers with words after them are all rejected with
    // the same message.
    for (const char* bad : {"abc", "-3", "0", "2.5", "5 minutes"}) {
        t.dialogs.infos.clear();
        answer(bad);
        EXPECT_EQ(t.state().ShutdownCountdown, 7) << bad;
        EXPECT_EQ(t.dialogs.infos, QStringList{"Enter a number of minutes, or off.."}) << bad;
    }
    // "-1" is the cancel button's answer. It leaves the count alone without the error message
    // being checked.
    answer("-1");   // the cancel button's answer
    EXPECT_EQ(t.state().ShutdownCountdown, 7);
}

TEST_F(Shutdown, EndOfPlaybackShutsDownOnlyAfterTheLastQueuedFile)
{
    t.app->mainWindow->ShutDownWindows->setChecked(true);
    const QString first = t.makeFile("one.mkv"), second = t.makeFile("two.mkv");
    // Two queued records play in turn. The player's stop event after the first only moves on to
    // the second, and only the stop after the last one powers off.
    t.state().QueuedList << TestRecord("1", first, "0", "x", "none", {}, "1")
                         << TestRecord("1", second, "0", "x", "none", {}, "1");
    t.ticks(7);
    ASSERT_EQ(t.state().CurrentFile, first);
    t.player.raiseStop();
    EXPECT_TRUE(t.shell.started.isEmpty());
    t.ticks(7);
    ASSERT_EQ(t.state().CurrentFile, second);
    t.player.raiseStop();
    EXPECT_EQ(t.shell.started, QStringList{"/usr/bin/systemctl poweroff -i"});
}

TEST_F(Shutdown, AHandStopNeverShutsDown)
{
    t.app->mainWindow->ShutDownWindows->setChecked(true);
    t.state().PendingFile = t.makeFile("one.mkv");
    t.ticks(6);
    // A stop from the Stop button must not count as the end of playback, even ten ticks later.
    t.app->mainWindow->stopButtonClicked();
    t.ticks(10);
    EXPECT_TRUE(t.shell.started.isEmpty());
}

} // namespace
