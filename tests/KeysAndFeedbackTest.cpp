// The keys Linux players share, the Keys window, the wheel's volume, what a pause, a failed open,
// a queued hand-off and a snapshot say, and the editor's Find, driven by key and mouse events.
#include "app/AudioControls.h"
#include "app/HandOff.h"
#include "app/Keys.h"
#include "app/KeysWindow.h"
#include "app/MainWindow.h"
#include "app/PlaylistEditor.h"
#include "app/SettingsBinding.h"
#include "app/VideoControls.h"
#include "app/flash/NoticeWindow.h"
#include "desktop/Snapshot.h"
#include "library/LibraryRecord.h"
#include "platform/ShadowLabel.h"
#include "player/Settings.h"
#include "support/Records.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

class Playing : public testing::Test {
protected:
    TestPlayer t;
    MainWindow& form() { return *t.app->mainWindow; }
    PlaylistEditor& editor() { return *t.app->playlistEditor; }
    QString notice() { return t.app->noticeWindow->FlashLabel->text(); }
    void SetUp() override
    {
        t.ticks(1);
        t.player.durationMs = 600000;
        t.state().PendingFile = t.makeFile("film.mkv");
        t.ticks(6);
        ASSERT_TRUE(t.state().FileLoaded);
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(&form(), Qt::Key(key), modifiers); }
    void wheel(int delta, Qt::KeyboardModifiers modifiers)
    {
        const QPointF at = form().playerView->rect().center();
        QWheelEvent event(at, form().playerView->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(form().playerView, &event);
    }
};

// Each case sets the bar to 200 and expects a step of 10. The engine is expected to get the bar
// value plus 600, so 190 gives setVolume(0, 790). The notice shows the bar divided by four with
// integer division, so 190 gives "Volume: 47". The main window's bar and the editor's bar must
// agree after every key.
TEST_F(Playing, VolumeKeysStepBothBarsWithTheVolumeNotice)
{
    // Volume down is 9, minus and keypad minus; volume up is 0, Shift+plus and equals. Keypad
    // minus is sent with KeypadModifier, so it has to match apart from the plain minus.
    const struct { int key; Qt::KeyboardModifiers modifiers; int step; } cases[] = {
        {Qt::Key_9, {}, -10}, {Qt::Key_Minus, {}, -10}, {Qt::Key_Minus, Qt::KeypadModifier, -10},
        {Qt::Key_0, {}, 10},  {Qt::Key_Plus, Qt::ShiftModifier, 10}, {Qt::Key_Equal, {}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        form().VolBar->setValue(200);
        key(c.key, c.modifiers);
        EXPECT_EQ(form().VolBar->value(), 200 + c.step);
        EXPECT_EQ(editor().VolBar->value(), 200 + c.step);
        EXPECT_EQ(t.player.callsTo("setVolume(").last(), "setVolume(0, " + QString::number(800 + c.step) + ")");
        EXPECT_EQ(notice(), "Volume: " + QString::number((200 + c.step) / 4));
    }
}

TEST_F(Playing, MuteFullScreenAndSpeedKeys)
{
    // The first M mutes, sending engine volume 0 whatever the bar shows; the second M unmutes.
    key(Qt::Key_M);
    EXPECT_TRUE(t.state().Muted);
    EXPECT_EQ(t.player.callsTo("setVolume(").last(), "setVolume(0, 0)");
    EXPECT_EQ(notice(), "Mute");
    key(Qt::Key_M);
    EXPECT_FALSE(t.state().Muted);

    key(Qt::Key_F);
    EXPECT_TRUE(form().isFullScreen());
    // Shift+F leaves full screen, so F with Shift is still taken as the full-screen key and not
    // ignored for its modifier.
    key(Qt::Key_F, Qt::ShiftModifier);
    EXPECT_FALSE(form().isFullScreen());
    key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(form().isFullScreen()) << "Ctrl+F stays the editor's Find";
    // isVisibleTo is used because the editor window itself need not be shown for its find panel to
    // count as opened.
    EXPECT_TRUE(editor().findPanel->isVisibleTo(&editor()));

    QSlider* speed = t.app->audioControls->SpeedSlider;
    // The speed slider holds tenths of the rate: 11 is sent as setSpeed(1.1), and Backspace resets
    // it to 10, which is 1.0x. The notice always shows one decimal place, while the engine call
    // drops a trailing zero.
    const struct { int key; int slider; const char* engine; const char* notice; } steps[] = {
        {Qt::Key_BracketRight, 11, "setSpeed(1.1)", "Speed: 1.1x"},
        {Qt::Key_BracketRight, 12, "setSpeed(1.2)", "Speed: 1.2x"},
        {Qt::Key_Backspace, 10, "setSpeed(1)", "Speed: 1.0x"},
        {Qt::Key_BracketLeft, 9, "setSpeed(0.9)", "Speed: 0.9x"},
    };
    for (const auto& s : steps) {
        key(s.key);
        EXPECT_EQ(speed->value(), s.slider) << s.notice;
        EXPECT_EQ(t.player.callsTo("setSpeed(").last(), s.engine);
        EXPECT_EQ(notice(), s.notice);
    }
    // 5 is the slider's lowest value, so '[' cannot move it lower, yet the speed notice is still
    // shown, reading 0.5x.
    speed->setValue(5);
    key(Qt::Key_BracketLeft);
    EXPECT_EQ(speed->value(), 5) << "the slider's own limit";
    EXPECT_EQ(notice(), "Speed: 0.5x");
}

TEST_F(Playing, TheOlderKeysStillDoWhatTheyDid)
{
    // Left moves back by SkipBackSeconds, converted to milliseconds, from a known position.
    t.player.positionMs = 100000;
    key(Qt::Key_Left);
    EXPECT_EQ(t.player.positionMs, 100000 - 1000 * t.state().SkipBackSeconds);
    key(Qt::Key_F12);
    key(Qt::Key_Space);
    EXPECT_TRUE(t.state().Paused);
    // F11 steps the bar down by the same 10 as the other volume-down keys: 100 becomes 90.
    form().VolBar->setValue(100);
    key(Qt::Key_F11);
    EXPECT_EQ(form().VolBar->value(), 90);
    key(Qt::Key_O, Qt::ControlModifier);
    // One recorded set of open filters means the open dialog was shown exactly once.
    EXPECT_EQ(t.dialogs.openFilters.size(), 1) << "Ctrl+O opens the open dialog";
}

TEST_F(Playing, QuestionMarkAndTheMenuItemShowEveryKeyHotKeyAndMouseAction)
{
    // The Keys window is created only when first asked for, so nothing exists before the first
    // '?'.
    EXPECT_EQ(KeysWindow(*t.app), nullptr);
    key(Qt::Key_Question, Qt::ShiftModifier);
    QDialog* window = KeysWindow(*t.app);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    QStringList shown;   // "keys|what"
    const auto* list = window->findChild<QTreeWidget*>("keysList");
    ASSERT_NE(list, nullptr);
    // The tree is two levels deep: top items are sections and children are rows. Each row is
    // flattened to "keys|what" from columns 0 and 1 so it can be compared as one string.
    for (int s = 0; s < list->topLevelItemCount(); ++s)
        for (int r = 0; r < list->topLevelItem(s)->childCount(); ++r)
            shown << list->topLevelItem(s)->child(r)->text(0) + "|" + list->topLevelItem(s)->child(r)->text(1);
    // Only the keys column is searched. It is split on " or " so that a shared line like "9 or -"
    // counts as listing both key names.
    auto listed = [&](const QString& name) {
        for (const QString& row : shown)
            if (row.section('|', 0, 0).split(" or ").contains(name)) return true;
        return false;
    };
    // Every plain binding and every hot-key binding must appear somewhere in the window, so adding
    // a binding without a window line fails here.
    for (const KeyBinding& binding : KeyBindings()) EXPECT_TRUE(listed(binding.name)) << binding.name.toStdString();
    for (const KeyBinding& binding : HotKeyBindings()) EXPECT_TRUE(listed(binding.name)) << binding.name.toStdString();
    EXPECT_TRUE(shown.contains("9 or -|Volume down")) << "keys that do the same share a line";
    EXPECT_TRUE(shown.contains("Wheel over the picture|Volume up or down"));
    EXPECT_TRUE(shown.contains("Ctrl+wheel over the picture|Zoom the picture up and down"));

    // Esc must hide the window rather than destroy it. The menu action then has to show the same
    // dialog again.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible()) << "Esc closes it";
    form().keysAction->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(KeysWindow(*t.app), window) << "made once";
}

TEST(KeyTable, NoKeyIsListedTwiceSoEveryListedKeyDoesWhatItsLineSays)
{
    // The first line of a key wins: a second line of it would be listed and never done.
    QSet<QString> seen;
    for (const KeyBinding& binding : KeyBindings()) {
        // The id joins the key code with "c" for Ctrl and "s" for Shift. Ctrl+F and plain F
        // therefore differ, but two lines for the same combination collide.
        const QString id = QString::number(binding.key) + (binding.ctrl ? "c" : "") + (binding.shift ? "s" : "");
        EXPECT_FALSE(seen.contains(id)) << binding.name.toStdString() << " is listed twice";
        seen << id;
    }
}

TEST_F(Playing, ThePlainWheelOverThePictureStepsTheVolumeAndTheModifiersKeepTheirZooms)
{
    form().VolBar->setValue(200);
    // One wheel notch of 120 is one volume step of 10, so 200 becomes 210 and the notice shows
    // 210/4 = 52.
    wheel(120, Qt::NoModifier);
    EXPECT_EQ(form().VolBar->value(), 210);
    EXPECT_EQ(editor().VolBar->value(), 210);
    EXPECT_EQ(notice(), "Volume: 52");
    // Two notches down from 210 land on 190. The plain wheel must leave the vertical zoom
    // untouched.
    wheel(-120, Qt::NoModifier);
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(form().VolBar->value(), 190);
    EXPECT_EQ(t.app->videoControls->ZoomY->value(), 0);

    // Ctrl zooms only vertically, Alt only horizontally, and Shift both ways. One notch moves each
    // zoom by the desktop's wheelScrollLines, not by 1.
    const struct { Qt::KeyboardModifiers modifiers; int zoomX, zoomY; } zooms[] = {
        {Qt::ControlModifier, 0, 1}, {Qt::AltModifier, 1, 0}, {Qt::ShiftModifier, 1, 1}};
    for (const auto& z : zooms) {
        t.app->videoControls->ZoomX->setValue(0);
        t.app->videoControls->ZoomY->setValue(0);
        wheel(120, z.modifiers);
        EXPECT_EQ(t.app->videoControls->ZoomX->value(), z.zoomX * QApplication::wheelScrollLines());
        EXPECT_EQ(t.app->videoControls->ZoomY->value(), z.zoomY * QApplication::wheelScrollLines());
        EXPECT_EQ(form().VolBar->value(), 190) << "a zoom is no volume step";
    }
}

TEST_F(Playing, APauseSaysSoInTheTitlesAndANoticeAndEveryResumeTakesItBack)
{
    // Both the main window and the editor carry the same status title, so each check compares a
    // pair.
    auto titles = [&] { return QStringList{form().statusLabel->text(), editor().statusLabel->text()}; };
    EXPECT_EQ(titles(), QStringList(2, "Playing: film.mkv"));
    key(Qt::Key_Space);
    EXPECT_EQ(titles(), QStringList(2, "Paused: film.mkv"));
    EXPECT_EQ(notice(), "Paused");
    key(Qt::Key_Space);
    EXPECT_EQ(titles(), QStringList(2, "Playing: film.mkv"));

    // The buttons have to update the titles just as Space does; Play, not only Pause, must clear
    // the paused state.
    form().pauseButtonClicked();
    EXPECT_EQ(titles(), QStringList(2, "Paused: film.mkv"));
    form().playButtonClicked();
    EXPECT_FALSE(t.state().Paused);
    EXPECT_EQ(titles(), QStringList(2, "Playing: film.mkv")) << "Play resumes";

    form().pauseButtonClicked();
    // Reopening while paused goes through the normal open path over six ticks. The file must come
    // back still paused, with the paused title.
    t.state().requestReopen();   // an output device chosen while paused opens the file again, paused
    t.ticks(6);
    EXPECT_TRUE(t.state().Paused);
    EXPECT_EQ(titles(), QStringList(2, "Paused: film.mkv"));
}

TEST_F(Playing, AFileThatCannotBePlayedIsNamedWithWhy)
{
    // The explicit length of 32 is needed because the literal has embedded zero bytes. Without it,
    // QByteArray would stop at the first zero.
    QByteArray mp4Start("\0\0\0\x20" "ftypisom\0\0\x02\0isomiso2avc1mp41", 32);
    // The four reasons cover a missing path, a zero-byte file, plain text, and a file that starts
    // with the media header but is followed only by filler.
    const struct { QString name; QByteArray bytes; bool exists; QString why; } cases[] = {
        {"gone.mp4", {}, false, "no such file"},
        {"nothing.mp4", "", true, "empty file"},
        {"notes.mp4", "These are my notes, not a film.\n", true, "not a media file"},
        {"cut.mp4", mp4Start + QByteArray(4000, '\x11'), true, "damaged file"},
    };
    t.state().UserName = "Alex";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The missing case builds the path without creating anything, so the file really does not
        // exist.
        const QString path = c.exists ? t.makeFile(c.name, c.bytes) : t.folder.path() + "/" + c.name;
        // The scripted player is told to fail on this path, so the open fails and the app's
        // explanation is what gets checked. The message names the user, the file name and the
        // reason, then gives the full path after a blank line.
        t.player.failingFiles << path;
        // The info list is cleared for each case so that exactly one message per failed open is
        // expected.
        t.dialogs.infos.clear();
        t.state().PendingFile = path;
        t.ticks(6);
        EXPECT_EQ(t.dialogs.infos, QStringList{"Sorry Alex, " + c.name + " cannot be played: " + c.why + ".\n\n" + path});
    }
}

TEST_F(Playing, AHandedOverFileThatIsQueuedSaysItIsNotPlayedAndWhy)
{
    // At three seconds in, the current film counts as just started, so a hand-off is queued
    // instead of replacing it.
    t.player.positionMs = 3000;   // the film started three seconds ago
    SendHandOff(t.mailbox, "/films/second.mkv");
    form().onHandOffTick();
    EXPECT_EQ(notice(), "Queued, not played now: second.mkv - another file has just started");
    ASSERT_EQ(t.state().QueuedList.size(), 1);
    // At thirty seconds the hand-off is played at once, becoming PendingFile, and no queue notice
    // is expected.
    t.player.positionMs = 30000;
    SendHandOff(t.mailbox, "/films/third.mkv");
    form().onHandOffTick();
    EXPECT_EQ(t.state().PendingFile, "/films/third.mkv") << "played, so no queue notice";
    // The fourth hand-off arrives while the third is still pending, so it is queued with the
    // "opening" reason instead.
    SendHandOff(t.mailbox, "/films/fourth.mkv");
    form().onHandOffTick();
    EXPECT_EQ(notice(), "Queued, not played now: fourth.mkv - another file is opening");
}

TEST_F(Playing, SnapshotAtTheFilmsOwnSizeIsAnOptionOfTheMenuAndTheSettings)
{
    // A 640x360 frame, unlike the view's size, tells apart the two snapshot modes.
    t.player.frame = QImage(640, 360, QImage::Format_RGB32);
    t.player.frame.fill(Qt::blue);
    const QString folder = t.folder.path() + "/Desktop/DazirEzida/";
    Snapshot(*t.app);
    // With the option off, the saved image has the player view's size and not the frame's size.
    EXPECT_EQ(QImage(folder + "Quillsnap-2026.03.14-15.09.26.jpg").size(), form().playerView->size()) << "off at first";
    EXPECT_EQ(notice(), "Image Saved To Desktop as.. Quillsnap-2026.03.14-15.09.26.jpg");

    ASSERT_FALSE(form().SnapshotAtFilmSize->isChecked());
    form().SnapshotAtFilmSize->trigger();
    // A second snapshot with the same base name gets a "-2" suffix, so the first is not
    // overwritten.
    Snapshot(*t.app);
    const QImage film(folder + "Quillsnap-2026.03.14-15.09.26-2.jpg");
    EXPECT_EQ(film.size(), QSize(640, 360));
    // The saved file is a lossy JPEG, so the blue channel is only checked to be high rather than
    // equal to 255.
    EXPECT_GT(qBlue(film.pixel(5, 5)), 200);
    EXPECT_EQ(notice(), "Image Saved To Desktop as.. Quillsnap-2026.03.14-15.09.26-2.jpg");

    // The option travels through the settings: CollectSettings writes it as "1". The file is then
    // rewritten with the flag off and read back, and ApplySettings must clear both the menu check
    // and the state flag.
    Settings settings;
    CollectSettings(*t.app, settings);
    EXPECT_EQ(settings.text(Settings::SnapshotAtFilmSize), "1");
    settings.setFlag(Settings::SnapshotAtFilmSize, false);
    const QString path = t.folder.path() + "/config";
    ASSERT_TRUE(settings.write(path));
    Settings read;
    ASSERT_TRUE(read.read(path));
    ApplySettings(*t.app, read);
    EXPECT_FALSE(form().SnapshotAtFilmSize->isChecked());
    EXPECT_FALSE(t.state().SnapshotAtFilmSize);

    t.state().SnapshotAtFilmSize = true;
    // With an empty frame and the option on, the snapshot falls back to the picture on screen, so
    // the file has the view's size.
    t.player.frame = QImage();   // a sound file has no frame: the picture shown is taken
    t.screen.picture = QImage(form().playerView->size(), QImage::Format_RGB32);
    t.screen.picture.fill(Qt::green);
    Snapshot(*t.app);
    EXPECT_EQ(QImage(folder + "Quillsnap-2026.03.14-15.09.26-3.jpg").size(), form().playerView->size());
}

class Find : public Playing {
protected:
    void SetUp() override
    {
        Playing::SetUp();
        // Sixty records are built. Names with i % 20 == 7, that is 7, 27 and 47, start with
        // "holiday", so exactly three rows match the search.
        QStringList library;
        for (int i = 0; i < 60; ++i) {
            const QString name = (i % 20 == 7 ? "holiday " : "film ") + QString::number(i) + ".mkv";
            library << TestRecord("2026010" + QString::number(i % 10) + "100000", "/films/" + name, "0", "00:42:10", "Films");
        }
        t.state().LibraryList = library;
        t.app->store.entries << EntryLine("Films", "0", "0");
        editor().ShowEntries();
        editor().show();
        editor().resize(700, 400);
        editor().activateWindow();
        // Waiting for the editor to be active makes the simulated key clicks reach the focused
        // widget.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor()));
        // Selecting the last entry row and handling its click fills the file box with the 60
        // records of the "Films" entry.
        editor().CatBox->setCurrentRow(int(t.app->store.entries.size()) - 1);
        editor().CatBoxClicked();
        ASSERT_EQ(editor().rows().size(), 60);
    }
    // The displayed name is taken from the record's file-name field and reduced to the name part
    // of its path.
    QString rowName(int row) { return NameOfPath(SplitRecord(editor().rows().value(row))[Field::FileName]); }
    bool inView(int row)
    {
        // A row counts as in view only when its whole visual rectangle lies inside the viewport,
        // so a half-visible row fails.
        const QRect place = editor().FileBox->visualRect(editor().FileBox->model()->index(row, 0));
        return editor().FileBox->viewport()->rect().contains(place);
    }
};

TEST_F(Find, CtrlFFindsScrollsToTheFirstMatchCountsAndEnterStepsEscCloses)
{
    editor().FileBox->setFocus();
    QTest::keyClick(editor().FileBox, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(editor().findPanel->isVisible());
    EXPECT_TRUE(editor().findEdit->hasFocus());
    QTest::keyClicks(editor().findEdit, "holiday");
    const QList<int> found = editor().selectedRows();
    ASSERT_EQ(found.size(), 3);
    for (int row : found) EXPECT_TRUE(rowName(row).startsWith("holiday")) << rowName(row).toStdString();
    EXPECT_EQ(editor().findCountLabel->text(), "1 of 3");
    // After typing, the current item is the first match and has been scrolled into view, while all
    // three matches are selected.
    EXPECT_EQ(editor().itemIndex(), found[0]);
    EXPECT_TRUE(inView(found[0]));

    // Enter moves to the second and third matches, then wraps back to the first. The counter reads
    // "2 of 3", "3 of 3", then "1 of 3".
    for (int step : {1, 2, 0}) {
        QTest::keyClick(editor().findEdit, Qt::Key_Return);
        EXPECT_EQ(editor().itemIndex(), found[step]);
        EXPECT_TRUE(inView(found[step])) << step;
        EXPECT_EQ(editor().findCountLabel->text(), QString::number(step + 1) + " of 3");
        EXPECT_EQ(editor().selectedRows(), found) << "every match stays selected";
    }

    // The letters are appended, so the text becomes "holidayzz" and nothing matches.
    QTest::keyClicks(editor().findEdit, "zz");
    EXPECT_EQ(editor().findCountLabel->text(), "No match");
    QTest::keyClick(editor().findEdit, Qt::Key_Return);   // nothing to step to
    QTest::keyClick(editor().findEdit, Qt::Key_Escape);
    EXPECT_FALSE(editor().findPanel->isVisible());
    // Closing the bar must leave the row refresh timer running.
    EXPECT_TRUE(editor().rowRefreshTimer->isActive());
    EXPECT_TRUE(editor().isVisible()) << "Esc closes the bar, not the editor";
}

} // namespace
