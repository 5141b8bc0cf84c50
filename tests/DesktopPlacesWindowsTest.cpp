// Where the desktop places every window itself (Wayland): the notice and the subtitle strip are
// drawn inside the picture area and never take the keyboard, and the commands that move windows
// keep to the sizes and say so; where the program places its windows (X11) all stays as it was.
#include "app/MainWindow.h"
#include "app/PlaylistEditor.h"
#include "app/SettingsBinding.h"
#include "app/SubtitleWindow.h"
#include "app/WindowsView.h"
#include "app/flash/NoticeWindow.h"
#include "platform/Panel.h"
#include "platform/ShadowLabel.h"
#include "player/Settings.h"
#include "subtitles/Subtitles.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A whole player on scripted services, told whether the desktop places its windows.
struct Desktop : ScriptedWorld {
    // Stopping the three timers leaves the test to drive a single tick itself through onTick.
    explicit Desktop(bool placesWindows)
    {
        Services given = services();
        given.desktopPlacesWindows = placesWindows;
        app = std::make_unique<Moravelle>(given);
        form().show();
        form().tickTimer->stop();
        form().handOffTimer->stop();
        form().subtitleTimer->stop();
        form().onTick();
    }
    MainWindow& form() { return *app->mainWindow; }
    // The notice label's text, which the window-command tests compare after each command.
    QString notice() { return app->noticeWindow->FlashLabel->text(); }
    // Where a widget lies in the main window's own coordinates, a window of its own or not.
    QRect inMainWindow(const QWidget& over)
    {
        // A top-level window's geometry is in screen coordinates, so it is shifted by the main
        // window's top-left; a child is mapped through its parents.
        if (over.isWindow()) return over.geometry().translated(-form().geometry().topLeft());
        return QRect(over.mapTo(&form(), QPoint()), over.size());
    }
    void showSubtitles()
    {
        // One subtitle entry whose text ends in two non-breaking spaces.
        app->state.SubtitleList = {"0", "900", "A cue" + QString(QChar(0xA0)) + QChar(0xA0)};
        form().subtitlesOnAction->trigger();   // as the menu item does
        PlaceSubtitleOverlay(*app);
    }

    std::unique_ptr<Moravelle> app;
};

TEST(OverOnePicture, NoticeAndSubtitlesLieAtTheSamePlaceOverThePictureWhoeverPlacesTheWindows)
{
    for (const bool placesWindows : {false, true}) {
        SCOPED_TRACE(placesWindows ? "the desktop places the windows" : "the program places its windows");
        // A fresh player per case, so nothing from the first run carries into the second.
        Desktop d(placesWindows);
        d.form().Flash("Volume: 50");
        d.showSubtitles();
        const QRect picture(d.form().MediaPanel->pos(), d.form().MediaPanel->size());
        const NoticeWindow& notice = *d.app->noticeWindow;
        const SubtitleWindow& subtitles = *d.app->subtitleWindow;
        for (const QWidget* over : std::initializer_list<const QWidget*>{&notice, &subtitles}) {
            SCOPED_TRACE(over->objectName().toStdString());
            ASSERT_TRUE(over->isVisible());
            // Child widgets of MediaPanel when the desktop places windows, transient windows of
            // the main window otherwise.
            EXPECT_EQ(over->isWindow(), !placesWindows) << "a window of its own only where the program places it";
            if (placesWindows) EXPECT_EQ(over->parentWidget(), d.form().MediaPanel);
            else EXPECT_EQ(over->windowHandle()->transientParent(), d.form().windowHandle());
            EXPECT_TRUE(picture.contains(d.inMainWindow(*over))) << testing::PrintToString(d.inMainWindow(*over));
        }
        // The notice's top-right is 31 pixels in from the main window's width and 30 below the
        // picture's top; for a main window 800 wide that is x 769.
        EXPECT_EQ(d.inMainWindow(notice).topRight(), QPoint(d.form().width() - 31, picture.top() + 30));
        EXPECT_EQ(d.inMainWindow(subtitles).bottom(), picture.bottom()) << "at the picture's foot";
        if (!placesWindows) continue;
        d.app->windowsView->showPicture();   // the next file's picture comes up, the panels shown over it
        // children() keeps siblings in stacking order, last on top, so each overlay must come
        // after the player view and the remaining-time panel.
        const QObjectList raised = d.form().MediaPanel->children();
        for (const QObject* below : {static_cast<QObject*>(d.form().playerView), static_cast<QObject*>(d.form().remainingTimePanel)})
            for (const QObject* over : {static_cast<const QObject*>(&notice), static_cast<const QObject*>(&subtitles)})
                EXPECT_GT(raised.indexOf(over), raised.indexOf(below)) << "drawn over " << below->objectName().toStdString();
    }
}

TEST(OverOnePicture, DrawnInsideTheyNeverTakeTheKeyboardAndLetClicksOnTheNoticeThrough)
{
    Desktop d(true);
    // Focus is settled first so that any focus taken by the overlays would show as a changed
    // focusWidget.
    d.form().activateWindow();
    d.form().setFocus();
    QWidget* focused = QApplication::focusWidget();
    d.form().Flash("Volume: 50");
    d.showSubtitles();
    EXPECT_EQ(QApplication::focusWidget(), focused);
    for (QWidget* over : std::initializer_list<QWidget*>{d.app->noticeWindow.get(), d.app->subtitleWindow.get()}) {
        EXPECT_EQ(over->focusPolicy(), Qt::NoFocus) << over->objectName().toStdString();
        // Every child of each overlay must refuse focus too, not only the overlay.
        for (const QWidget* part : over->findChildren<QWidget*>()) EXPECT_EQ(part->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_TRUE(d.app->noticeWindow->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(OverOnePicture, TheDetachedSubtitleWindowIsStillAWindowOfItsOwnAndComesBackInside)
{
    Desktop d(true);
    d.showSubtitles();
    SubtitleWindow& subtitles = *d.app->subtitleWindow;
    // Checking the action alone changes nothing until SubtitleWindowModeToggled runs.
    d.form().subtitleWindowModeAction->setChecked(true);
    SubtitleWindowModeToggled(*d.app);
    ASSERT_TRUE(subtitles.isWindow());
    EXPECT_TRUE(subtitles.isVisible());
    EXPECT_EQ(subtitles.windowHandle()->transientParent(), d.form().windowHandle());
    EXPECT_EQ(subtitles.size(), d.app->state.SubtitleWindowPlace.size()) << "its stored size";
    d.form().subtitleWindowModeAction->setChecked(false);
    SubtitleWindowModeToggled(*d.app);
    // Coming back inside takes a fresh placement after the toggle.
    PlaceSubtitleOverlay(*d.app);
    EXPECT_FALSE(subtitles.isWindow());
    EXPECT_EQ(subtitles.parentWidget(), d.form().MediaPanel);
    EXPECT_TRUE(subtitles.isVisible());
}

TEST(OverOnePicture, CommandsThatMoveWindowsKeepToTheSizesAndSaySoWhereTheDesktopPlacesThem)
{
    Desktop d(true);
    PlaylistEditor& editor = *d.app->playlistEditor;
    const QPoint mainAt(200, 150), editorAt(700, 100);
    d.form().move(mainAt);
    editor.move(editorAt);
    d.form().storeWindowPositions();
    EXPECT_EQ(d.notice(), "Window Sizes Stored, The Desktop Places The Windows..");
    const QSize mainSize = d.form().size(), editorSize = editor.size();
    // Grown by 40 × 30 and 20 × 10 so the restore has something to undo.
    d.form().resize(mainSize + QSize(40, 30));
    editor.resize(editorSize + QSize(20, 10));
    d.form().resetToStoredPositions();
    EXPECT_EQ(d.form().size(), mainSize);
    EXPECT_EQ(editor.size(), editorSize);
    EXPECT_EQ(d.notice(), "Window Sizes Restored, The Desktop Places The Windows..");
    d.form().resetToDesktop();
    EXPECT_EQ(d.notice(), "The Desktop Places The Windows..");
    // Both windows stay where they were moved: the reset asks for no move.
    EXPECT_EQ(d.form().pos(), mainAt) << "no move asked of the compositor";
    EXPECT_EQ(editor.pos(), editorAt);
    d.form().fullScreenButtonClicked();
    ASSERT_TRUE(d.form().isFullScreen());
    d.form().resetToDesktop();
    EXPECT_FALSE(d.form().isFullScreen()) << "what can be done is done";
}

TEST(OverOnePicture, WhereTheDesktopPlacesTheWindowsTheCornersReadAreKeptAndTheSizesTaken)
{
    for (const bool placesWindows : {false, true}) {
        SCOPED_TRACE(placesWindows ? "the desktop places the windows" : "the program places its windows");
        Desktop d(placesWindows);
        // Six entries written as from a run where the places were kept, then read back into
        // settings.
        Settings written;   // a file from a run under a desktop that kept the places
        for (const auto& [line, value] : std::initializer_list<std::pair<int, int>>{{1, 120}, {2, 80}, {6, 850}, {7, 90}, {39, 30}, {40, 500}})
            written.setNumber(line, value);
        const QString path = d.folder.path() + "/config";
        ASSERT_TRUE(written.write(path));
        Settings settings;
        ASSERT_TRUE(settings.read(path));
        // Under Wayland every window reads back at 0,0.
        d.form().setGeometry(0, 0, 600, 400);
        d.app->playlistEditor->move(0, 0);
        d.app->state.SubtitleWindowPlace = QRect(0, 0, 700, 150);
        // The windows now read back at 0,0, sized 600 × 400, with 700 as the subtitle window's
        // width.
        CollectSettings(*d.app, settings);
        const struct { int line, kept, taken; } lines[] = {
            {1, 120, 0}, {2, 80, 0}, {6, 850, 0}, {7, 90, 0}, {39, 30, 0}, {40, 500, 0}, {3, 600, 600}, {4, 400, 400}, {41, 700, 700}};
        for (const auto& l : lines) EXPECT_EQ(settings.number(l.line), placesWindows ? l.kept : l.taken) << "line " << l.line;
    }
}

} // namespace
