// Snapshots: file name and folder, the capture rectangle, the folder shown, refusals and failures.
#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "desktop/Snapshot.h"
#include "platform/Panel.h"
#include "platform/ShadowLabel.h"
#include "player/Player.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

// Fixture for the snapshot tests. Each test starts with a file marked as loaded and a solid red
// 320×240 engine frame, so a snapshot can be taken. Tests turn these off to reach the refusals and
// failures.
class Snapshots : public testing::Test {
protected:
    void SetUp() override
    {
        t.state().FileLoaded = true;
        // Red tells the engine's frame apart from the blue screen picture used in
        // ReadableScreenIsPreferredAndAskedForThePlayersPlace, so a saved pixel shows which source
        // was used.
        t.player.frame = QImage(320, 240, QImage::Format_RGB32);
        t.player.frame.fill(Qt::red);
    }
    MainWindow& form() { return *t.app->mainWindow; }
    // Snapshots are expected under the Desktop of the temporary test folder, in a subfolder that
    // does not exist until the first snapshot.
    QString folder() { return t.folder.path() + "/Desktop/DazirEzida"; }
    // The text of the flash notice's label, which reports the name of the last file saved.
    QString notice() { return t.app->noticeWindow->FlashLabel->text(); }

    TestPlayer t;
};

TEST_F(Snapshots, FileIsNamedAfterTheClockInANewDesktopFolderAtThePlayersSize)
{
    // The folder must be absent here so that the assertion below proves Snapshot creates it.
    ASSERT_FALSE(QFileInfo::exists(folder()));
    Snapshot(*t.app);
    // The name is built from the fixture's clock. All three snapshots in this test fall in the
    // same second, which is why the later ones get numbered suffixes.
    const QString first = folder() + "/Quillsnap-2026.03.14-15.09.26.jpg";
    ASSERT_TRUE(QFileInfo::exists(first)) << "the folder is made on the first snapshot";
    QImageReader reader(first);
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage saved = reader.read();
    // The saved picture takes the player view's size, not the 320×240 size of the engine frame.
    EXPECT_EQ(saved.size(), form().playerView->size());
    EXPECT_GT(qRed(saved.pixel(5, 5)), 200) << "the engine's frame, as the offscreen screen cannot be read";
    EXPECT_EQ(notice(), "Image Saved To Desktop as.. Quillsnap-2026.03.14-15.09.26.jpg");
    // Exactly one show-in-folder request, carrying the full path of the new file.
    EXPECT_EQ(t.shell.shownInFolder, QStringList{first});

    // Two more snapshots in the same second become -2 and -3, and the first file is left in place.
    // The notice names the newest one.
    Snapshot(*t.app);
    Snapshot(*t.app);
    EXPECT_TRUE(QFileInfo::exists(folder() + "/Quillsnap-2026.03.14-15.09.26-2.jpg")) << "the same second keeps the first";
    EXPECT_TRUE(QFileInfo::exists(folder() + "/Quillsnap-2026.03.14-15.09.26-3.jpg"));
    EXPECT_EQ(notice(), "Image Saved To Desktop as.. Quillsnap-2026.03.14-15.09.26-3.jpg");
}

// Worked example for the first case. The outer width is 730 and the client width 714, so each side
// border is (730−714)/2 = 8. The title bar is 447−408−8 = 31. x is 100+8+1+10 = 119 and y is
// 50+31+25+5 = 111. In the third case the extra width is 3, so each side gets 1 after integer
// division, and the top is 432−408−1 = 23.
TEST(SnapshotPlace, CaptureRectangleAddsTheFramesBordersAndTheAreasOffsets)
{
    struct Case { QRect outer; QSize client; QRect expected; };
    const Case cases[] = {
        {{100, 50, 730, 447}, {714, 408}, {100 + 8 + 1 + 10, 50 + 31 + 25 + 5, 320, 240}},   // 8 a side, 31 on top
        {{100, 50, 714, 408}, {714, 408}, {100 + 1 + 10, 50 + 25 + 5, 320, 240}},            // frameless
        {{-20, 0, 717, 432}, {714, 408}, {-20 + 1 + 1 + 10, 0 + 23 + 25 + 5, 320, 240}},     // odd border truncates
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptureRect(c.outer, c.client, QPoint(1, 25), QRect(10, 5, 320, 240)), c.expected)
            << testing::PrintToString(c.outer);
}

TEST_F(Snapshots, ReadableScreenIsPreferredAndAskedForThePlayersPlace)
{
    // The rectangle is computed from the live window, so the screen service must be asked for
    // exactly this one rectangle.
    const QRect expected = CaptureRect(form().frameGeometry(), form().size(), form().MediaPanel->pos(),
                                       form().playerView->geometry());
    // A blue screen picture of the capture size. A blue saved pixel proves the readable screen was
    // used instead of the red engine frame.
    t.screen.picture = QImage(expected.size(), QImage::Format_RGB32);
    t.screen.picture.fill(Qt::blue);
    Snapshot(*t.app);
    ASSERT_EQ(t.screen.asked, QList<QRect>{expected});
    const QImage saved(folder() + "/Quillsnap-2026.03.14-15.09.26.jpg");
    EXPECT_GT(qBlue(saved.pixel(5, 5)), 200);
}

TEST_F(Snapshots, FolderOpensOnlyWhenAskedAndNoWindowShowsItAlready)
{
    // In the first case, a file-manager window showing another folder does not count. In the
    // second, "dazirezida - Files" counts as already showing the snapshot folder, despite the
    // different letter case. In the third, the option is off, so nothing opens. The notice is
    // expected in every case.
    struct Case { QStringList titles; bool openAfter, opened; };
    const Case cases[] = {{{"Films - Files", "Moravelle"}, true, true},
                          {{"Moravelle", "dazirezida - Files"}, true, false},
                          {{}, false, false}};
    for (const Case& c : cases) {
        // The fixture lives through the whole loop, so the recorded requests are cleared before
        // each case.
        t.shell.shownInFolder.clear();
        t.shell.titles = c.titles;
        form().OpenImageAfter->setChecked(c.openAfter);
        Snapshot(*t.app);
        EXPECT_EQ(t.shell.shownInFolder.size(), c.opened ? 1 : 0) << c.titles.join(", ").toStdString();
        EXPECT_TRUE(notice().startsWith("Image Saved To Desktop as.. "));
    }
}

// Both refusals are silent: no folder is created, no dialog appears, and no notice is shown.
TEST_F(Snapshots, NothingWithoutAFileOrWithAnEmptyPlayerArea)
{
    t.state().FileLoaded = false;
    Snapshot(*t.app);
    t.state().FileLoaded = true;
    // A zero width counts as an empty player area even with a height of 200.
    form().playerView->resize(0, 200);
    Snapshot(*t.app);
    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_TRUE(t.dialogs.infos.isEmpty());
    EXPECT_FALSE(t.app->noticeWindow->isVisible());
}

TEST_F(Snapshots, FailureSaysWhyAndSavesNothing)
{
    // With a null engine frame and no readable screen, the first snapshot has no picture to take.
    t.player.frame = QImage();
    Snapshot(*t.app);
    // An ordinary file at the Desktop path makes creating the snapshot folder fail. The folders
    // are removed first so the path is free, and opening the QFile for writing creates the file
    // empty.
    QFile blocker(t.folder.path() + "/Desktop");   // a file where the desktop folder should be
    QDir(folder()).removeRecursively();
    QDir(t.folder.path() + "/Desktop").removeRecursively();
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    t.player.frame = QImage(64, 48, QImage::Format_RGB32);
    Snapshot(*t.app);
    // Both failures arrive as information dialogs, in order, and neither one shows the notice.
    EXPECT_EQ(t.dialogs.infos, (QStringList{"Snapshot not saved: there is no picture to take.",
                                            "Snapshot not saved: the folder " + folder() + " cannot be created."}));
    EXPECT_FALSE(t.app->noticeWindow->isVisible());
}

TEST(ScreenShotChoice, AScreenReadAllBlackGivesWayToAnEnginesFrameThatShowsSomething)
{
    ScriptedWorld world;
    // A Player built straight on the scripted services, with no window, so only ScreenShot's
    // choice between screen and engine frame is under test.
    Player core(world.services());   // the core alone: the scripted screen against the scripted engine
    const auto filled = [](const QColor& colour) {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(colour);
        return picture;
    };
    struct Case { const char* what; QImage screen, frame; QColor expected; };
    const Case cases[] = {
        {"black screen, red film: the film (XWayland)", filled(Qt::black), filled(Qt::red), Qt::red},
        {"black screen, black film: the screen", filled(Qt::black), filled(Qt::black), Qt::black},
        {"black screen, no frame: the screen", filled(Qt::black), QImage(), Qt::black},
        {"a screen showing something wins", filled(Qt::blue), filled(Qt::red), Qt::blue},
        {"an unreadable screen: the film", QImage(), filled(Qt::red), Qt::red},
    };
    for (const Case& c : cases) {
        world.screen.picture = c.screen;
        world.player.frame = c.frame;
        const QImage taken = ScreenShot(core, QRect(0, 0, 64, 48));
        ASSERT_FALSE(taken.isNull()) << c.what;
        // The centre pixel of the 64×48 pictures identifies which source was returned.
        EXPECT_EQ(QColor(taken.pixel(32, 24)), c.expected) << c.what;
    }
    world.screen.picture = QImage();
    world.player.frame = QImage();
    // ScreenShot returns a null image only when neither the screen nor the engine gives a picture.
    EXPECT_TRUE(ScreenShot(core, QRect(0, 0, 64, 48)).isNull()) << "no picture at all";
}

} // namespace
