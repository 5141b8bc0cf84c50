// The playlist editor driven as a user would: listing, rows, the queue,
// navigation, find, reordering and the mirrored bars.
#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "library/Chapters.h"
#include "library/LibraryRecord.h"
#include "library/PlaylistStore.h"
#include "app/FileList.h"
#include "library/FileRow.h"
#include "app/PlaylistEditor.h"
#include "platform/ShadowLabel.h"
#include "platform/TextFile.h"
#include "support/LargeFiles.h"
#include "support/Records.h"
#include "support/ScriptedServices.h"
#include "support/Wait.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Builds a library record whose duration is always "00:42:10" and whose unnamed TestRecord
// argument stays empty, so each test only states the stamp, path, elapsed value, playlist and,
// when it matters, the view count.
QString record(const QString& stamp, const QString& file, const QString& elapsed, const QString& playlist,
               const QString& views = "1")
{
    return TestRecord(stamp, file, elapsed, "00:42:10", playlist, {}, views);
}

// Each test starts from the library and entries built in SetUp, and drives the editor through its
// own slots and real input events rather than through its internals.
class Editor : public testing::Test {
protected:
    TestPlayer t;
    PlaylistEditor& editor() { return *t.app->playlistEditor; }
    MainWindow& form() { return *t.app->mainWindow; }
    // Reads the text of the flash notice window, where navigation messages such as "End of
    // Playlist.." appear instead of in a dialog.
    QString notice() { return t.app->noticeWindow->FlashLabel->text(); }
    // Lists what the file list currently shows as bare file names, in row order, by splitting each
    // row's record and keeping only the name part of its FileName field.
    QStringList files()
    {
        QStringList names;
        for (const QString& line : editor().rows()) names << NameOfPath(SplitRecord(line)[Field::FileName]);
        return names;
    }
    // The three record stamps are out of path order on purpose: b.mkv is newest and a.mkv oldest,
    // so History (newest first) reads b, c, a while the Films playlist keeps library order a, b.
    void SetUp() override
    {
        // One tick runs before the library is filled, so the player has started before the tests
        // change its state.
        t.ticks(1);
        for (const char* name : {"a.mkv", "b.mkv", "c.mkv"}) paths << t.makeFile(name);
        // c.mkv is given the playlist "none", so it appears in History but in no playlist.
        t.state().LibraryList = {record("20260101100000", paths[0], "75400", "Films"),
                                 record("20260103100000", paths[1], "0", "Films"),
                                 record("20260102100000", paths[2], "0", "none")};
        // Appended after the three first-run entries (History, Queued, My First Playlist), so
        // Films is entry row 3 in every test that calls show(3).
        t.app->store.entries << EntryLine("Films", "0", "0");
        // The entry list must be rebuilt after the store changes, or CatBox keeps its old rows.
        editor().ShowEntries();
    }
    // Selects an entry and calls the click slot directly, with no mouse event; on a folder entry,
    // whether the click opens the folder depends on where t.pointer.where says the pointer is.
    void show(int entry)
    {
        editor().CatBox->setCurrentRow(entry);
        editor().CatBoxClicked();
    }
    // Returns one field of the library record at the given index, as it is stored now rather than
    // as the rows last showed it.
    QString field(int record, int field) { return SplitRecord(t.state().LibraryList.value(record))[field]; }
    // Reads entry names from the saved "cat" file rather than from memory, so callers see what was
    // written; a folder is passed as folderPath() returns it, with a trailing slash such as
    // "Box/".
    QStringList entryNames(const QString& folder = {})
    {
        QStringList names;
        for (const QString& line : readTextLines(t.state().DataFolder + folder + "cat")) names << ParseEntry(line).name;
        return names;
    }
    // Sends a real double-click to the centre of the row's rectangle, unlike CatBoxDoubleClicked,
    // so the editor's own mouse handling decides what opens.
    void doubleClickEntry(int row)
    {
        const QRect place = editor().CatBox->visualItemRect(editor().CatBox->item(row));
        QTest::mouseDClick(editor().CatBox->viewport(), Qt::LeftButton, {}, place.center());
    }
    // Dragged from a file manager and dropped on the widget.
    static void drop(QWidget* target, const QStringList& dropped)
    {
        // The mime data lives on the stack and is only used while the two events below are sent.
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& path : dropped) urls << QUrl::fromLocalFile(path);
        mime.setUrls(urls);
        // The enter event goes first, as in a real drag, so the widget has seen the drag before
        // the drop arrives.
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped_(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped_);
    }
    // Full paths of a.mkv, b.mkv and c.mkv, in that order; the tests compare records against these
    // rather than bare names.
    QStringList paths;
};

// A playlist file far larger than any, met at the start, is told once and still as it was after a run that
// changed the shown folder and closed.
TEST(PlaylistFiles, AHugeFileAtTheStartIsToldOnceAndLeftAsItWas)
{
    // The data folder outlives the TestPlayer inside the inner block, so the file can be checked
    // after the player has shut down.
    QTemporaryDir data;
    const QString cat = data.filePath("cat");
    writeTextLines(cat, FirstRunEntries() << EntryLine("Films", "0", "0"));
    // Grows the playlist file to one byte over the store's limit, the smallest size that must
    // trigger the oversize handling.
    ASSERT_TRUE(growTo(cat, PlaylistStore::MaxFileSize + 1));
    // A digest taken before the run; comparing it after close shows the oversized file was never
    // rewritten.
    const QByteArray before = digestOf(cat);
    {
        TestPlayer t({}, data.path());
        // Four entries: the first-run ones plus Films, which shows the entries at the head of the
        // oversized file were still read.
        EXPECT_EQ(t.app->playlistEditor->CatBox->count(), 4);
        // Creating a playlist and reloading both touch the file again; the expectation below
        // requires the oversize message to appear only once across all of them.
        t.app->playlistEditor->createPlaylist();
        t.app->store.load();
        ASSERT_EQ(t.dialogs.infos.size(), 1) << "told once";
        EXPECT_TRUE(t.dialogs.infos[0].startsWith("The playlist file " + cat + " is far larger than any playlist file: only "
                                                  "its first 64 MiB were read, the rest was ignored"))
            << t.dialogs.infos[0].toStdString();
        // The player is closed inside the block so that any save on close happens before the
        // digest is compared.
        t.app->mainWindow->close();
    }
    EXPECT_EQ(digestOf(cat), before);
}

TEST_F(Editor, HistoryIsNewestFirstAndPlaylistsFollowTheLibrary)
{
    show(0);
    // History order follows the stamps, newest first: b (0103), c (0102), a (0101).
    EXPECT_EQ(files(), (QStringList{"b.mkv", "c.mkv", "a.mkv"}));
    show(3);
    // The playlist keeps library order and leaves out c.mkv, whose playlist is "none".
    EXPECT_EQ(files(), (QStringList{"a.mkv", "b.mkv"}));
    EXPECT_EQ(readTextLines(t.state().DataFolder + "cat").size(), 4) << "the listing saved the folder";
}

TEST_F(Editor, PlaySelectedQueuesThemAndTheTickStartsTheFirst)
{
    show(3);
    editor().selectRows({0, 1});
    // Queueing with play set switches the entry list to Queued (row 1), so files() now shows the
    // queue instead of Films.
    editor().queueSelectedFiles(true);
    EXPECT_EQ(editor().CatBox->currentRow(), 1);
    EXPECT_EQ(files(), (QStringList{"a.mkv", "b.mkv"}));
    // The first tick takes the head of the queue as the pending file and removes it, which is why
    // the Queued view drops a.mkv.
    t.ticks(1);
    EXPECT_EQ(t.state().PendingFile, paths[0]);
    EXPECT_EQ(files(), QStringList{"b.mkv"}) << "the Queued view follows the queue";
    // Six more ticks give the pending request time to load in the scripted player.
    t.ticks(6);
    EXPECT_TRUE(t.state().FileLoaded);
    EXPECT_EQ(t.state().CurrentFile, paths[0]);
}

TEST_F(Editor, LinkThenRepeatThenTheQueueAfterTheEnd)
{
    t.state().QueuedList = {record("1", paths[1], "0", "none"), record("1", paths[2], "0", "none")};
    t.state().PendingFile = paths[0];
    // While a pending request exists, the tick leaves the queue untouched, so both queued records
    // remain.
    t.ticks(1);   // the request is there: the queue waits
    EXPECT_EQ(t.state().QueuedList.size(), 2);
    t.ticks(5);
    ASSERT_TRUE(t.state().FileLoaded);
    form().repeatAction->setChecked(true);
    // With Repeat on, a stop replays the current file, and the queue must stay at two.
    t.player.raiseStop();
    t.ticks(6);
    EXPECT_EQ(t.state().CurrentFile, paths[0]) << "Repeat holds the queue back";
    EXPECT_EQ(t.state().QueuedList.size(), 2);
    form().repeatAction->setChecked(false);
    t.player.raiseStop();
    // Once Repeat is off, the next stop takes the head of the queue, b.mkv.
    t.ticks(7);
    EXPECT_EQ(t.state().CurrentFile, paths[1]);
    form().stopButtonClicked();   // Stop with a queue: the next queued file starts
    t.ticks(7);
    EXPECT_EQ(t.state().CurrentFile, paths[2]);
}

// Films shows a, b; Next and Previous move the item index by one and report the ends with a notice
// instead of wrapping around.
TEST_F(Editor, PreviousAndNextWalkTheListWithoutWrapping)
{
    show(3);
    // An item index of -1 means no row is current, so Next starts from the first row.
    editor().setItemIndex(-1);
    form().nextButtonClicked();
    EXPECT_EQ(t.state().PendingFile, paths[0]) << "with nothing selected Next takes the first";
    form().nextButtonClicked();
    EXPECT_EQ(t.state().PendingFile, paths[1]);
    // Cleared so the next expectation can show that Next at the last row sets no pending file.
    t.state().PendingFile.clear();
    form().nextButtonClicked();
    EXPECT_EQ(notice(), "End of Playlist..");
    EXPECT_TRUE(t.state().PendingFile.isEmpty());
    form().previousButtonClicked();
    EXPECT_EQ(t.state().PendingFile, paths[0]);
    form().previousButtonClicked();
    EXPECT_EQ(notice(), "Start of Playlist..");
    // After the navigation the row refresh timer is left running; the find test shows the same
    // timer being stopped and started again.
    EXPECT_TRUE(editor().rowRefreshTimer->isActive());
}

TEST_F(Editor, NextWalksOnInHistoryToo)
{
    show(0);
    editor().setItemIndex(0);
    // The click makes the file list the last list clicked, so Next walks the History rows b, c, a.
    editor().FileBoxClicked();
    form().nextButtonClicked();
    form().nextButtonClicked();
    EXPECT_EQ(editor().itemIndex(), 2);
    EXPECT_EQ(t.state().PendingFile, paths[0]) << "History: b, c, a";
}

TEST_F(Editor, DoubleClickOpensTheNameEditorUntilItIsCommitted)
{
    editor().show();
    // Row 3 is Films; the slot alone does not show the editor, as the release sent below completes
    // the double-click.
    editor().CatBoxDoubleClicked(3);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(30, 50), QPointF(30, 50), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(editor().CatBox->viewport(), &release);   // the release that ends the double-click
    ASSERT_TRUE(editor().nameEdit->isVisible());
    editor().nameEdit->setText("Movies");
    // Committing renames the entry and every library record in it, so a.mkv's Playlist field reads
    // "Movies" afterwards.
    editor().commitNameEdit();
    EXPECT_FALSE(editor().nameEdit->isVisible());
    EXPECT_EQ(ParseEntry(t.app->store.entries[3]).name, "Movies");
    EXPECT_EQ(SplitRecord(t.state().LibraryList[0])[Field::Playlist], "Movies");
    EXPECT_TRUE(t.dialogs.infos.isEmpty());
}

// Where the pointer lies across the file list decides whether a double-click also resumes from the
// stored elapsed value.
TEST_F(Editor, DoubleClickOnTheElapsedColumnResumes)
{
    show(3);
    editor().show();   // laid out, as it is when the user double-clicks
    editor().setItemIndex(0);
    // right is the editor's right edge less the width the file list gives to things outside its
    // viewport, so offsets from it are measured from the visible edge of the rows.
    const int right = editor().x() + editor().width() -
                      (editor().FileBox->width() - editor().FileBox->viewport()->width());
    // 200 pixels left of that edge is taken as the elapsed column; 400 pixels left is taken as the
    // name column.
    t.pointer.where = QPoint(right - 200, 0);
    editor().FileBoxDoubleClicked();
    EXPECT_EQ(t.state().PendingFile, paths[0]);
    // 75400 is a.mkv's elapsed field from SetUp, handed over as the resume position.
    EXPECT_EQ(t.state().ResumePosition, 75400) << "12 min 34 s";
    t.state().ResumePosition = 0;
    t.pointer.where = QPoint(right - 400, 0);
    editor().FileBoxDoubleClicked();
    EXPECT_EQ(t.state().ResumePosition, 0) << "the name column hands over no position";
}

TEST_F(Editor, DoubleClickInQueuedPlaysAndLeavesTheQueue)
{
    // The queue holds b then c; with Queued shown, row 1 is c.mkv.
    t.state().QueuedList = {record("1", paths[1], "0", "none"), record("1", paths[2], "0", "none")};
    show(1);
    editor().setItemIndex(1);
    editor().FileBoxDoubleClicked();
    // Double-clicking a queued row plays it and takes it out of the queue, so only b.mkv is left
    // listed.
    EXPECT_EQ(t.state().PendingFile, paths[2]);
    EXPECT_EQ(t.state().QueuedList.size(), 1);
    EXPECT_EQ(files(), QStringList{"b.mkv"});
}

TEST_F(Editor, FindSelectsFromTwoLetters)
{
    show(0);
    // Opening the find panel stops the row refresh timer, so a refresh cannot reset the selection
    // while the user types.
    editor().showFindPanel();
    EXPECT_FALSE(editor().rowRefreshTimer->isActive());
    editor().selectRows({});
    // A single letter selects nothing; matching starts at two letters.
    editor().findEdit->setText("A");
    EXPECT_TRUE(editor().selectedRows().isEmpty()) << "one letter selects nothing new";
    // "A.MK" matches a.mkv regardless of case; in History order a.mkv is row 2.
    editor().findEdit->setText("A.MK");
    EXPECT_EQ(editor().selectedRows(), QList<int>{2});
    editor().closeFindButtonClicked();
    EXPECT_TRUE(editor().rowRefreshTimer->isActive());
}

// Removing from History only marks the record hidden; removing from a playlist sets its Playlist
// field to "none" and keeps the record.
TEST_F(Editor, RemoveFromHistoryHidesAndFromAPlaylistLeavesIt)
{
    show(0);
    editor().selectRows({0});   // b.mkv
    editor().removeSelectedFiles();
    EXPECT_EQ(files(), (QStringList{"c.mkv", "a.mkv"}));
    // Library index 1 is b.mkv; History hides it with the flag "1" rather than deleting the
    // record.
    EXPECT_EQ(SplitRecord(t.state().LibraryList[1])[Field::HiddenFromHistory], "1");
    show(3);
    EXPECT_EQ(files(), (QStringList{"a.mkv", "b.mkv"})) << "still in its playlist";
    editor().selectRows({1});
    editor().removeSelectedFiles();
    EXPECT_EQ(files(), QStringList{"a.mkv"});
    EXPECT_EQ(SplitRecord(t.state().LibraryList[1])[Field::Playlist], "none");
}

TEST_F(Editor, MiddleButtonMovesFilesIntoAPlaylistOrTheQueue)
{
    show(0);
    editor().selectRows({1});   // c.mkv
    editor().FileBoxClicked();
    // After a file-list click, a middle-click on an entry moves the selected files instead of the
    // selected entry.
    ASSERT_FALSE(editor().CategoryClickedLast);
    // History cannot receive files.
    editor().CatBoxMiddleClicked(0);
    EXPECT_EQ(t.dialogs.infos.last(), "Cannot move to here..");
    // Moving c.mkv into Films also selects Films, and the playlist now lists all three files in
    // library order.
    editor().CatBoxMiddleClicked(3);
    EXPECT_EQ(editor().CatBox->currentRow(), 3);
    EXPECT_EQ(files(), (QStringList{"a.mkv", "b.mkv", "c.mkv"}));
    editor().selectRows({0});
    editor().FileBoxClicked();
    // A middle-click on Queued copies the selected row into the queue rather than changing its
    // playlist.
    editor().CatBoxMiddleClicked(1);
    EXPECT_EQ(t.state().QueuedList.size(), 1);
}

TEST_F(Editor, MiddleButtonMovesEntriesButNotOntoHistoryOrQueued)
{
    // Later becomes entry row 4, after Films.
    t.app->store.entries << EntryLine("Later", "0", "0");
    editor().ShowEntries();
    show(4);
    // Entries cannot be moved onto Queued (row 1).
    editor().CatBoxMiddleClicked(1);
    EXPECT_EQ(t.dialogs.infos.last(), "Cannot Move Playlist Here..");
    // Moving Later onto row 2 places it before My First Playlist, and the selection follows it.
    editor().CatBoxMiddleClicked(2);
    EXPECT_EQ(ParseEntry(t.app->store.entries[2]).name, "Later");
    EXPECT_EQ(editor().CatBox->currentRow(), 2);
    auto names = [&] {
        QStringList listed;
        for (const QString& line : std::as_const(t.app->store.entries)) listed << ParseEntry(line).name;
        return listed;
    };
    const QStringList before = names();
    // Dragging History or Queued with the middle button is refused too, and the names read after
    // each try show the order unchanged.
    for (int special : {0, 1}) {   // History and Queued keep their places
        show(special);
        editor().CatBoxMiddleClicked(3);
        EXPECT_EQ(t.dialogs.infos.last(), "Cannot Move Playlist Here..") << special;
        EXPECT_EQ(names(), before);
    }
}

TEST_F(Editor, MiddleButtonOnAFileReordersTheLibrary)
{
    show(3);
    editor().setItemIndex(1);   // b.mkv
    // The file at the item index is moved to the clicked row, and the library itself is reordered:
    // b.mkv's record is now first.
    editor().FileBoxMiddleClicked(0);
    EXPECT_EQ(files(), (QStringList{"b.mkv", "a.mkv"}));
    EXPECT_EQ(SplitRecord(t.state().LibraryList[0])[Field::FileName], paths[1]);
}

TEST_F(Editor, ToolBarRefusals)
{
    show(0);
    // History and Queued, the first two entries, cannot be deleted.
    editor().deleteEntry();
    EXPECT_EQ(t.dialogs.infos.last(), "Cannot delete first two playlists..");
    show(3);
    // Moving Films up to the root fails because the root is already shown.
    editor().moveEntryUpOrToRoot(true);
    EXPECT_EQ(t.dialogs.infos.last(), "Already at root playlist folder..");
    for (int specialEntry : {0, 1}) {
        t.dialogs.infos.clear();
        show(specialEntry);
        // The special entries give the same refusal, and only once each.
        editor().moveEntryUpOrToRoot(false);
        EXPECT_EQ(t.dialogs.infos, QStringList{"Already at root playlist folder.."}) << specialEntry;
    }
    t.state().LibraryList.clear();
    // No expectation follows the call on an empty library; the message below is checked after a
    // record with playlist "none" is added.
    editor().recoverDeletedPlaylists();
    t.state().LibraryList << record("1", paths[0], "0", "none");
    editor().recoverDeletedPlaylists();
    EXPECT_EQ(t.dialogs.infos.last(), "No Deleted Playlists were Found Master..");
}

TEST_F(Editor, FolderPathHeaderAndItsSections)
{
    t.app->store.createFolder("Films Folder");
    editor().ShowEntries();
    // createFolder appends its entry, so the new folder is the last entry row.
    const int folder = int(t.app->store.entries.size()) - 1;
    // The click slot reads the pointer position: over the icon column a folder is only selected,
    // over its name it is opened.
    t.pointer.where = editor().pos() + QPoint(10, 50);   // over the icon column: selected, not opened
    show(folder);
    EXPECT_EQ(t.app->store.folderPath(), "");
    t.pointer.where = editor().pos() + QPoint(100, 50);
    show(folder);
    EXPECT_EQ(t.app->store.folderPath(), "Films Folder/");
    // An open folder shows the path header at height 17; at the root its maximum height is 0, so
    // it takes no space.
    EXPECT_EQ(editor().pathHeader->maximumHeight(), 17);
    EXPECT_EQ(editor().pathHeaderSections[1]->text(), "Films Folder");
    // Inside the folder the selection moves to row 0.
    EXPECT_EQ(editor().CatBox->currentRow(), 0);
    // Section 0 is the root; clicking it leaves the folder.
    editor().pathHeaderSectionClicked(0);
    EXPECT_EQ(t.app->store.folderPath(), "");
    EXPECT_EQ(editor().pathHeader->maximumHeight(), 0);
}

// The seek bar ignores presses until a file is loaded; once one is, a press sets the bar to whole
// multiples of k and seeks to ten times the bar value.
TEST_F(Editor, BarsMoveInWholeUnitsAndSeekOnlyWithAFile)
{
    editor().show();
    QSlider* bar = editor().framepos;
    // Cleared so any setPosition call seen afterwards comes from the press below.
    t.player.calls.clear();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 5), QPointF(50, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    EXPECT_TRUE(t.player.callsTo("setPosition").isEmpty()) << "nothing is loaded";
    t.player.durationMs = 3600000;
    t.state().PendingFile = paths[0];
    t.ticks(6);
    QApplication::sendEvent(bar, &press);
    // k is computed with integer division, so the expected value is pixel 50 times a whole number
    // of units.
    const int k = bar->maximum() / bar->width();
    EXPECT_EQ(bar->value(), 50 * k);
    // qint64 keeps the product in 64 bits, since the bar value times ten can exceed the int range
    // for long files.
    EXPECT_EQ(t.player.calls.last(), QString("setPosition(%1)").arg(qint64(50) * k * 10));
}

TEST_F(Editor, ClosesWhileThePlayerIsMaximisedAndComesBack)
{
    editor().show();
    form().showMaximized();
    // A tick is needed for the player to notice the maximised window and close the editor.
    t.ticks(1);
    EXPECT_FALSE(editor().isVisible());
    form().showNormal();
    t.ticks(1);
    EXPECT_TRUE(editor().isVisible());
    // A close by the user is not undone: only an editor the tick itself closed is shown again
    // after the player returns to normal size.
    editor().close();
    form().showMaximized();
    form().showNormal();
    t.ticks(2);
    EXPECT_FALSE(editor().isVisible()) << "only the tick's own closing is undone";
}

TEST_F(Editor, OpenContainingFolderShowsTheFileSelectedOrSaysWhyNot)
{
    show(3);
    editor().setItemIndex(1);
    editor().openContainingFolder();
    // The shell is asked to show b.mkv, the file at item index 1, selected in its folder.
    EXPECT_EQ(t.shell.shownInFolder, QStringList{paths[1]});
    EXPECT_TRUE(t.dialogs.infos.isEmpty());
    // With the shell set to report no association, the editor shows that reason as an info
    // message.
    t.shell.result = ShellResult::NoAssociation;   // no program to show folders
    editor().openContainingFolder();
    EXPECT_EQ(t.dialogs.infos, QStringList{"There is no application associated with the given filename extension."});
    // A real DesktopShell reports PathNotFound for a file that does not exist, without needing an
    // association.
    EXPECT_EQ(DesktopShell().showInFolder(t.folder.filePath("gone/film.mkv")), ShellResult::PathNotFound);
}

// Each key case checks three things: the item index follows the keys, the chapter list and the
// remembered position change with it, and the chapter commands act on the file the keys reached.
TEST_F(Editor, KeysInTheFileListActAsAClick)
{
    editor().show();
    const QString sep(ChapterPosition), end(ChapterEnd);
    // Gives both files one chapter, with labels Mark0 and Mark1, so the chapter list shows which
    // file the editor has loaded.
    auto markBoth = [&] {   // "Mark0" on a.mkv, "Mark1" on b.mkv
        for (int r : {0, 1})
            RewriteRecord(t.state().LibraryList, r, [&](QStringList& f) {
                f[Field::Chapters] = QString("00001%1Mark%1").arg(r) + sep + "1000" + end;
            });
    };
    struct Case {
        const char* what;
        int from;
        QList<Qt::Key> keys;
        QString typed;
        int to;
    };
    // Films has only two rows, so End and PageDown stop at row 1, PageUp and Home at row 0, and
    // two Ups after one Down stay at row 0.
    const Case cases[] = {
        {"Down", 0, {Qt::Key_Down}, {}, 1},        {"End", 0, {Qt::Key_End}, {}, 1},
        {"Home", 1, {Qt::Key_Home}, {}, 0},        {"PageDown", 0, {Qt::Key_PageDown}, {}, 1},
        {"PageUp", 1, {Qt::Key_PageUp}, {}, 0},    {"type-ahead by the name shown", 0, {}, "b", 1},
        {"Up past the top", 0, {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}, {}, 0},
    };
    for (const Case& c : cases) {
        // The marks are written again in each case because the cut below removes one of them.
        markBoth();
        show(3);
        editor().setItemIndex(c.from);
        editor().FileBoxClicked();
        for (Qt::Key key : c.keys) QTest::keyClick(editor().FileBox, key);
        if (!c.typed.isEmpty()) QTest::keyClicks(editor().FileBox, c.typed);
        ASSERT_EQ(editor().itemIndex(), c.to) << c.what;
        ASSERT_EQ(editor().ChapBox->count(), 1) << c.what;
        EXPECT_EQ(ChapterLabel(editor().ChapBox->item(0)->text()), "Mark" + QString::number(c.to)) << c.what;
        EXPECT_EQ(ParseEntry(readTextLines(t.state().DataFolder + "cat").value(3)).selected, QString::number(c.to))
            << c.what << ": the position is remembered";
        editor().ChapBox->item(0)->setSelected(true);
        // Cutting the chapter must clear only the chapters of the file at the item index.
        QTest::mouseClick(editor().cutChapterButton, Qt::LeftButton);
        EXPECT_EQ(field(c.to, Field::Chapters), "") << c.what;
        EXPECT_NE(field(1 - c.to, Field::Chapters), "") << c.what << ": the other file keeps its marks";
    }
    // Rename goes to the file the keys reached too.
    markBoth();
    show(3);
    QTest::keyClick(editor().FileBox, Qt::Key_End);
    editor().ChapBox->setCurrentRow(0);
    // The scripted dialog answers the rename prompt with "Opening".
    t.dialogs.askAnswer = "Opening";
    QTest::mouseClick(editor().renameChapterButton, Qt::LeftButton);
    // Only b.mkv's chapter is renamed; its label is replaced and the rest of the entry is kept.
    EXPECT_EQ(ChapterEntries(field(1, Field::Chapters)).value(0), "000011Opening" + sep + "1000");
    EXPECT_EQ(ChapterEntries(field(0, Field::Chapters)).value(0), "000010Mark0" + sep + "1000");
    // A click on the row that is already the item index still acts as a click.
    editor().setItemIndex(0);   // set by the editor itself: the chapters stay those of b.mkv
    ASSERT_EQ(ChapterLabel(editor().ChapBox->item(0)->text()), "Opening");
    const QRect first = editor().FileBox->visualRect(editor().FileBox->model()->index(0, 0));
    // A mouse click on the row that is already current still loads that file's chapters.
    QTest::mouseClick(editor().FileBox->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(ChapterLabel(editor().ChapBox->item(0)->text()), "Mark0");
}

TEST_F(Editor, KeysInTheEntryListListTheHighlightedEntryAndOnlyEnterOpensAFolder)
{
    ASSERT_EQ(t.app->store.createFolder("Box"), StoreRefusal::None);   // row 4
    editor().ShowEntries();
    editor().show();
    // The window must be active, or key clicks sent to the lists may not reach them.
    editor().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor()));
    show(0);
    QListWidget* list = editor().CatBox;
    // Moving onto Queued lists the empty queue, so files() is empty.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_TRUE(files().isEmpty()) << "Queued is listed";
    // Type-ahead goes by entry name prefix: "fi" reaches Films at row 3.
    QTest::keyClicks(list, "fi");   // type-ahead by the entry's name
    ASSERT_EQ(list->currentRow(), 3);
    EXPECT_EQ(files(), (QStringList{"a.mkv", "b.mkv"}));
    // Del in the file list acts on the entry the keys highlighted.
    editor().FileBox->setFocus();
    QTest::keyClick(editor().FileBox, Qt::Key_Home);
    // Delete acts on Films, the entry the keys highlighted: a.mkv leaves the playlist but is not
    // hidden from History.
    QTest::keyClick(editor().FileBox, Qt::Key_Delete);
    EXPECT_EQ(field(0, Field::Playlist), "none") << "a.mkv left Films";
    EXPECT_EQ(field(0, Field::HiddenFromHistory), "") << "and stays in History";
    EXPECT_EQ(files(), QStringList{"b.mkv"});

    QTest::keyClick(list, Qt::Key_Down);
    // Row 4 is the folder Box, which a key only selects without opening it.
    EXPECT_EQ(list->currentRow(), 4);
    EXPECT_EQ(t.app->store.folderPath(), "") << "a folder reached by a key is only selected";
    EXPECT_TRUE(editor().rows().isEmpty()) << "and lists nothing for the file list's commands";
    t.pointer.where = editor().pos() + QPoint(100, 50);   // over the names, not the icons
    // The pointer is over the names, yet a click refresh still does not open the keyed folder.
    editor().CatBoxClicked();                              // a refresh from elsewhere
    EXPECT_EQ(t.app->store.folderPath(), "");
    // Return opens the folder and the selection moves to its row 0.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(t.app->store.folderPath(), "Box/");
    EXPECT_EQ(list->currentRow(), 0);
}

TEST_F(Editor, AnOpenNameEditBelongsToTheEntryItWasOpenedOn)
{
    editor().show();
    auto reset = [&] {
        // The reset returns to the root, rebuilds the entries with Alpha at row 4 and Beta at row
        // 5, and puts c.mkv in Beta.
        t.app->store.goToPrefix(0);
        t.app->store.entries = FirstRunEntries();
        t.app->store.entries << EntryLine("Films", "0", "0") << EntryLine("Alpha", "0", "0") << EntryLine("Beta", "0", "0");
        t.app->store.save();
        RewriteRecord(t.state().LibraryList, 2, [](QStringList& f) { f[Field::Playlist] = "Beta"; });
        editor().ShowEntries();
        show(4);
    };
    // The names of the four entries every case expects to keep at the head of the list.
    const QStringList root = {"History", "Queued", "My First Playlist", "Films"};
    struct Case {
        const char* what;
        QString typed;   // empty: the name is left as it is
        std::function<void()> command;
        QStringList names;
        QString betasFiles;
    };
    // In every case the open edit on Alpha is committed or dropped with Alpha, and the typed name
    // never reaches Beta, so c.mkv stays in Beta.
    const Case cases[] = {
        {"Delete Item", {}, [&] { QTest::mouseClick(editor().categoryToolBar->findChild<QToolButton*>("deleteEntryButton"), Qt::LeftButton); },
         root + QStringList{"Beta"}, "Beta"},
        {"New Playlist after typing", "Gamma",
         [&] { QTest::mouseClick(editor().categoryToolBar->findChild<QToolButton*>("newPlaylistButton"), Qt::LeftButton); },
         root + QStringList{"Gamma", "Beta", "Rename Me!"}, "Beta"},
        {"a move by the middle button", "Gamma", [&] { editor().CatBoxMiddleClicked(5); },
         root + QStringList{"Beta", "Gamma"}, "Beta"},
        {"a refresh from elsewhere", "Gamma", [&] { show(5); }, root + QStringList{"Gamma", "Beta"}, "Beta"},
    };
    for (const Case& c : cases) {
        reset();
        // A real double-click on row 4 opens the name edit on Alpha.
        doubleClickEntry(4);
        ASSERT_FALSE(editor().nameEdit->isHidden()) << c.what;
        ASSERT_EQ(editor().nameEdit->text(), "Alpha") << c.what;
        if (!c.typed.isEmpty()) {
            editor().nameEdit->selectAll();
            QTest::keyClicks(editor().nameEdit, c.typed);
        }
        // Down in the open name edit leaves the entry list's current row at 4.
        QTest::keyClick(editor().nameEdit, Qt::Key_Down);   // a key the edit leaves alone moves nothing under it
        EXPECT_EQ(editor().CatBox->currentRow(), 4) << c.what;
        c.command();
        EXPECT_TRUE(editor().nameEdit->isHidden()) << c.what;
        EXPECT_EQ(entryNames(), c.names) << c.what;
        EXPECT_EQ(field(2, Field::Playlist), c.betasFiles) << c.what;
    }
    // Renaming inside a folder, then going to the root by the path header: the folder's entry is renamed.
    reset();
    // Box becomes row 6 after Alpha and Beta.
    ASSERT_EQ(t.app->store.createFolder("Box"), StoreRefusal::None);
    editor().ShowEntries();
    t.pointer.where = editor().pos() + QPoint(100, 50);
    show(6);
    ASSERT_EQ(t.app->store.folderPath(), "Box/");
    // Row 2 is the first entry inside Box, after its own History and Queued.
    doubleClickEntry(2);
    editor().nameEdit->selectAll();
    QTest::keyClicks(editor().nameEdit, "Inner");
    // Leaving for the root through the path header commits the rename to Box's own cat file; the
    // root entries are unchanged.
    QTest::mouseClick(editor().pathHeaderSections[0], Qt::LeftButton);
    EXPECT_EQ(entryNames(), (root + QStringList{"Alpha", "Beta", "Box"}));
    EXPECT_EQ(entryNames("Box/"), (QStringList{"History", "Queued", "Inner"}));
}

// Each command must use the library record as it is now, not the copy held by the row since the
// listing, so the newer elapsed value survives.
TEST_F(Editor, RemoveAndMovesReachARecordRewrittenSinceTheListing)
{
    // Later becomes entry row 4, used as the target playlist below.
    t.app->store.entries << EntryLine("Later", "0", "0");   // row 4
    editor().ShowEntries();
    const QStringList library = t.state().LibraryList;
    struct Case {
        const char* what;
        std::function<void()> command;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"Remove from", [&] { editor().removeSelectedFiles(); },
         [&] { EXPECT_EQ(field(0, Field::Playlist), "none"); }},
        {"middle button onto Queued", [&] { editor().CatBoxMiddleClicked(1); },
         [&] { EXPECT_EQ(t.state().QueuedList, QStringList{t.state().LibraryList[0]}) << "the record as it is now"; }},
        {"middle button onto a playlist", [&] { editor().CatBoxMiddleClicked(4); },
         [&] { EXPECT_EQ(field(0, Field::Playlist), "Later"); }},
        {"middle button on a row", [&] { editor().FileBoxMiddleClicked(1); },
         [&] { EXPECT_EQ(field(1, Field::FileName), paths[0]) << "moved below b.mkv"; }},
    };
    for (const Case& c : cases) {
        // Library and queue are restored for each case so the cases stay independent.
        t.state().LibraryList = library;
        t.state().QueuedList.clear();
        show(3);
        editor().setItemIndex(0);
        editor().FileBoxClicked();
        // The tick rewrites the playing file's record each second: the row's copy is older now.
        RewriteRecord(t.state().LibraryList, 0, [](QStringList& f) { f[Field::Elapsed] = "99900"; });
        c.command();
        SCOPED_TRACE(c.what);
        c.check();
        // The record is found by path because a move may have changed its index; its elapsed value
        // must still be the rewritten one.
        EXPECT_EQ(SplitRecord(t.state().LibraryList.filter(paths[0]).value(0))[Field::Elapsed], "99900");
    }
}

// A dropped folder becomes a new playlist of its files, while the folder itself never becomes a
// library record.
TEST_F(Editor, AFolderDroppedOnThePictureOrTheFileListIsImportedNotRecorded)
{
    // Creates a folder under the test folder holding the given empty files and returns its path.
    auto folderWith = [&](const QString& name, const QStringList& files) {
        QDir().mkpath(t.folder.filePath(name));
        for (const QString& file : files) t.makeFile(name + "/" + file);
        return t.folder.filePath(name);
    };
    const QString trip = folderWith("Trip", {"x.mkv", "y.mkv"});
    // The scripted dialog answers the new playlist name question.
    t.dialogs.askAnswer = "Trip";
    drop(form().playerView, {trip});
    // Import finishes asynchronously, so the test polls, with a time limit, until both files are
    // in Trip.
    ASSERT_TRUE(waitUntil([&] { return PlaylistOf(t.state().LibraryList, "Trip").size() == 2; }, 10000));
    EXPECT_EQ(t.dialogs.questions.size(), 1) << "asked as a drop on the entries asks";
    EXPECT_EQ(t.dialogs.asked.value(0), "New Playlist..");
    EXPECT_TRUE(t.state().PendingFile.isEmpty()) << "a folder is not played";
    EXPECT_EQ(FindRecordByName(t.state().LibraryList, trip), -1);

    const QString more = folderWith("More", {"z.mkv"});
    const QString loose = t.makeFile("loose.mkv");
    t.dialogs.askAnswer = "More";
    show(3);
    // Dropping a folder and a loose file together: the folder becomes its own playlist, and the
    // loose file joins Films, the playlist shown.
    drop(editor().FileBox->viewport(), {more, loose});
    // The wait also requires importRunning() to be false, so the checks below see a finished
    // import.
    ASSERT_TRUE(waitUntil([&] { return PlaylistOf(t.state().LibraryList, "More").size() == 1 && !editor().importRunning(); }, 10000));
    EXPECT_EQ(RecordField(PlaylistOf(t.state().LibraryList, "Films").last(), Field::FileName).toString(), loose)
        << "a file joins the playlist shown";
    EXPECT_EQ(FindRecordByName(t.state().LibraryList, more), -1);

    const qsizetype records = t.state().LibraryList.size();
    t.dialogs.infos.clear();
    show(0);
    // History cannot take dropped files: the question is still asked, hence two questions, but no
    // record is added.
    drop(editor().FileBox->viewport(), {folderWith("Late", {"w.mkv"})});
    ASSERT_TRUE(waitUntil([&] { return !t.dialogs.infos.isEmpty(); }, 5000));
    EXPECT_EQ(t.dialogs.infos.last(), "Sorry Master Cannot drop files to this category..");
    EXPECT_EQ(t.dialogs.questions.size(), 2);
    EXPECT_EQ(t.state().LibraryList.size(), records);
}

TEST(EditorPane, LeftPaneWidthComesBackAtTheFirstShowAndStaysWhenNeverShown)
{
    QTemporaryDir data;
    {
        TestPlayer first({}, data.path());
        first.app->mainWindow->close();
    }
    QStringList lines = readTextLines(data.filePath("config"));
    ASSERT_EQ(lines.value(44), "182") << "the default";
    lines[44] = "260";
    writeTextLines(data.filePath("config"), lines);
    {
        TestPlayer neverShown({}, data.path());
        // The editor is never shown here, and on close the stored 260 must survive instead of
        // being replaced.
        neverShown.app->mainWindow->close();
    }
    ASSERT_EQ(readTextLines(data.filePath("config")).value(44), "260");
    {
        TestPlayer shown({}, data.path());
        PlaylistEditor& editor = *shown.app->playlistEditor;
        editor.show();
        // The stored width is applied the first time the editor is shown.
        EXPECT_EQ(editor.paneSplitter->sizes().value(0), 260);
        // The sizes are split so they add up to the same total, as a splitter drag does.
        const int total = editor.paneSplitter->sizes().value(0) + editor.paneSplitter->sizes().value(1);
        editor.paneSplitter->setSizes({300, total - 300});   // the user drags the splitter
        shown.app->mainWindow->close();
    }
    EXPECT_EQ(readTextLines(data.filePath("config")).value(44), "300");
}

TEST_F(Editor, PopupMenuNamesTheShownEntryAndNeedsASelection)
{
    show(3);
    editor().selectRows({});
    // With no selection, the menu slot disables the remove action.
    editor().fileListMenuAboutToShow();
    EXPECT_FALSE(editor().removeSelectedAction->isEnabled());
    editor().selectRows({0});
    editor().fileListMenuAboutToShow();
    EXPECT_TRUE(editor().playSelectedAction->isEnabled());
    // The remove action's text names the entry shown, quoted.
    EXPECT_EQ(editor().removeSelectedAction->text(), "Remove Selected from \"Films\"");
}

TEST_F(Editor, DelAndCtrlOWorkWhateverTheMenuLastShowed)
{
    editor().show();
    editor().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor()));
    show(3);
    editor().selectRows({});
    // The menu is opened with nothing selected and then hidden, which would leave the actions
    // disabled if the shortcuts depended on that state.
    emit editor().fileListMenu->aboutToShow();   // opened with nothing selected
    emit editor().fileListMenu->aboutToHide();
    editor().FileBox->setFocus();
    editor().setItemIndex(1);
    // Ctrl+O uses the item index, b.mkv, even though no row is selected.
    QTest::keyClick(editor().FileBox, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(t.shell.shownInFolder, QStringList{paths[1]});
    QTest::keyClick(editor().FileBox, Qt::Key_Delete);
    EXPECT_EQ(field(1, Field::Playlist), "none");
}

TEST(FileRows, WhatARowShows)
{
    // Index 0 is empty so month numbers 1 to 12 index the array directly.
    const std::array<QString, 13> months{"", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    FileRowContext context;
    context.monthNames = &months;
    context.currentFile = "/films/now.avi";
    // Every path except gone.avi is reported as existing.
    context.fileExists = [](const QString& f) { return f != "/films/gone.avi"; };
    QStringList f(Field::Count);
    f[Field::LastPlayed] = "20260303091502";
    f[Field::FileName] = "/films/Trip.AVI.avi";
    f[Field::Elapsed] = "75400";
    f[Field::Duration] = "00:42:10";
    f[Field::Chapters] = "x";
    f[Field::Subtitle] = "1";
    f[Field::Link] = LinkMark + QString("/films/next.avi");
    f[Field::ViewCount] = "3";
    // A Link field holding another file's path gives the down arrow tag; the Chapters and Subtitle
    // fields add [ch] and [sub].
    FileRowTexts row = RowTexts(JoinRecord(f), context);
    EXPECT_EQ(row.tags, QString::fromUtf8("\u2193 [ch] [sub] "));
    // "Trip.AVI.avi" loses both extensions, whatever their case, leaving "Trip".
    EXPECT_EQ(row.name, "Trip") << "every copy of the extension goes";
    // The type is followed by the view count in brackets.
    EXPECT_EQ(row.typeAndCount, "avi (3)");
    EXPECT_EQ(row.elapsed, "00:12:34");
    EXPECT_EQ(row.date, "3rd Mar 26");
    EXPECT_EQ(row.time, "09:15:02");
    // Not playing, since currentFile is another path.
    EXPECT_FALSE(row.playing);

    f[Field::FileName] = "/films/gone.avi";
    // With this stamp the row shows "No Data..." for the date and an empty time.
    f[Field::LastPlayed] = "12340303090000";
    f[Field::Duration] = "no duration";
    // A link to END gives the right arrow instead of the down arrow.
    f[Field::Link] = LinkMark + QString("END");
    f[Field::Pseudonym] = "Holiday";
    context.showFileTypes = false;
    // Missing files get the [Missing] prefix, the pseudonym replaces the file name, and with file
    // types off only the count remains.
    row = RowTexts(JoinRecord(f), context);
    EXPECT_EQ(row.tags, QString::fromUtf8("\u2192 [ch] [sub] "));
    EXPECT_EQ(row.name, "[Missing] Holiday");
    EXPECT_EQ(row.typeAndCount, " (3)");
    // A duration that is not a time is shown as "Unknown".
    EXPECT_EQ(row.duration, "Unknown");
    EXPECT_EQ(row.date, "No Data...");
    EXPECT_EQ(row.time, "");
}

} // namespace
