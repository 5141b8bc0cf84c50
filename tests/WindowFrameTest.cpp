// The frameless main window: full screen, lock, layout, stored places, wheel zoom,
// the panels sliding by hovering, the pointer over a still picture, and aspect commands.
#include "app/MainWindow.h"
#include "app/WindowFrame.h"
#include "app/flash/NoticeWindow.h"
#include "app/VideoControls.h"
#include "library/LibraryRecord.h"
#include "app/PlaylistEditor.h"
#include "app/SubtitleWindow.h"
#include "app/WindowPlaces.h"
#include "platform/Panel.h"
#include "platform/ShadowLabel.h"
#include "platform/TextFile.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <QSlider>
#include <QLineEdit>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own TestPlayer, and SetUp runs one tick before the body so the window and its
// panels have had their first layout before anything is clicked.
class Frame : public testing::Test {
protected:
    TestPlayer t;
    // Every test reaches the main window and the notice text through the application the
    // TestPlayer built, so their state does not carry from one test to the next.
    MainWindow& form() { return *t.app->mainWindow; }
    QString notice() { return t.app->noticeWindow->FlashLabel->text(); }
    void SetUp() override { t.ticks(1); }
    // Loads a made-up film by handing it to the tick loop as the pending file; six ticks are
    // allowed for the load. The ASSERT only returns from this helper, so a failed load is reported
    // but the calling test body still runs on.
    void play()
    {
        t.state().PendingFile = t.makeFile("film.mkv");
        t.ticks(6);
        ASSERT_TRUE(t.state().FileLoaded);
    }
    // Puts the mouse at a point of the main window, in the tick's own coordinates.
    void pointAt(int cursorX, int cursorY) { t.pointer.where = form().pos() + QPoint(cursorX, cursorY); }
    // The tick after the double click lets the layout follow the new full-screen state before the
    // caller checks it.
    void doubleClickPicture() { form().playerDoubleClicked(); t.ticks(1); }
};

// Entering full screen unlocks the panels and marks them shown by hovering; leaving it locks them
// again, whatever the lock was before.
TEST_F(Frame, FullScreenUnlocksAndNormalLocksAgain)
{
    form().fullScreenButtonClicked();
    EXPECT_TRUE(form().isFullScreen());
    EXPECT_FALSE(t.state().PanelsLocked);
    EXPECT_TRUE(t.state().PanelsHoverShown);
    form().fullScreenButtonClicked();
    EXPECT_FALSE(form().isFullScreen());
    EXPECT_TRUE(t.state().PanelsLocked);
}

TEST_F(Frame, EveryWayOutOfFullScreenGivesBackTheNormalWindowWithItsPanels)
{
    // Five rounds check that toggling by double click does not drift. MediaPanel Tag is 1 while
    // the picture covers the panels and 0 in the normal layout.
    for (int round = 0; round < 5; ++round) {
        doubleClickPicture();
        ASSERT_TRUE(form().isFullScreen()) << "round " << round;
        EXPECT_EQ(form().MediaPanel->Tag, 1);
        EXPECT_FALSE(t.state().PanelsLocked);
        doubleClickPicture();
        ASSERT_FALSE(form().isFullScreen()) << "round " << round;
        EXPECT_EQ(form().MediaPanel->Tag, 0);
        EXPECT_TRUE(t.state().PanelsLocked);
        EXPECT_TRUE(form().titlePanel->isVisible());
    }
    // In by the button, the panels slid in by hovering, out by the picture, Esc or the reset.
    const std::function<void()> waysOut[] = {[&] { form().playerDoubleClicked(); },
                                             [&] { form().keyPressed(Qt::Key_Escape, {}); },
                                             [&] { form().resetToDesktop(); }};
    // Each way out starts from the same state: in by the button, pointer at (300, 200), which lies
    // outside both edge bands of a 408-row window. Two ticks let the panels slide away, so each
    // exit is tried with the picture covering them.
    for (const auto& wayOut : waysOut) {
        form().fullScreenButtonClicked();
        pointAt(300, 200);
        t.ticks(2);
        ASSERT_EQ(form().MediaPanel->Tag, 1) << "away from the edges the picture covers the panels";
        wayOut();
        // One tick after the exit lets the layout catch up before the window, lock and panels are
        // checked.
        t.ticks(1);
        EXPECT_FALSE(form().isFullScreen());
        EXPECT_EQ(form().MediaPanel->Tag, 0);
        EXPECT_TRUE(t.state().PanelsLocked);
        EXPECT_TRUE(form().titlePanel->isVisible());
        EXPECT_TRUE(form().closeButton->isVisible());
    }
}

// Uses its own TestPlayer with a temporary data folder. The inner scope destroys the player before
// the config file is read, and the test expects the first four lines to hold the normal window's
// x, y, width and height. They hold the geometry set before full screen, not the full-screen one.
TEST(FrameClose, ClosingWhileMaximisedSavesTheNormalLockedWindow)
{
    QTemporaryDir data;
    {
        TestPlayer t({}, data.path());
        MainWindow& form = *t.app->mainWindow;
        form.setGeometry(50, 60, 600, 400);
        form.fullScreenButtonClicked();
        ASSERT_TRUE(form.isFullScreen());
        form.close();
        EXPECT_FALSE(form.isFullScreen());
        EXPECT_TRUE(t.state().PanelsLocked);
    }
    const QStringList lines = readTextLines(data.filePath("config"));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"50", "60", "600", "400"}));
}

// With nothing stored, a reset only flashes a notice. After a store, each reset swaps the stored
// places with the current ones. Stored (10, 20, 500, 300) with the editor at (600, 20) is brought
// back, and the second reset returns to (100, 200, 640, 360) and (700, 200).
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

// Screen 1280x800, editor 764x348. Right: 500 + 764 = 1264 fits. Left only: 800 - 764 = 36. Below
// only: 400 + 348 = 748 fits. The main window spans x 400..1114 and y 260..668. Then right (1878),
// left (400 < 764), below (1016 > 800) and above (260 < 348) all fail, and the top of the screen
// is chosen, with rows 260..347 covered.
TEST(WindowPlaces, TheEditorGoesBesideTheMainWindowCoveringTheLeastOfIt)
{
    const QRect screen(0, 0, 1280, 800);
    const QSize editor(764, 348);
    struct Case { const char* name; QRect main; QRect expected; };
    const Case cases[] = {
        {"room on the right", {0, 0, 500, 400}, {500, 0, 764, 348}},
        {"room only on the left", {800, 100, 480, 400}, {36, 100, 764, 348}},
        {"room only below", {100, 0, 1180, 400}, {100, 400, 764, 348}},
        {"no room anywhere: the least covered, above", {400, 260, 714, 408}, {400, 0, 764, 348}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceBeside(c.main, editor, screen), c.expected) << c.name;
}

// No settings file is written here, so the editor starts unplaced. Each of the three checks asks
// that it is not wholly inside the main window and, where checked, that it fits the available
// screen.
TEST_F(Frame, TheEditorNeverOpensOrResetsWhollyBehindTheMainWindow)
{
    PlaylistEditor& editor = *t.app->playlistEditor;
    const QRect screen = form().screen()->availableGeometry();
    ASSERT_FALSE(editor.placed) << "no settings file gave it a place";
    editor.show();
    EXPECT_FALSE(form().geometry().contains(editor.geometry())) << "first shown";
    EXPECT_TRUE(screen.contains(editor.geometry()));
    // The editor is shrunk and moved so it lies wholly under the main window. Hiding and showing
    // it again must move it out.
    editor.move(form().pos() + QPoint(10, 10));
    editor.resize(200, 100);
    editor.hide();
    editor.show();
    EXPECT_FALSE(form().geometry().contains(editor.geometry())) << "shown again from under the main window";
    form().resetToDesktop();
    EXPECT_EQ(form().pos(), QPoint(0, 0));
    EXPECT_FALSE(form().geometry().contains(editor.geometry())) << "Reset to Desktop";
    EXPECT_TRUE(screen.contains(editor.geometry()));
}

TEST_F(Frame, NoticesAndSubtitlesAreWindowsOfTheMainWindowSoTheyStayOverItInFullScreen)
{
    form().Flash("Volume: 50");
    t.app->subtitleWindow->show();
    // A transient parent keeps a window above its parent, which is how the notice and subtitle
    // windows stay over the full-screen main window.
    for (QWidget* over : std::initializer_list<QWidget*>{t.app->noticeWindow.get(), t.app->subtitleWindow.get()}) {
        ASSERT_TRUE(over->windowHandle());
        EXPECT_EQ(over->windowHandle()->transientParent(), form().windowHandle()) << over->objectName().toStdString();
    }
}

TEST_F(Frame, WheelWithCtrlStepsVerticalZoomByTheScrollLines)
{
    // The point is given in global coordinates because WheelOverPicture takes a screen position.
    const QPoint overPicture = form().playerView->mapToGlobal(form().playerView->rect().center());
    // One notch is a delta of 120. Before any file is loaded the Ctrl wheel changes nothing.
    form().WheelOverPicture(overPicture, 120, Qt::ControlModifier);
    EXPECT_EQ(t.app->videoControls->ZoomY->value(), 0) << "nothing while no file is loaded";
    play();
    form().WheelOverPicture(overPicture, 120, Qt::ControlModifier);
    // After the load, one notch with Ctrl adds QApplication::wheelScrollLines() to ZoomY and
    // leaves ZoomX alone.
    EXPECT_EQ(t.app->videoControls->ZoomY->value(), QApplication::wheelScrollLines());
    EXPECT_EQ(t.app->videoControls->ZoomX->value(), 0);
    // A downward Shift notch leaves both sliders at 0. ZoomX cannot go below its slider minimum.
    form().WheelOverPicture(overPicture, -120, Qt::ShiftModifier);
    EXPECT_EQ(t.app->videoControls->ZoomY->value(), 0);
    EXPECT_EQ(t.app->videoControls->ZoomX->value(), 0) << "sliders keep their own limits";
}

TEST_F(Frame, AltWheelZoomsOnEitherAxis)
{
    play();
    const QPointF overPicture = form().playerView->rect().center();
    // Each pass compares against the value read just before, since the first pass already moves
    // ZoomX. The event goes to playerView itself, so it passes through the view's own event
    // handling.
    for (const QPoint delta : {QPoint(0, 120), QPoint(120, 0)}) {   // X11 turns an Alt wheel horizontal
        const int before = t.app->videoControls->ZoomX->value();
        QWheelEvent wheel(overPicture, form().playerView->mapToGlobal(overPicture), {}, delta, Qt::NoButton,
                          Qt::AltModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form().playerView, &wheel);
        EXPECT_EQ(t.app->videoControls->ZoomX->value(), before + QApplication::wheelScrollLines()) << delta.x();
    }
}

TEST_F(Frame, WheelOverTheBarsActsAsTheirDragOrNotAtAll)
{
    play();
    // A position of 5000 ms and one tick give the seek bars a value. The end of the test checks
    // that neither the bars nor the engine position moved.
    t.player.positionMs = 5000;
    t.ticks(1);
    auto wheelOn = [&](QWidget* bar, int delta) {
        QWheelEvent wheel(QPointF(5, 5), bar->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, delta), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
    };
    // From 200, one downward notch lowers the main volume bar by 10 to 190. The editor's bar
    // mirrors it, the engine gets setVolume(0, 790), and the notice shows Volume: 47. An upward
    // notch on the editor's bar brings both back to 200.
    form().VolBar->setValue(200);
    wheelOn(form().VolBar, -120);
    EXPECT_EQ(form().VolBar->value(), 190);
    EXPECT_EQ(t.app->playlistEditor->VolBar->value(), 190);
    EXPECT_EQ(t.player.calls.last(), "setVolume(0, 790)");
    EXPECT_EQ(notice(), "Volume: 47");
    wheelOn(t.app->playlistEditor->VolBar, 120);
    EXPECT_EQ(form().VolBar->value(), 200) << "the editor's bar drives both";
    const int seekBefore = form().framepos->value();
    // Both seek bars ignore the wheel: their values and the engine position stay as they were.
    for (QSlider* seekBar : {form().framepos, t.app->playlistEditor->framepos}) wheelOn(seekBar, 120);
    EXPECT_EQ(form().framepos->value(), seekBefore);
    EXPECT_EQ(t.app->playlistEditor->framepos->value(), seekBefore);
    EXPECT_EQ(t.player.positionMs, 5000);
}

TEST_F(Frame, AnyMouseButtonHoldsASkipButton)
{
    // Left, right and middle presses on jumpBackButton each set HeldButton to 3, and each release
    // sets it back to 0.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), form().jumpBackButton->mapToGlobal(QPointF(3, 3)),
                          button, button, {});
        QApplication::sendEvent(form().jumpBackButton, &press);
        EXPECT_EQ(t.state().HeldButton, 3) << button;
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), form().jumpBackButton->mapToGlobal(QPointF(3, 3)),
                            button, {}, {});
        QApplication::sendEvent(form().jumpBackButton, &release);
        EXPECT_EQ(t.state().HeldButton, 0) << button;
    }
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), form().jumpBackButton->mapToGlobal(QPointF(3, 3)),
                      Qt::RightButton, Qt::RightButton, {});
    QApplication::sendEvent(form().jumpBackButton, &press);
    // A right-button press still held after 201 ticks opens JumpEdit, which shows 60.
    t.ticks(201);
    EXPECT_TRUE(form().JumpEdit->isVisible()) << "a right-button hold opens the amount editor";
    EXPECT_EQ(form().JumpEdit->text(), "60");
}

TEST(FrameMeasures, EdgeBandsReachTheOutermostRows)
{
    // Window 714x408. The top band covers rows 0..32, so 33 is outside it. The bottom band covers
    // rows 344..407, 64 rows. Points off the window, such as x = -1 or x = 714, are never near.
    const QSize window(714, 408);
    struct Case { QPoint at; bool near; };
    const Case cases[] = {{{0, 0}, true},     {{713, 0}, true},    {{300, 32}, true},  {{300, 33}, false},
                          {{300, 200}, false}, {{300, 344}, true}, {{300, 407}, true}, {{300, 408}, false},
                          {{-1, 407}, false}, {{714, 0}, false}};
    for (const Case& c : cases) EXPECT_EQ(NearPanelEdge(c.at, window), c.near) << c.at.x() << "," << c.at.y();
}

TEST(FrameMeasures, AClickMovesNothingADragPastTheDistanceMovesOnce)
{
    // The threshold is the platform's start-drag distance, so the boundary cases follow it. A move
    // of distance - 1 stays a click, and a move of exactly distance starts the drag.
    const int distance = QApplication::startDragDistance();
    MoveOnDrag drag;
    // The drag is handed over only after a left press on this object. It is handed over once per
    // press, and a right press never starts one, even with the left button also down.
    drag.pressed(Qt::LeftButton, {100, 100});
    EXPECT_FALSE(drag.moved(Qt::LeftButton, {100 + distance - 1, 100}));
    drag.released();
    EXPECT_FALSE(drag.moved(Qt::NoButton, {400, 400})) << "after a click the window does not follow the pointer";
    EXPECT_FALSE(drag.moved(Qt::LeftButton, {400, 400})) << "nor a later drag that did not start with a press here";
    drag.pressed(Qt::LeftButton, {100, 100});
    EXPECT_TRUE(drag.moved(Qt::LeftButton, {100, 100 + distance}));
    EXPECT_FALSE(drag.moved(Qt::LeftButton, {100, 200})) << "handed over once";
    drag.pressed(Qt::RightButton, {100, 100});
    EXPECT_FALSE(drag.moved(Qt::RightButton | Qt::LeftButton, {300, 300})) << "a right press never moves";
}

TEST_F(Frame, FittingTheWindowTwiceLeavesItAsTheFirstFitMadeIt)
{
    // For modes 0, 1, 3 and 5, a 640x480 picture in a 900x420 window is fitted. The fit must not
    // widen the window and must leave at most 20 pixels of MediaPanel width beside the picture. A
    // second fit must change nothing.
    for (int mode : {0, 1, 3, 5}) {
        form().resize(900, 420);
        t.state().VideoWidth = 640;
        t.state().VideoHeight = 480;
        form().chooseAspectMode(mode);
        form().fitWindowToPicture();
        const QSize first = form().size();
        EXPECT_LE(first.width(), 900);
        EXPECT_LE(form().MediaPanel->width() - form().playerView->width(), 20) << mode;
        form().fitWindowToPicture();
        EXPECT_EQ(form().size(), first) << "mode " << mode;
    }
    // In mode 0 at 714x408, the fit takes 120 pixels off the width and keeps the height.
    form().resize(714, 408);
    form().chooseAspectMode(0);
    form().fitWindowToPicture();
    EXPECT_EQ(form().size(), QSize(714 - 120, 408)) << "592 of the 712 wide picture area hold the picture";
}

TEST_F(Frame, UnlockedPanelsSlideInNearAnEdgeAndOutInTheMiddle)
{
    form().lockButtonClicked();   // unlock: the panels are on screen now
    ASSERT_FALSE(t.state().PanelsLocked);
    // The pointer at (300, 200) is outside both edge bands, so after one tick the picture covers
    // the panels: Tag 1, MediaPanel at y 1. The progress strip appears one tick later.
    pointAt(300, 200);
    t.ticks(1);
    EXPECT_EQ(form().MediaPanel->Tag, 1) << "away from the edges the picture covers the panels";
    EXPECT_EQ(form().MediaPanel->y(), 1);
    t.ticks(1);
    EXPECT_TRUE(form().progressStripPanel->isVisible()) << "the progress strip shows in the covering layout";
    // The pointer at y 20 is inside the 33-row top band, so the normal layout returns: Tag 0,
    // MediaPanel at y 25, title and control panels shown.
    pointAt(300, 20);
    t.ticks(1);
    EXPECT_EQ(form().MediaPanel->Tag, 0);
    EXPECT_EQ(form().MediaPanel->y(), 25);
    EXPECT_TRUE(form().titlePanel->isVisible());
    EXPECT_TRUE(form().controlPanel->isVisible());
    t.ticks(1);   // the strip follows the layout at the next tick's start
    EXPECT_FALSE(form().progressStripPanel->isVisible());
    // With ShowProgressBaronFullscreen unchecked, the covering layout keeps the strip hidden.
    form().ShowProgressBaronFullscreen->setChecked(false);
    pointAt(300, 200);
    t.ticks(2);
    EXPECT_EQ(form().MediaPanel->Tag, 1);
    EXPECT_FALSE(form().progressStripPanel->isVisible());
}

TEST_F(Frame, PointerHidesOverAStillPictureAndComesBackOnMovement)
{
    play();
    // The pointer is hidden only while the main window is active, so it is made active first.
    QApplication::setActiveWindow(&form());
    const QRect player = form().playerView->geometry();
    pointAt(player.center().x(), player.center().y());
    // After 301 still ticks the pointer is not hidden yet. The check for an active window comes
    // after the ticks, and the test is skipped where no window can hold focus.
    t.ticks(301);
    if (!form().isActiveWindow()) GTEST_SKIP() << "the headless platform gives no window the focus";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    t.ticks(1);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BlankCursor);
    // A one-pixel move removes the override cursor on the next tick.
    pointAt(player.center().x() + 1, player.center().y());
    t.ticks(1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Frame, AspectButtonCyclesAndMenuShowsTheMark)
{
    // Cycling from mode 5 wraps to mode 0 and flashes its name.
    t.state().AspectMode = 5;
    form().aspectButtonClicked();
    EXPECT_EQ(t.state().AspectMode, 0);
    EXPECT_EQ(notice(), "16 x 9 Widescreen");
    form().chooseAspectMode(2);
    // mainMenuAboutToShow checks the action of the current mode and sets PopupOpen.
    form().mainMenuAboutToShow();
    EXPECT_TRUE(form().aspectActions[2]->isChecked());
    EXPECT_TRUE(t.state().PopupOpen);
    // Setting AspectMode directly and showing the menu again checks action 5, while action 2 stays
    // checked. Pinning is disabled because no file is playing.
    t.state().AspectMode = 5;
    form().mainMenuAboutToShow();
    EXPECT_TRUE(form().aspectActions[5]->isChecked());
    EXPECT_TRUE(form().aspectActions[2]->isChecked()) << "the radio group keeps the previous mode's mark";
    EXPECT_FALSE(form().pinAspectAction->isEnabled());
}

TEST_F(Frame, PinAndUnpinTheAspectOfThePlayingFile)
{
    play();
    // With a file playing, pinning mode 1 writes "1" into the AspectPin field of library record 0,
    // and unpinning empties that field. setStartupAspect stores the current mode, 1, as
    // StartupAspectMode.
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
    // The picture area is 712x335. Mode 0 centres a 592-wide view in it: 60 + 592 + 60 = 712. Mode
    // 4 fills the whole area.
    form().chooseAspectMode(0);
    EXPECT_EQ(form().playerView->geometry(), QRect(60, 0, 592, 335));
    form().chooseAspectMode(4);
    EXPECT_EQ(form().playerView->geometry(), QRect(0, 0, 712, 335));
    EXPECT_TRUE(form().aspectButton->toolTip().contains("Currently Free/Fit Window"));
}

TEST_F(Frame, AZoomedPictureIsCroppedByTheEngineInAViewOfTheVisiblePart)
{
    form().chooseAspectMode(0);
    EXPECT_TRUE(t.player.crop.isNull());
    // layoutPicture is called after the sliders change so the view and crop are recomputed.
    t.app->videoControls->ZoomX->setValue(50);
    t.app->videoControls->ZoomY->setValue(50);
    form().layoutPicture();
    const QRect view = form().playerView->geometry();
    // Zoomed, the view stays inside the picture area. The engine's crop rectangle is larger than
    // the view on both axes and is centred on the view's own rectangle placed at the origin.
    EXPECT_TRUE(QRect(0, 0, 712, 335).contains(view)) << "never larger than the picture area";
    EXPECT_GT(t.player.crop.width(), view.width());
    EXPECT_GT(t.player.crop.height(), view.height());
    EXPECT_EQ(t.player.crop.center(), QRect(QPoint(0, 0), view.size()).center()) << "cropped evenly";
    // Back at zero zoom, the mode 0 geometry returns and the crop is null again.
    t.app->videoControls->ZoomX->setValue(0);
    t.app->videoControls->ZoomY->setValue(0);
    form().layoutPicture();
    EXPECT_EQ(form().playerView->geometry(), QRect(60, 0, 592, 335));
    EXPECT_TRUE(t.player.crop.isNull()) << "unzoomed, the picture fills its view";
}

TEST_F(Frame, FurthestPositionIsKeptUnlessTheFileWasFinished)
{
    // Duration 600000 ms. Each cycle sets TickCycle to 99 before one tick. The Elapsed field is
    // checked after that tick and holds the position divided by 10, so 120000 ms becomes 12000.
    t.player.durationMs = 600000;
    play();
    auto elapsed = [&] { return SplitRecord(t.state().LibraryList[0])[Field::Elapsed]; };
    auto runCycle = [&](qint64 position) {
        t.player.positionMs = position;
        t.state().TickCycle = 99;
        t.ticks(1);
    };
    runCycle(120000);
    EXPECT_EQ(elapsed(), "12000");
    runCycle(60000);
    EXPECT_EQ(elapsed(), "12000") << "seeking back keeps the furthest point";
    // With preserveMaxElapsed unchecked, the current position is stored even though it is earlier.
    t.app->playlistEditor->preserveMaxElapsed->setChecked(false);
    runCycle(60000);
    EXPECT_EQ(elapsed(), "6000");
    t.app->playlistEditor->preserveMaxElapsed->setChecked(true);
    // 598500 is 1.5 s before the end and is stored as 59850. After that the file counts as
    // finished, so the next position, 1000, is stored as 100 and not held back by the larger
    // value.
    runCycle(598500);
    EXPECT_EQ(elapsed(), "59850");
    runCycle(1000);
    EXPECT_EQ(elapsed(), "100") << "a finished file counts afresh";
}

} // namespace
