// The tick's pace: ten ticks at a time while nothing can change, one every 10 ms otherwise.
#include "app/MainWindow.h"
#include "playback/PlaybackTick.h"
#include "playback/TickPacer.h"
#include "support/ScriptedServices.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Tests TickPacer. It runs the tick callback from a 10 ms timer. After 100 ticks in a row for
// which the predicate reports nothing to tick for, it switches to a 100 ms interval that runs ten
// ticks for each timeout. The fixture's predicate holds until ticks reaches
// somethingHappensAtTick, and fire calls onTimeout directly instead of waiting on the timer.
// Something to tick for, or any input, brings back the 10 ms tick and restarts the quiet count.
struct Paced : testing::Test {
    QTimer timer;
    int ticks = 0;
    int somethingHappensAtTick = -1;   // from this tick on there is something to tick for
    TickPacer pacer{timer, [this] { ++ticks; },
                    [this] { return somethingHappensAtTick < 0 || ticks < somethingHappensAtTick; }};
    // Fires the timer n times; returns how many ticks ran.
    int fire(int n)
    {
        const int before = ticks;
        for (int i = 0; i < n; ++i) pacer.onTimeout();
        return ticks - before;
    }
};

TEST_F(Paced, BatchesOnlyAfterASecondOfQuietAndKeepsTheCount)
{
    EXPECT_EQ(timer.interval(), 10);
    EXPECT_EQ(fire(99), 99);
    EXPECT_FALSE(pacer.batching());
    EXPECT_EQ(fire(1), 1);
    EXPECT_TRUE(pacer.batching());
    EXPECT_EQ(timer.interval(), 100);
    EXPECT_EQ(fire(3), 30) << "ten ticks for each 100 ms";
}

TEST_F(Paced, SomethingToTickForEndsTheBatchAtOnce)
{
    fire(100);
    somethingHappensAtTick = 103;
    // The batch from 100 runs ticks 101, 102 and 103. After 103 the predicate turns false, so the
    // other seven of the batch are not run.
    EXPECT_EQ(fire(1), 3) << "the batch stops after the tick that made something to do";
    EXPECT_EQ(timer.interval(), 10);
    EXPECT_EQ(fire(5), 5);
}

TEST_F(Paced, InputBringsBackTheTenMillisecondTick)
{
    fire(100);
    ASSERT_TRUE(pacer.batching());
    QWidget widget;
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // A mouse move sent to a widget the pacer was never given still counts as input.
    QApplication::sendEvent(&widget, &move);
    EXPECT_FALSE(pacer.batching());
    EXPECT_EQ(fire(99), 99) << "another quiet second first";
    EXPECT_EQ(fire(1), 1);
    EXPECT_TRUE(pacer.batching());
}

TEST(NothingToTickFor, OnlyStoppedOrPausedWithNothingPending)
{
    TestPlayer t;
    EXPECT_FALSE(NothingToTickFor(*t.app)) << "the first tick starts the player";
    t.ticks(1);
    EXPECT_TRUE(NothingToTickFor(*t.app));
    t.state().PendingFile = t.makeFile("a.mp4");
    EXPECT_FALSE(NothingToTickFor(*t.app));
    t.ticks(6);
    ASSERT_TRUE(t.state().FileLoaded);
    EXPECT_FALSE(NothingToTickFor(*t.app)) << "playing";
    t.app->mainWindow->pauseButtonClicked();
    // BassRamp is set to 0 so that the pause alone decides; a nonzero ShutdownCountdown then
    // counts as something to tick for.
    t.state().BassRamp = 0;
    EXPECT_TRUE(NothingToTickFor(*t.app)) << "paused";
    t.state().ShutdownCountdown = 3;
    EXPECT_FALSE(NothingToTickFor(*t.app));
}

} // namespace
