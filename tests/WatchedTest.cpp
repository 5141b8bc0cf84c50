// Watched marks: when a file counts as watched, the tick and bar of its row, marking files
// watched or unwatched from the editor, and the lists leaving watched files out.
#include "app/MainWindow.h"
#include "app/PlaylistEditor.h"
#include "app/flash/NoticeWindow.h"
#include "library/FileRow.h"
#include "library/LibraryRecord.h"
#include "library/PlaylistStore.h"
#include "library/SelectedFiles.h"
#include "library/Watched.h"
#include "platform/ShadowLabel.h"
#include "platform/TextFile.h"
#include "platform/Utilities.h"
#include "player/Settings.h"
#include "support/Records.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QListView>
#include <QListWidget>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Elapsed is in hundredths of a second, so a length of 00:16:40 is 100000. A file counts as
// watched from 95 % of that (95000) or with mark 1; any other mark does not count.
TEST(WatchedShare, WithinTheLastFivePercentOrAtTheEnd)
{
    const struct { const char* elapsed; const char* duration; const char* mark; bool watched; int partly; const char* what; } cases[] = {
        {"0", "00:16:40", "", false, -1, "never started"},
        {"", "00:16:40", "", false, -1, "no position at all"},
        {"1000", "00:16:40", "", false, 1, "10 s of 1000"},
        {"50000", "00:16:40", "", false, 50, "half"},
        {"94900", "00:16:40", "", false, 94, "94.9 %"},
        {"94999", "00:16:40", "", false, 94, "a hundredth short of 95 %"},
        {"95000", "00:16:40", "", true, -1, "95 %"},
        {"100000", "00:16:40", "", true, -1, "played to its end"},
        {"100040", "00:16:40", "", true, -1, "past a length rounded down"},
        {"94900", "16:40", "", false, 94, "a length without hours"},
        {"949", "00:00:10", "", false, 94, "a short file is held to 5 % too"},
        {"950", "00:00:10", "", true, -1, "the last half second of ten"},
        {"150", "00:00:02", "", true, -1, "a 1.5 s file stored as 2 s, played to its end"},
        {"149", "00:00:02", "", false, 74, "short of the end of a length rounded up"},
        {"5000", "no duration", "", false, -1, "never opened: the length is not known"},
        {"5000", "???", "", false, -1, "no stream to tell the length"},
        {"5000", "00:00:00", "", false, -1, "a length of nothing: a stream of unknown length"},
        {"5000", "1:2:3:4", "", false, -1, "not a length"},
        {"5000", "1:2:3:4:5:6:7:8:9:10:11:12:13:14:15", "", false, -1, "far from a length"},
        {"5000", "00:1x:40", "", false, -1, "a length with a letter"},
        {"5000", "00::40", "", false, -1, "a length with a part missing"},
        {"+94900", "00:16:40", "", false, 94, "a position read as the rest of the player reads it"},
        {"99999999999", "00:16:40", "", true, -1, "a position past the end, longer than a number holds"},
        {"abc", "00:16:40", "", false, -1, "a position that is no number"},
        {"0", "00:16:40", "1", true, -1, "played to its end, its position reset by a new viewing"},
        {"40000", "00:16:40", "1", true, 40, "seen to its end, a new viewing under way"},
        {"5000", "no duration", "1", true, -1, "marked, of unknown length"},
        {"5000", "00:16:40", "2", false, 5, "a mark that is not 1"},
    };
    // partly is the percentage, truncated: 94999 gives 94 and 149 of 200 gives 74. It is -1 for a
    // zero, missing or non-numeric position, for a length that is unknown, zero or malformed, and
    // when the position alone counts as watched. With mark 1, a new viewing shows both the tick
    // and its share, as 40 does. 150 of a 2 s length counts as watched while 149 does not, so a
    // length rounded up to whole seconds still lets a play to the end count.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WatchedShare share = WatchedShareOf(QString(c.elapsed), QString(c.duration), QString(c.mark));
        EXPECT_EQ(share.watched, c.watched);
        EXPECT_EQ(share.partly, c.partly);
    }
}

TEST(WatchedShare, ARecordOfAnOlderVersionReadsAndTheFilterKeepsTheOrder)
{
    // A record from before the watched mark existed has fewer fields. The ASSERT below proves the
    // mark field is truly absent after the chop.
    QString older = TestRecord("20260101100000", "/films/old.mkv", "99000", "00:16:40", "none");
    older.chop(older.size() - older.indexOf(FieldSeparator + QString(FieldSeparator)) - 1);   // without its empty last fields
    ASSERT_LT(older.count(FieldSeparator), Field::WatchedMark);
    // It still reads as watched, from its 99000 of 100000.
    EXPECT_TRUE(IsWatched(older));
    QStringList marked = SplitRecord(TestRecord("1", "/films/marked.mkv", "0", "00:16:40", "none"));
    marked[Field::WatchedMark] = "1";
    const QStringList rows = {TestRecord("1", "/films/a.mkv", "20000", "00:16:40", "none"), older,
                              TestRecord("1", "/films/b.mkv", "0", "no duration", "none"), JoinRecord(marked),
                              TestRecord("1", "/films/c.mkv", "99999", "00:16:40", "none")};
    // Row 1 (99 %), row 3 (marked) and row 4 (99999) are watched. Row 2, of unknown length, stays,
    // and the kept rows keep their order.
    EXPECT_EQ(UnwatchedRows(rows), (QList<int>{0, 2}));
    EXPECT_EQ(WithoutWatched(rows), (QStringList{rows[0], rows[2]}));
    // The end position is the whole length in hundredths; an unknown length gives an empty text.
    EXPECT_EQ(ElapsedAtEnd(u"00:16:40"), "100000");
    EXPECT_EQ(ElapsedAtEnd(u"no duration"), "");
}

TEST(WatchedShare, MarkingChangesViewsAndPositionAsAPlayToTheEndOrNoPlayAtAll)
{
    const auto field = [](const QString& line, int index) { return RecordField(line, index).toString(); };
    QStringList library = {TestRecord("1", "/f/part.mkv", "30000", "00:16:40", "none", {}, "2"),
                           TestRecord("1", "/f/done.mkv", "100000", "00:16:40", "none", {}, "1"),
                           TestRecord("1", "/f/live.ts", "5000", "no duration", "none", {}, "0"),
                           TestRecord("1", "/f/other.mkv", "30000", "00:16:40", "none", {}, "3")};
    const QStringList rows = {library[0], library[1], library[2], library[0], TestRecord("1", "/f/gone.mkv", "0", "x", "none")};
    // gone.mkv has no library record, so four of the five rows count. part.mkv is listed twice but
    // gains only one view, from 2 to 3.
    EXPECT_EQ(MarkRowsWatched(library, rows), 4) << "every row with a record";
    EXPECT_EQ(field(library[0], Field::ViewCount), "3") << "one view more, though listed twice";
    EXPECT_EQ(field(library[0], Field::Elapsed), "100000") << "at the end";
    EXPECT_EQ(field(library[1], Field::ViewCount), "1") << "already watched: no view more";
    EXPECT_EQ(field(library[2], Field::Elapsed), "5000") << "no end to go to";
    EXPECT_EQ(field(library[2], Field::ViewCount), "1");
    for (int i : {0, 1, 2}) EXPECT_TRUE(IsWatched(library[i])) << i;
    EXPECT_FALSE(IsWatched(library[3])) << "not listed";

    // Unmarking sets both the views and the position to 0, as if the file had never played.
    EXPECT_EQ(MarkRowsUnwatched(library, {library[0], library[2]}), 2);
    for (int i : {0, 2}) {
        EXPECT_FALSE(IsWatched(library[i])) << i;
        EXPECT_EQ(field(library[i], Field::ViewCount), "0");
        EXPECT_EQ(field(library[i], Field::Elapsed), "0");
    }
    EXPECT_TRUE(IsWatched(library[1])) << "not listed";
}

TEST(WatchedShare, TheQueuesCopiesShowTheirRecordsAsTheyAreNow)
{
    const QStringList library = {TestRecord("2", "/f/a.mkv", "100000", "00:16:40", "none"),
                                 TestRecord("2", "/f/b.mkv", "0", "00:16:40", "none"),
                                 TestRecord("3", "/f/a.mkv", "0", "00:16:40", "none")};
    const QString oldA = TestRecord("1", "/f/a.mkv", "0", "00:16:40", "none");
    const QString unknown = TestRecord("1", "/f/new.mkv", "0", "00:16:40", "none");
    // LatestOfRows looks each row up by file name. Here it takes index 0, although index 2 also
    // names a.mkv, and the order and duplicates of the rows stay.
    EXPECT_EQ(LatestOfRows(library, {oldA, unknown, oldA}), (QStringList{library[0], unknown, library[0]}))
        << "the first record of the name, as the commands find it; a row without a record stays";
    EXPECT_TRUE(LatestOfRows(library, {}).isEmpty());
}

TEST(FileRows, AWatchedRowHasItsTickAndAPartlyWatchedOneItsShare)
{
    const struct { const char* elapsed; const char* mark; bool watched; int partly; } cases[] = {
        {"0", "", false, -1}, {"25300", "", false, 10}, {"252000", "", true, -1}, {"25300", "1", true, 10}};
    for (const auto& c : cases) {
        // 00:42:10 is 253000 hundredths. 25300 is 10 %, 252000 is past 95 %, and with mark 1 a row
        // at 25300 is both ticked and 10 % seen.
        QStringList f = SplitRecord(TestRecord("20260303091502", "/films/Trip.avi", c.elapsed, "00:42:10", "none"));
        f[Field::WatchedMark] = c.mark;
        const FileRowTexts row = RowTexts(JoinRecord(f), {});
        EXPECT_EQ(row.watched, c.watched) << c.elapsed;
        EXPECT_EQ(row.partly, c.partly) << c.elapsed;
        EXPECT_EQ(row.name, "Trip") << "the tick is drawn, not written into the name";
    }
}

// The fixture sets up four one-minute files, 6000 hundredths each, so an elapsed of 6000 is at the
// end. All four are filed under a Films entry, with the new-file filter off.
class WatchedFiles : public testing::Test {
protected:
    TestPlayer t;
    PlaylistEditor& editor() { return *t.app->playlistEditor; }
    QString notice() { return t.app->noticeWindow->FlashLabel->text(); }
    QString field(int record, int index) { return SplitRecord(t.state().LibraryList[record])[index]; }
    bool watched(int record) { return IsWatched(t.state().LibraryList[record]); }
    QStringList names()
    {
        QStringList shown;
        for (const QString& line : editor().rows()) shown << NameOfPath(RecordField(line, Field::FileName).toString());
        return shown;
    }
    void show(int entry)
    {
        editor().CatBox->setCurrentRow(entry);
        editor().CatBoxClicked();
    }
    void SetUp() override
    {
        t.ticks(1);
        // a: half seen; b: seen to its end; c: never played; d: seen to its end.
        const struct { const char* name; const char* stamp; const char* elapsed; const char* views; } files[] = {
            {"a.mkv", "20260104100000", "3000", "1"}, {"b.mkv", "20260103100000", "6000", "2"},
            {"c.mkv", "20260102100000", "0", "0"}, {"d.mkv", "20260101100000", "6000", "1"}};
        for (const auto& f : files) {
            paths << t.makeFile(f.name);
            t.state().LibraryList << TestRecord(f.stamp, paths.last(), f.elapsed, "00:01:00", "Films", {}, f.views);
        }
        // 60000 ms matches the one-minute length stored in every record.
        t.player.durationMs = 60000;
        t.app->store.entries << EntryLine("Films", "0", "0");
        editor().ShowEntries();
        editor().ShowNewFiles->setChecked(false);
        // CatBox row 3 is the list the tests below read as the playlist; rows 0 and 1 are read as
        // History and Queued.
        show(3);
    }
    // One cycle of the tick with the film at this position: the furthest position is written.
    void tickAt(qint64 ms)
    {
        t.player.positionMs = ms;
        // The cycle counter is set so that this single tick is the writing one, whatever the
        // earlier ticks left.
        t.state().TickCycle = 99;
        t.ticks(1);
    }
    QStringList paths;
};

// With nothing selected, both actions are disabled. Marking a and c raises a from 1 view to 2, and
// c from 0 views at no position to 1 view at its end, 6000.
TEST_F(WatchedFiles, ThePopupMenuMarksTheSelectedFilesWatchedAndUnwatched)
{
    editor().selectRows({});
    editor().fileListMenuAboutToShow();
    EXPECT_FALSE(editor().markWatchedAction->isEnabled()) << "nothing selected";
    EXPECT_FALSE(editor().markUnwatchedAction->isEnabled());
    editor().selectRows({0, 2});
    editor().fileListMenuAboutToShow();
    ASSERT_TRUE(editor().markWatchedAction->isEnabled());
    editor().markWatchedAction->trigger();
    EXPECT_EQ(notice(), "2 files marked Watched");
    EXPECT_TRUE(watched(0));
    EXPECT_TRUE(watched(2));
    EXPECT_EQ(field(0, Field::ViewCount), "2");
    EXPECT_EQ(field(2, Field::ViewCount), "1");
    EXPECT_EQ(field(2, Field::Elapsed), "6000") << "as a play to the end leaves it";
    EXPECT_EQ(editor().selectedRows(), (QList<int>{0, 2})) << "the rows stay selected";
    EXPECT_TRUE(RowTexts(editor().rows()[0], {}).watched) << "the list shows the tick at once";
    EXPECT_EQ(field(1, Field::ViewCount), "2") << "not selected";

    editor().selectRows({1});
    // Unmarking b, seen twice to its end, resets it to 0 views at position 0. The notice uses the
    // singular for one file.
    editor().markUnwatchedAction->trigger();
    EXPECT_EQ(notice(), "1 file marked Unwatched");
    EXPECT_FALSE(watched(1));
    EXPECT_EQ(field(1, Field::ViewCount), "0");
    EXPECT_EQ(field(1, Field::Elapsed), "0");
    EXPECT_FALSE(RowTexts(editor().rows()[1], {}).watched);
}

TEST_F(WatchedFiles, ShiftF10OpensThePopupMenuOverTheFocusedRowAndTheMarkShowsInTheStatusLine)
{
    editor().show();
    editor().activateWindow();
    // The window must be active for the key press to reach the list.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor()));
    editor().FileBox->setFocus();
    editor().setItemIndex(2);
    QPoint asked(-1, -1);
    // The context menu request is captured so its point can be mapped back to a row.
    QObject::connect(editor().FileBox, &QWidget::customContextMenuRequested, [&](const QPoint& at) { asked = at; });
    QTest::keyClick(editor().FileBox, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(editor().fileListMenu->isVisible());
    EXPECT_EQ(editor().FileBox->indexAt(asked).row(), 2) << "over the row with the keyboard's focus";
    editor().fileListMenu->close();

    // With c as the current record and nothing playing, marking it shows its full length in the
    // status line.
    t.state().CurrentRecord = 2;
    editor().selectRows({2});
    editor().markWatchedAction->trigger();
    EXPECT_EQ(editor().statusLabel->text(), "Last Played: c.mkv - Viewed: 00:01:00") << "nothing plays: the last file's time follows";
}

TEST_F(WatchedFiles, APlayToTheEndTicksTheFileAndANewViewingKeepsTheTick)
{
    // While c plays, 30000 ms of 60000 writes 3000 hundredths, which is 50 %. The stop at the end
    // then marks it watched.
    t.state().PendingFile = paths[2];
    t.ticks(6);
    ASSERT_TRUE(t.state().FileLoaded);
    tickAt(30000);
    EXPECT_EQ(WatchedShareOfRecord(t.state().LibraryList[2]).partly, 50);
    t.player.raiseStop();
    EXPECT_TRUE(watched(2));
    t.state().PendingFile = paths[2];
    t.ticks(6);
    // A second viewing at 5000 ms writes 500 hundredths, 8 % of 6000 after truncation, yet the
    // file stays watched.
    tickAt(5000);
    EXPECT_EQ(field(2, Field::Elapsed), "500") << "the new viewing counts afresh";
    const WatchedShare share = WatchedShareOfRecord(t.state().LibraryList[2]);
    EXPECT_TRUE(share.watched) << "and the file stays watched";
    EXPECT_EQ(share.partly, 8);
}

TEST_F(WatchedFiles, ThePlayingFileMarkedWatchedStaysWatchedThroughTheTicksWrite)
{
    t.state().PendingFile = paths[0];
    t.ticks(6);
    ASSERT_TRUE(t.state().FileLoaded);
    editor().selectRows({0});
    // Marking the playing file, then ticking at 31000 ms, writes 3100 and must leave it watched.
    // Unmarking it and ticking at 32000 ms (53 %) leaves it unwatched.
    editor().markSelectedWatched(true);
    tickAt(31000);
    EXPECT_EQ(field(0, Field::Elapsed), "3100") << "the tick counts this viewing afresh";
    EXPECT_TRUE(watched(0));
    editor().markSelectedWatched(false);
    tickAt(32000);
    EXPECT_FALSE(watched(0));
    EXPECT_EQ(field(0, Field::Elapsed), "3200");
}

TEST_F(WatchedFiles, HideWatchedFilesLeavesThemOutOfEveryList)
{
    // b and d are at their end, so hiding watched files leaves a and c, and the header counts the
    // two hidden.
    EXPECT_EQ(names(), (QStringList{"a.mkv", "b.mkv", "c.mkv", "d.mkv"}));
    editor().HideWatchedFiles->trigger();
    ASSERT_TRUE(t.state().HideWatchedFiles);
    EXPECT_EQ(names(), (QStringList{"a.mkv", "c.mkv"})) << "the playlist";
    EXPECT_EQ(editor().fileListHeaderSections[0]->text(), "Filename (2 watched hidden)");
    show(0);
    EXPECT_EQ(names(), (QStringList{"a.mkv", "c.mkv"})) << "History";
    editor().ShowNewFiles->setChecked(true);
    show(0);
    EXPECT_EQ(names(), (QStringList{"a.mkv", "c.mkv"})) << "beside the new files' filter";

    // The queue's copies are old: d was watched after it was queued, c before.
    QStringList oldC = SplitRecord(t.state().LibraryList[2]);
    oldC[Field::Elapsed] = "6000";
    // c's queued copy is at its end but its record is not, while d's copy is at 0 but its record
    // is at its end. The queue therefore shows c and a, judged by the records.
    t.state().QueuedList = {JoinRecord(oldC), t.state().LibraryList[1], t.state().LibraryList[0],
                            TestRecord("1", paths[3], "0", "00:01:00", "Films")};
    show(1);
    EXPECT_EQ(names(), (QStringList{"c.mkv", "a.mkv"})) << "Queued, by the records as they are now";
    editor().selectRows({1});
    // Removing shown row 1, which is a, removes its entry from the full queue, so the hidden b
    // keeps its place.
    editor().removeSelectedFiles();
    EXPECT_EQ(t.state().QueuedList.size(), 3);
    EXPECT_EQ(names(), QStringList{"c.mkv"}) << "the queue lost a, not the hidden b";
    editor().setItemIndex(0);
    // Double-clicking c makes it the pending file and takes it off the queue, leaving b and then
    // d.
    editor().FileBoxDoubleClicked();
    EXPECT_EQ(t.state().PendingFile, paths[2]);
    ASSERT_EQ(t.state().QueuedList.size(), 2);
    EXPECT_EQ(RecordField(t.state().QueuedList[0], Field::FileName), paths[1]) << "the hidden files keep their places";
    EXPECT_EQ(RecordField(t.state().QueuedList[1], Field::FileName), paths[3]);

    // Turning the option off shows b and d again and drops the count from the header.
    editor().HideWatchedFiles->trigger();
    EXPECT_EQ(names(), (QStringList{"b.mkv", "d.mkv"})) << "shown again";
    EXPECT_EQ(editor().fileListHeaderSections[0]->text(), "Filename");
}

TEST_F(WatchedFiles, MarkedWatchedWhileHiddenTheRowsLeaveAndTheNextComesToTheItemIndex)
{
    // Marking the shown row while watched files are hidden removes it, and the next row moves up
    // to item index 0, selected. Marking that row too empties the list and leaves the index at -1.
    editor().HideWatchedFiles->trigger();
    ASSERT_EQ(names(), (QStringList{"a.mkv", "c.mkv"}));
    editor().setItemIndex(0);
    editor().selectRows({0});
    editor().markWatchedAction->trigger();
    EXPECT_EQ(names(), QStringList{"c.mkv"});
    EXPECT_EQ(editor().itemIndex(), 0);
    EXPECT_EQ(editor().selectedRows(), QList<int>{0}) << "the next file, ready for the next mark";
    editor().markWatchedAction->trigger();
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(editor().itemIndex(), -1);
}

// Each player lives in its own block, so it is gone before the config is read or the next player
// loads.
TEST(WatchedSettings, HideWatchedFilesIsKeptThroughASaveAndALoad)
{
    QTemporaryDir data;
    {
        TestPlayer first({}, data.path());
        EXPECT_FALSE(first.app->playlistEditor->HideWatchedFiles->isChecked()) << "off at first";
        first.app->playlistEditor->HideWatchedFiles->trigger();
        first.app->mainWindow->close();
    }
    const QStringList lines = readTextLines(data.filePath("config"));
    ASSERT_EQ(lines.size(), Settings::LineCount);
    // The config holds exactly LineCount lines, and the setting's line number counts from 1.
    EXPECT_EQ(lines[Settings::HideWatchedFiles - 1], "1");
    {
        TestPlayer second({}, data.path());
        EXPECT_TRUE(second.app->playlistEditor->HideWatchedFiles->isChecked());
        EXPECT_TRUE(second.state().HideWatchedFiles);
        // Turning the setting off in the second run must also be saved, as the third run checks.
        second.app->playlistEditor->HideWatchedFiles->trigger();
        second.app->mainWindow->close();
    }
    TestPlayer third({}, data.path());
    EXPECT_FALSE(third.state().HideWatchedFiles) << "and off again";
}

} // namespace
