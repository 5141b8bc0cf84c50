// The playlist editor driven as a user would: listing, rows, the queue,
// navigation, find, reordering and the mirrored bars.
#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "library/LibraryRecord.h"
#include "library/PlaylistStore.h"
#include "library/editor/FileList.h"
#include "library/editor/FileRow.h"
#include "library/editor/PlaylistEditor.h"
#include "platform/ShadowLabel.h"
#include "platform/TextFile.h"
#include "support/Records.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QSlider>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QString record(const QString& stamp, const QString& file, const QString& elapsed, const QString& playlist,
               const QString& views = "1")
{
    return TestRecord(stamp, file, elapsed, "00:42:10", playlist, {}, views);
}

class Editor : public testing::Test {
protected:
    TestPlayer t;
    PlaylistEditor& editor() { return *t.app->playlistEditor; }
    MainWindow& form() { return *t.app->mainWindow; }
    QString notice() { return t.app->noticeWindow->FlashLabel->text(); }
    QStringList files()
    {
        QStringList names;
        for (const QString& line : editor().rows()) names << NameOfPath(SplitRecord(line)[Field::FileName]);
        return names;
    }
    void SetUp() override
    {
        t.ticks(1);
        for (const char* name : {"a.mkv", "b.mkv", "c.mkv"}) paths << t.makeFile(name);
        t.state().LibraryList = {record("20260101100000", paths[0], "75400", "Films"),
                                 record("20260103100000", paths[1], "0", "Films"),
                                 record("20260102100000", paths[2], "0", "none")};
        t.app->store.entries << EntryLine("Films", "0", "0");
        editor().ShowEntries();
    }
    void show(int entry)
    {
        editor().CatBox->setCurrentRow(entry);
        editor().CatBoxClicked();
    }
    QStringList paths;
};

TEST_F(Editor, HistoryIsNewestFirstAndPlaylistsFollowTheLibrary)
{
    show(0);
    EXPECT_EQ(files(), (QStringList{"b.mkv", "c.mkv", "a.mkv"}));
    show(3);
    EXPECT_EQ(files(), (QStringList{"a.mkv", "b.mkv"}));
    EXPECT_EQ(readTextLines(t.state().DataFolder + "cat").size(), 4) << "the listing saved the folder";
}

TEST_F(Editor, PlaySelectedQueuesThemAndTheTickStartsTheFirst)
{
    show(3);
    editor().selectRows({0, 1});
    editor().queueSelectedFiles(true);
    EXPECT_EQ(editor().CatBox->currentRow(), 1);
    EXPECT_EQ(files(), (QStringList{"a.mkv", "b.mkv"}));
    t.ticks(1);
    EXPECT_EQ(t.state().PendingFile, paths[0]);
    EXPECT_EQ(files(), QStringList{"b.mkv"}) << "the Queued view follows the queue";
    t.ticks(6);
    EXPECT_TRUE(t.state().FileLoaded);
    EXPECT_EQ(t.state().CurrentFile, paths[0]);
}

TEST_F(Editor, LinkThenRepeatThenTheQueueAfterTheEnd)
{
    t.state().QueuedList = {record("1", paths[1], "0", "none"), record("1", paths[2], "0", "none")};
    t.state().PendingFile = paths[0];
    t.ticks(1);   // the request is there: the queue waits
    EXPECT_EQ(t.state().QueuedList.size(), 2);
    t.ticks(5);
    ASSERT_TRUE(t.state().FileLoaded);
    form().repeatAction->setChecked(true);
    t.player.raiseStop();
    t.ticks(6);
    EXPECT_EQ(t.state().CurrentFile, paths[0]) << "Repeat holds the queue back";
    EXPECT_EQ(t.state().QueuedList.size(), 2);
    form().repeatAction->setChecked(false);
    t.player.raiseStop();
    t.ticks(7);
    EXPECT_EQ(t.state().CurrentFile, paths[1]);
    form().stopButtonClicked();   // Stop with a queue: the next queued file starts
    t.ticks(7);
    EXPECT_EQ(t.state().CurrentFile, paths[2]);
}

TEST_F(Editor, PreviousAndNextWalkTheListWithoutWrapping)
{
    show(3);
    editor().setItemIndex(-1);
    form().nextButtonClicked();
    EXPECT_EQ(t.state().PendingFile, paths[0]) << "with nothing selected Next takes the first";
    form().nextButtonClicked();
    EXPECT_EQ(t.state().PendingFile, paths[1]);
    t.state().PendingFile.clear();
    form().nextButtonClicked();
    EXPECT_EQ(notice(), "End of Playlist..");
    EXPECT_TRUE(t.state().PendingFile.isEmpty());
    form().previousButtonClicked();
    EXPECT_EQ(t.state().PendingFile, paths[0]);
    form().previousButtonClicked();
    EXPECT_EQ(notice(), "Start of Playlist..");
    EXPECT_TRUE(editor().rowRefreshTimer->isActive());
}

TEST_F(Editor, NextWalksOnInHistoryToo)
{
    show(0);
    editor().setItemIndex(0);
    editor().FileBoxClicked();
    form().nextButtonClicked();
    form().nextButtonClicked();
    EXPECT_EQ(editor().itemIndex(), 2);
    EXPECT_EQ(t.state().PendingFile, paths[0]) << "History: b, c, a";
}

TEST_F(Editor, DoubleClickOpensTheNameEditorUntilItIsCommitted)
{
    editor().show();
    editor().CatBoxDoubleClicked(3);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(30, 50), QPointF(30, 50), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(editor().CatBox->viewport(), &release);   // the release that ends the double-click
    ASSERT_TRUE(editor().nameEdit->isVisible());
    editor().nameEdit->setText("Movies");
    editor().commitNameEdit();
    EXPECT_FALSE(editor().nameEdit->isVisible());
    EXPECT_EQ(ParseEntry(t.app->store.entries[3]).name, "Movies");
    EXPECT_EQ(SplitRecord(t.state().LibraryList[0])[Field::Playlist], "Movies");
    EXPECT_TRUE(t.dialogs.infos.isEmpty());
}

TEST_F(Editor, DoubleClickOnTheElapsedColumnResumes)
{
    show(3);
    editor().setItemIndex(0);
    const int right = editor().x() + editor().width() -
                      (editor().FileBox->width() - editor().FileBox->viewport()->width());
    t.pointer.where = QPoint(right - 200, 0);
    editor().FileBoxDoubleClicked();
    EXPECT_EQ(t.state().PendingFile, paths[0]);
    EXPECT_EQ(t.state().ResumePosition, 75400) << "12 min 34 s";
    t.state().ResumePosition = 0;
    t.pointer.where = QPoint(right - 400, 0);
    editor().FileBoxDoubleClicked();
    EXPECT_EQ(t.state().ResumePosition, 0) << "the name column hands over no position";
}

TEST_F(Editor, DoubleClickInQueuedPlaysAndLeavesTheQueue)
{
    t.state().QueuedList = {record("1", paths[1], "0", "none"), record("1", paths[2], "0", "none")};
    show(1);
    editor().setItemIndex(1);
    editor().FileBoxDoubleClicked();
    EXPECT_EQ(t.state().PendingFile, paths[2]);
    EXPECT_EQ(t.state().QueuedList.size(), 1);
    EXPECT_EQ(files(), QStringList{"b.mkv"});
}

TEST_F(Editor, FindSelectsFromTwoLetters)
{
    show(0);
    editor().showFindPanel();
    EXPECT_FALSE(editor().rowRefreshTimer->isActive());
    editor().selectRows({});
    editor().findEdit->setText("A");
    EXPECT_TRUE(editor().selectedRows().isEmpty()) << "one letter selects nothing new";
    editor().findEdit->setText("A.MK");
    EXPECT_EQ(editor().selectedRows(), QList<int>{2});
    editor().closeFindButtonClicked();
    EXPECT_TRUE(editor().rowRefreshTimer->isActive());
}

TEST_F(Editor, RemoveFromHistoryHidesAndFromAPlaylistLeavesIt)
{
    show(0);
    editor().selectRows({0});   // b.mkv
    editor().removeSelectedFiles();
    EXPECT_EQ(files(), (QStringList{"c.mkv", "a.mkv"}));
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
    ASSERT_FALSE(editor().CategoryClickedLast);
    editor().CatBoxMiddleClicked(0);
    EXPECT_EQ(t.dialogs.infos.last(), "Cannot move to here..");
    editor().CatBoxMiddleClicked(3);
    EXPECT_EQ(editor().CatBox->currentRow(), 3);
    EXPECT_EQ(files(), (QStringList{"a.mkv", "b.mkv", "c.mkv"}));
    editor().selectRows({0});
    editor().FileBoxClicked();
    editor().CatBoxMiddleClicked(1);
    EXPECT_EQ(t.state().QueuedList.size(), 1);
}

TEST_F(Editor, MiddleButtonMovesEntriesButNotOntoHistoryOrQueued)
{
    t.app->store.entries << EntryLine("Later", "0", "0");
    editor().ShowEntries();
    show(4);
    editor().CatBoxMiddleClicked(1);
    EXPECT_EQ(t.dialogs.infos.last(), "Cannot Move Playlist Here..");
    editor().CatBoxMiddleClicked(2);
    EXPECT_EQ(ParseEntry(t.app->store.entries[2]).name, "Later");
    EXPECT_EQ(editor().CatBox->currentRow(), 2);
    auto names = [&] {
        QStringList listed;
        for (const QString& line : std::as_const(t.app->store.entries)) listed << ParseEntry(line).name;
        return listed;
    };
    const QStringList before = names();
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
    editor().FileBoxMiddleClicked(0);
    EXPECT_EQ(files(), (QStringList{"b.mkv", "a.mkv"}));
    EXPECT_EQ(SplitRecord(t.state().LibraryList[0])[Field::FileName], paths[1]);
}

TEST_F(Editor, ToolBarRefusals)
{
    show(0);
    editor().deleteEntry();
    EXPECT_EQ(t.dialogs.infos.last(), "Cannot delete first two playlists..");
    show(3);
    editor().moveEntryUpOrToRoot(true);
    EXPECT_EQ(t.dialogs.infos.last(), "Already at root playlist folder..");
    for (int specialEntry : {0, 1}) {
        t.dialogs.infos.clear();
        show(specialEntry);
        editor().moveEntryUpOrToRoot(false);
        EXPECT_EQ(t.dialogs.infos, QStringList{"Already at root playlist folder.."}) << specialEntry;
    }
    t.state().LibraryList.clear();
    editor().recoverDeletedPlaylists();
    t.state().LibraryList << record("1", paths[0], "0", "none");
    editor().recoverDeletedPlaylists();
    EXPECT_EQ(t.dialogs.infos.last(), "No Deleted Playlists were Found Master..");
}

TEST_F(Editor, FolderPathHeaderAndItsSections)
{
    t.app->store.createFolder("Films Folder");
    editor().ShowEntries();
    const int folder = int(t.app->store.entries.size()) - 1;
    t.pointer.where = editor().pos() + QPoint(10, 50);   // over the icon column: selected, not opened
    show(folder);
    EXPECT_EQ(t.app->store.folderPath(), "");
    t.pointer.where = editor().pos() + QPoint(100, 50);
    show(folder);
    EXPECT_EQ(t.app->store.folderPath(), "Films Folder/");
    EXPECT_EQ(editor().pathHeader->maximumHeight(), 17);
    EXPECT_EQ(editor().pathHeaderSections[1]->text(), "Films Folder");
    EXPECT_EQ(editor().CatBox->currentRow(), 0);
    editor().pathHeaderSectionClicked(0);
    EXPECT_EQ(t.app->store.folderPath(), "");
    EXPECT_EQ(editor().pathHeader->maximumHeight(), 0);
}

TEST_F(Editor, BarsMoveInWholeUnitsAndSeekOnlyWithAFile)
{
    editor().show();
    QSlider* bar = editor().framepos;
    t.player.calls.clear();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 5), QPointF(50, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    EXPECT_TRUE(t.player.callsTo("Position_Set_Time").isEmpty()) << "nothing is loaded";
    t.player.duration = 3600000;
    t.state().PendingFile = paths[0];
    t.ticks(6);
    QApplication::sendEvent(bar, &press);
    const int k = bar->maximum() / bar->width();
    EXPECT_EQ(bar->value(), 50 * k);
    EXPECT_EQ(t.player.calls.last(), QString("Position_Set_Time(%1)").arg(qint64(50) * k * 10));
}

TEST_F(Editor, ClosesWhileThePlayerIsMaximisedAndComesBack)
{
    editor().show();
    form().showMaximized();
    t.ticks(1);
    EXPECT_FALSE(editor().isVisible());
    form().showNormal();
    t.ticks(1);
    EXPECT_TRUE(editor().isVisible());
    editor().close();
    form().showMaximized();
    form().showNormal();
    t.ticks(2);
    EXPECT_FALSE(editor().isVisible()) << "only the tick's own closing is undone";
}

TEST_F(Editor, OpenContainingFolderShowsTheFileSelected)
{
    show(3);
    editor().setItemIndex(1);
    editor().openContainingFolder();
    EXPECT_EQ(t.shell.shownInFolder, QStringList{paths[1]});
}

TEST_F(Editor, PopupMenuNamesTheShownEntryAndNeedsASelection)
{
    show(3);
    editor().selectRows({});
    editor().fileListMenuAboutToShow();
    EXPECT_FALSE(editor().removeSelectedAction->isEnabled());
    editor().selectRows({0});
    editor().fileListMenuAboutToShow();
    EXPECT_TRUE(editor().playSelectedAction->isEnabled());
    EXPECT_EQ(editor().removeSelectedAction->text(), "Remove Selected from \"Films\"");
}

TEST(FileRows, WhatARowShows)
{
    const std::array<QString, 13> months{"", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    FileRowContext context;
    context.monthNames = &months;
    context.currentFile = "/films/now.avi";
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
    FileRowTexts row = RowTexts(JoinRecord(f), context);
    EXPECT_EQ(row.tags, QString::fromUtf8("\u2193 [ch] [sub] "));
    EXPECT_EQ(row.name, "Trip") << "every copy of the extension goes";
    EXPECT_EQ(row.typeAndCount, "avi (3)");
    EXPECT_EQ(row.elapsed, "00:12:34");
    EXPECT_EQ(row.date, "3rd Mar 26");
    EXPECT_EQ(row.time, "09:15:02");
    EXPECT_FALSE(row.playing);

    f[Field::FileName] = "/films/gone.avi";
    f[Field::LastPlayed] = "12340303090000";
    f[Field::Duration] = "no duration";
    f[Field::Link] = LinkMark + QString("END");
    f[Field::Pseudonym] = "Holiday";
    context.showFileTypes = false;
    row = RowTexts(JoinRecord(f), context);
    EXPECT_EQ(row.tags, QString::fromUtf8("\u2192 [ch] [sub] "));
    EXPECT_EQ(row.name, "[Missing] Holiday");
    EXPECT_EQ(row.typeAndCount, " (3)");
    EXPECT_EQ(row.duration, "Unknown");
    EXPECT_EQ(row.date, "No Data...");
    EXPECT_EQ(row.time, "");
}

} // namespace
