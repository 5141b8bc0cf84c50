// The frameless main window: full screen, lock, layout, stored places, wheel zoom,
// the panels sliding by hovering, the pointer over a still picture, and aspect commands.
#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "effects/VideoControls.h"
#include "library/LibraryRecord.h"
#include "library/editor/PlaylistEditor.h"
#include "platform/Panel.h"
#include "platform/ShadowLabel.h"
#include "platform/TextFile.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QApplication>
#include <QSlider>
#include <QToolButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Frame : public testing::Test {
protected:
    TestPlayer t;
    MainWindow& form() { return *t.app->mainWindow; }
    QString notice() { return t.app->noticeWindow->FlashLabel->text(); }
    void SetUp() override { t.ticks(1); }
    void play()
    {
        t.state().PendingFile = t.makeFile("film.mkv");
        t.ticks(6);
        ASSERT_TRUE(t.state().FileLoaded);
    }
    // Puts the mouse at a point of the main window, in the tick's own coordinates.
    void pointAt(int cursorX, int cursorY) { t.pointer.where = form().pos() + QPoint(cursorX + 8, cursorY + 8); }
};

TEST_F(Frame, FullScreenUnlocksAndNormalLocksAgain)
{
    form().fullScreenButtonClicked();
    EXPECT_TRUE(form().isMaximized());
    EXPECT_FALSE(t.state().PanelsLocked);
    EXPECT_TRUE(t.state().PanelsHoverShown);
    form().fullScreenButtonClicked();
    EXPECT_FALSE(form().isMaximized());
    EXPECT_TRUE(t.state().PanelsLocked);
}

TEST(FrameClose, ClosingWhileMaximisedSavesTheNormalLockedWindow)
{
    QTemporaryDir data;
    {
        TestPlayer t({}, data.path());
        MainWindow& form = *t.app->mainWindow;
        form.setGeometry(50, 60, 600, 400);
        form.fullScreenButtonClicked();
        ASSERT_TRUE(form.isMaximized());
        form.close();
        EXPECT_FALSE(form.isMaximized());
        EXPECT_TRUE(t.state().PanelsLocked);
    }
    const QStringList lines = readTextLines(data.filePath("config"));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"50", "60", "600", "400"}));
}

TEST_F(Frame, ResetToStoredPositionsTwiceReturns)
{
    form().resetToStoredPositions();
    EXPECT_EQ(notice(), "Nothing Stored..");
    form().setGeometry(10, 20, 500, 300);
    t.app->playlistEditor->move(600, 20);
    form().storeWindowPositions();
    EXPECT_EQ(notice(), "Window Positions Stored..");
    form().setGeometry(100, 200, 640, 360);
    t.app->playlistEditor->move(700, 200);
    form().resetToStoredPositions();
    EXPECT_EQ(QRect(form().pos(), form().size()), QRect(10, 20, 500, 300));
    EXPECT_EQ(t.app->playlistEditor->pos(), QPoint(600, 20));
    form().resetToStoredPositions();
    EXPECT_EQ(QRect(form().pos(), form().size()), QRect(100, 200, 640, 360));
    EXPECT_EQ(t.app->playlistEditor->pos(), QPoint(700, 200));
}

TEST_F(Frame, WheelWithCtrlStepsVerticalZoomByTheScrollLines)
{
    const QPoint overPicture = form().playerView->mapToGlobal(form().playerView->rect().center());
    form().WheelOverPicture(overPicture, 120, Qt::ControlModifier);
    EXPECT_EQ(t.app->videoControls->ZoomY->value(), 0) << "nothing while no file is loaded";
    play();
    form().WheelOverPicture(overPicture, 120, Qt::ControlModifier);
    EXPECT_EQ(t.app->videoControls->ZoomY->value(), QApplication::wheelScrollLines());
    EXPECT_EQ(t.app->videoControls->ZoomX->value(), 0);
    form().WheelOverPicture(overPicture, -120, Qt::ShiftModifier);
    EXPECT_EQ(t.app->videoControls->ZoomY->value(), 0);
    EXPECT_EQ(t.app->videoControls->ZoomX->value(), 0) << "sliders keep their own limits";
}

TEST_F(Frame, UnlockedPanelsSlideInNearAnEdgeAndOutInTheMiddle)
{
    form().lockButtonClicked();   // unlock: the panels are on screen now
    ASSERT_FALSE(t.state().PanelsLocked);
    pointAt(300, 200);
    t.ticks(1);
    EXPECT_EQ(form().MediaPanel->Tag, 1) << "away from the edges the picture covers the panels";
    EXPECT_EQ(form().MediaPanel->y(), 1);
    t.ticks(1);
    EXPECT_TRUE(form().progressStripPanel->isVisible()) << "the progress strip shows in the covering layout";
    pointAt(300, 20);
    t.ticks(1);
    EXPECT_EQ(form().MediaPanel->Tag, 0);
    EXPECT_EQ(form().MediaPanel->y(), 25);
    EXPECT_TRUE(form().titlePanel->isVisible());
    EXPECT_TRUE(form().controlPanel->isVisible());
    t.ticks(1);   // the strip follows the layout at the next tick's start
    EXPECT_FALSE(form().progressStripPanel->isVisible());
    form().ShowProgressBaronFullscreen->setChecked(false);
    pointAt(300, 200);
    t.ticks(2);
    EXPECT_EQ(form().MediaPanel->Tag, 1);
    EXPECT_FALSE(form().progressStripPanel->isVisible());
}

TEST_F(Frame, PointerHidesOverAStillPictureAndComesBackOnMovement)
{
    play();
    QApplication::setActiveWindow(&form());
    const QRect player = form().playerView->geometry();
    pointAt(player.center().x(), player.center().y());
    t.ticks(301);
    if (!form().isActiveWindow()) GTEST_SKIP() << "the headless platform gives no window the focus";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    t.ticks(1);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BlankCursor);
    pointAt(player.center().x() + 1, player.center().y());
    t.ticks(1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Frame, AspectButtonCyclesAndMenuShowsTheMark)
{
    t.state().AspectMode = 5;
    form().aspectButtonClicked();
    EXPECT_EQ(t.state().AspectMode, 0);
    EXPECT_EQ(notice(), "16 x 9 Widescreen");
    form().chooseAspectMode(2);
    form().mainMenuAboutToShow();
    EXPECT_TRUE(form().aspectActions[2]->isChecked());
    EXPECT_TRUE(t.state().PopupOpen);
    t.state().AspectMode = 5;
    form().mainMenuAboutToShow();
    EXPECT_TRUE(form().aspectActions[5]->isChecked());
    EXPECT_TRUE(form().aspectActions[2]->isChecked()) << "the radio group keeps the previous mode's mark";
    EXPECT_FALSE(form().pinAspectAction->isEnabled());
}

TEST_F(Frame, PinAndUnpinTheAspectOfThePlayingFile)
{
    play();
    form().chooseAspectMode(1);
    form().pinAspectToFile();
    EXPECT_EQ(notice(), "This Files Aspect Now 4 x 3 Standard");
    EXPECT_EQ(SplitRecord(t.state().LibraryList[0])[Field::AspectPin], "1");
    form().unpinAspectFromFile();
    EXPECT_EQ(notice(), "Aspect Ratio for this file now Default.");
    EXPECT_EQ(SplitRecord(t.state().LibraryList[0])[Field::AspectPin], "");
    form().setStartupAspect();
    EXPECT_EQ(notice(), "Moravelle will now start with: 4 x 3 Standard");
    EXPECT_EQ(t.state().StartupAspectMode, 1);
}

TEST_F(Frame, PictureFollowsTheModeInsideThePictureArea)
{
    EXPECT_EQ(form().playerView->geometry(), QRect(60, 0, 592, 335));
    form().chooseAspectMode(4);
    EXPECT_EQ(form().playerView->geometry(), QRect(0, 0, 712, 335));
    EXPECT_TRUE(form().aspectButton->toolTip().contains("Currently Free/Fit Window"));
}

TEST_F(Frame, FurthestPositionIsKeptUnlessTheFileWasFinished)
{
    t.player.duration = 600000;
    play();
    auto elapsed = [&] { return SplitRecord(t.state().LibraryList[0])[Field::Elapsed]; };
    auto runCycle = [&](qint64 position) {
        t.player.position = position;
        t.state().TickCycle = 99;
        t.ticks(1);
    };
    runCycle(120000);
    EXPECT_EQ(elapsed(), "12000");
    runCycle(60000);
    EXPECT_EQ(elapsed(), "12000") << "seeking back keeps the furthest point";
    t.app->playlistEditor->preserveMaxElapsed->setChecked(false);
    runCycle(60000);
    EXPECT_EQ(elapsed(), "6000");
    t.app->playlistEditor->preserveMaxElapsed->setChecked(true);
    runCycle(598500);
    EXPECT_EQ(elapsed(), "59850");
    runCycle(1000);
    EXPECT_EQ(elapsed(), "100") << "a finished file counts afresh";
}

} // namespace
