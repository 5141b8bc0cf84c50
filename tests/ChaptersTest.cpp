// Chapter marks made while a file plays, skip ranges applied by the tick, and the
// editor's chapter panel: drawing, jumping, renaming and cutting.
#include "app/FileList.h"
#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "library/Chapters.h"
#include "library/LibraryRecord.h"
#include "library/PlaylistStore.h"
#include "library/SelectedFiles.h"
#include "app/PlaylistEditor.h"
#include "platform/Panel.h"
#include "platform/ShadowLabel.h"
#include "playback/ChapterMarks.h"
#include "playback/FileChapters.h"
#include "support/Records.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Separators as QStrings, so entries can be built with +. An entry is a six-digit hhmmss key, the
// label, Sep and the position in hundredths of a second. In a record, each entry ends with End.
const QString Sep = QString(ChapterPosition);
const QString End = QString(ChapterEnd);

TEST(ChapterEntries, SortByTheirTimeKeyAsText)
{
    // 5900 hundredths is 59 s, giving key 000059, and 60000 is 600 s, giving key 001000.
    // WithChapter places the new entry by comparing text.
    const QStringList sorted = WithChapter({ChapterEntry(60000, "Later")}, ChapterEntry(5900, "Early"));
    EXPECT_EQ(sorted, (QStringList{"000059Early" + Sep + "5900", "001000Later" + Sep + "60000"}));
    // From 100 hours on the key has seven digits and sorts by text, not by time.
    const QStringList long_ = WithChapter({ChapterEntry(20 * 360000, "Twenty")}, ChapterEntry(100 * 360000, "Hundred"));
    EXPECT_TRUE(long_.first().startsWith("1000000Hundred"));
}

TEST(ChapterEntries, RenamingKeepsTheKeyAndThePosition)
{
    struct Case { QString entry, label, expected; };
    // RenamedChapter swaps only the label after the six-digit key. These cases put the label's
    // text inside the key or the position to show that those are not searched and replaced.
    const Case cases[] = {
        {"000130Intro" + Sep + "9000", "Opening", "000130Opening" + Sep + "9000"},
        {"0000055" + Sep + "525", "Opening", "000005Opening" + Sep + "525"},   // the label 5 occurs in the key
        {"00000552" + Sep + "525", "0", "0000050" + Sep + "525"},              // and 52 in the position
    };
    for (const Case& c : cases) EXPECT_EQ(RenamedChapter(c.entry, c.label), c.expected) << c.entry.toStdString();
}

TEST(ChapterEntries, WhatThePanelDraws)
{
    // The row time is the key read as hh:mm:ss. skipMark is set for the Skip From Here and Skip To
    // Here labels and not for Intro.
    const ChapterRowTexts intro = ChapterRow("000130Intro" + Sep + "9000");
    EXPECT_EQ(intro.label, "Intro");
    EXPECT_EQ(intro.time, "00:01:30");
    EXPECT_FALSE(intro.skipMark);
    EXPECT_TRUE(ChapterRow("000010Skip From Here" + Sep + "1000").skipMark);
    EXPECT_TRUE(ChapterRow("000020Skip To Here" + Sep + "2000").skipMark);
}

TEST(ChapterEntries, SkipTargetsUseStrictBoundsPairByPair)
{
    // Entries pair up as start and end: 1000–2000 and 2000–3000. A position strictly inside a pair
    // jumps to its end (1001 → 2000, 2500 → 3000), while one equal to a bound stays.
    const QStringList ranges{"1000", "2000", "2000", "3000", "5000"};   // a lone last entry is never used
    struct Case { qint64 position, expected; };
    const Case cases[] = {{999, 999}, {1000, 1000}, {1001, 2000}, {2500, 3000}, {3000, 3000}, {6000, 6000}};
    for (const Case& c : cases) EXPECT_EQ(SkipTarget(ranges, c.position), c.expected) << c.position;
    EXPECT_EQ(SkipTarget({"3000", "2000"}, 2500), 2500) << "a range that ends before it starts never matches";
}

TEST(ChapterEntries, TheSkipButtonShowsOverARangesFirstEightSeconds)
{
    // The pairs are 1000–3000, 5000–5500 and 9000–8000. An offer lasts from a range's start until
    // 800 (eight seconds) after it, or until its end if that comes first. It returns the end to
    // jump to, or -1.
    const QStringList ranges{"1000", "3000", "5000", "5500", "9000", "8000"};
    struct Case { qint64 position, expected; };
    const Case cases[] = {
        {999, -1}, {1000, 3000}, {1799, 3000}, {1800, -1}, {2999, -1},   // eight seconds of a long range
        {5000, 5500}, {5499, 5500}, {5500, -1},                         // a short one: to its end
        {8500, -1},                                                     // one that ends before it starts
    };
    for (const Case& c : cases) EXPECT_EQ(SkipOfferEnd(ranges, c.position), c.expected) << c.position;
    EXPECT_EQ(SkipOfferEnd({"1000"}, 1000), -1) << "a lone mark is no range";
}

// A season's episodes take one file's skip ranges; their own other chapters stay, the source's do not come.
TEST(ChapterEntries, CopiedSkipRangesReplaceTheTargetsOwnAndKeepTheirChapters)
{
    // Builds a chapters field the way it would be stored: each mark is inserted in sorted order,
    // then the list is joined by ChaptersField.
    const auto entries = [](std::initializer_list<std::pair<const char*, qint64>> marks) {
        QStringList list;
        for (const auto& [label, at] : marks) list = WithChapter(list, ChapterEntry(at, label));
        return ChaptersField(list);
    };
    const QString source = entries({{"Cold Open", 100}, {"Skip From Here", 3000}, {"Skip To Here", 9000}, {"Skip From Here", 120000}, {"Skip To Here", 125000}});
    const QString recap = entries({{"Recap", 500}, {"Skip From Here", 1000}, {"Skip To Here", 2000}});
    QStringList library = {TestRecord("20260101100000", "/s/e1.mkv", "0", "00:45:00", "S"),
                           TestRecord("20260101100000", "/s/e2.mkv", "0", "00:45:00", "S"),
                           TestRecord("20260101100000", "/s/e3.mkv", "0", "00:45:00", "S"),
                           TestRecord("20260101100000", "/s/e4.mkv", "0", "00:45:00", "S")};
    SetRecordField(library, 0, Field::Chapters, source);
    SetRecordField(library, 1, Field::Chapters, recap);
    const QStringList before = library;
    // The rows are whole record lines. The third names a file with no library line, so nothing is
    // copied for it.
    const QStringList rows = {library[1], library[2], TestRecord("1", "/s/gone.mkv", "0", "", "S")};
    EXPECT_EQ(CopySkipRangesToRows(library, rows, source), 2) << "the row without a record is not counted";
    // Target 1 keeps its Recap but loses its own 1000–2000 range in favour of the source's two
    // ranges, and Cold Open is not copied.
    EXPECT_EQ(RecordField(library[1], Field::Chapters),
              entries({{"Recap", 500}, {"Skip From Here", 3000}, {"Skip To Here", 9000}, {"Skip From Here", 120000}, {"Skip To Here", 125000}}));
    EXPECT_EQ(RecordField(library[2], Field::Chapters),
              entries({{"Skip From Here", 3000}, {"Skip To Here", 9000}, {"Skip From Here", 120000}, {"Skip To Here", 125000}}));
    EXPECT_EQ(SkipRangesOf(RecordField(library[2], Field::Chapters).toString()), (QStringList{"3000", "9000", "120000", "125000"}));
    EXPECT_EQ(library[0], before[0]) << "the source as it was";
    EXPECT_EQ(library[3], before[3]) << "a file not selected as it was";
    // For both targets, only the chapter field differs from before.
    for (int i : {1, 2}) {
        QStringList a = SplitRecord(library[i]), b = SplitRecord(before[i]);
        a[Field::Chapters].clear();
        b[Field::Chapters].clear();
        EXPECT_EQ(a, b) << "only the chapters change";
    }
}

TEST(FileChapterEntries, TakeTheRecordsFormWithTitlesItCanHold)
{
    struct Case { qint64 startMs; QString title; int number; QString expected; };
    // Start times are given in ms and stored in hundredths: 90500 ms becomes 9050, which is 90 s
    // and key 000130. Empty or blank titles become "Chapter" plus the number, a negative start is
    // held at 0, and the separator, end mark and newline are kept out of the title.
    const Case cases[] = {
        {90500, "Opening", 1, "000130Opening" + Sep + "9050"},
        {0, "", 3, "000000Chapter 3" + Sep + "0"},                                  // untitled
        {2000, "Act" + Sep + "One" + End + "\n", 2, "000002Act One" + Sep + "200"},   // no separator survives
        {-5, "  ", 1, "000000Chapter 1" + Sep + "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(FileChapterEntry(c.startMs, c.title, c.number), c.expected) << c.title.toStdString();
}

TEST(FileChapterEntries, StepsGoForwardToTheNextStartAndBackToThisOrThePrevious)
{
    // Forward gives the index of the first start after the position, or -1 past the last. Back
    // gives the chapter's own start once the position is more than ChapterBackGrace past it, and
    // otherwise the one before. At 100, in chapter 0, there is none before, so -1.
    const QList<qint64> starts{0, 2000, 5000};
    struct Case { qint64 position; bool forward; int expected; };
    const Case cases[] = {
        {0, true, 1}, {1999, true, 1}, {2000, true, 2}, {5000, true, -1},
        {2100, false, 0},                        // just inside a chapter: the one before
        {2000 + ChapterBackGrace + 1, false, 1},   // well inside: its own start
        {100, false, -1}, {9000, false, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChapterStepTarget(starts, c.position, c.forward), c.expected) << c.position << (c.forward ? " forward" : " back");
}

// Two library records of playlist Films, with a store entry for that playlist so the editor lists
// them. The player reports a 60-second duration.
class Chapters : public testing::Test {
protected:
    TestPlayer t;
    MainWindow& form() { return *t.app->mainWindow; }
    PlaylistEditor& editor() { return *t.app->playlistEditor; }
    QString notice() { return t.app->noticeWindow->FlashLabel->text(); }
    QString chaptersOf(int record) { return SplitRecord(t.state().LibraryList[record])[Field::Chapters]; }
    void SetUp() override
    {
        t.ticks(1);
        film = t.makeFile("film.mkv");
        other = t.makeFile("other.mkv");
        t.state().LibraryList = {TestRecord("20260101100000", film, "0", "00:01:00", "Films"),
                                 TestRecord("20260101100000", other, "0", "00:01:00", "Films")};
        t.app->store.entries << EntryLine("Films", "0", "0");
        editor().ShowEntries();
        t.player.durationMs = 60000;
    }
    void play(const QString& file)
    {
        t.state().PendingFile = file;
        t.ticks(6);
        ASSERT_TRUE(t.state().FileLoaded);
    }
    void at(qint64 ms)
    {
        t.player.positionMs = ms;
        t.ticks(1);
    }
    void showRow(int row)
    {
        // Picks category row 3 and then the given file row, calling the click handlers as a user's
        // clicks would.
        editor().CatBox->setCurrentRow(3);
        editor().CatBoxClicked();
        editor().setItemIndex(row);
        editor().FileBoxClicked();
    }
    QString film, other;
};

TEST_F(Chapters, ANamedEntryStopsTheTickWhileAskingAndIsStoredSorted)
{
    // With nothing loaded, the entry is refused with a notice.
    CreateChapterEntry(*t.app, ChapterMark::Named);
    EXPECT_EQ(notice(), "No Media Playing..");
    play(film);
    showRow(0);
    // 5250 ms is position 525, which gives key 000005.
    at(5250);
    form().tickTimer->start();
    bool tickRanWhileAsking = true;
    // whileAsking runs while the dialog is open and records whether the tick timer was still
    // active. The timer must be stopped during the question and running again afterwards.
    t.dialogs.whileAsking = [&] { tickRanWhileAsking = form().tickTimer->isActive(); };
    t.dialogs.askAnswer = "Intro";
    CreateChapterEntry(*t.app, ChapterMark::Named);
    EXPECT_FALSE(tickRanWhileAsking);
    EXPECT_TRUE(form().tickTimer->isActive());
    form().tickTimer->stop();
    EXPECT_EQ(t.dialogs.asked.first(), "Create Chapter Entry..");
    EXPECT_EQ(chaptersOf(0), "000005Intro" + Sep + "525" + End);
    EXPECT_EQ(notice(), "Chapter: Intro Created..");
    // The player is paused once for the question and resumed at the end.
    EXPECT_EQ(t.player.callsTo("pause(").size(), 1);
    EXPECT_EQ(t.player.calls.last(), "resume()");
    at(59000);
    t.dialogs.askAnswer = "Credits";
    CreateChapterEntry(*t.app, ChapterMark::Named);
    at(1000);
    // Answering "-1" adds no entry, so the record keeps only Intro and Credits, in time order.
    t.dialogs.askAnswer = "-1";
    CreateChapterEntry(*t.app, ChapterMark::Named);
    EXPECT_EQ(chaptersOf(0), "000005Intro" + Sep + "525" + End + "000059Credits" + Sep + "5900" + End);
    EXPECT_EQ(editor().ChapBox->count(), 2) << "the editor shows the new entries";
}

TEST_F(Chapters, SkipMarksTakeEffectAtTheNextPlay)
{
    play(film);
    showRow(0);
    EXPECT_FALSE(editor().ChapPanel->isVisibleTo(&editor())) << "no entries yet";
    // A Skip From mark shows the chapter panel, and skipMarkButtonClicked(true) then adds the Skip
    // To at 20000 ms.
    at(10000);
    CreateChapterEntry(*t.app, ChapterMark::SkipFrom);
    EXPECT_EQ(notice(), "Chapter: Skip From Here Created..");
    EXPECT_TRUE(editor().ChapPanel->isVisibleTo(&editor()));
    EXPECT_TRUE(editor().skipToHereButton->isEnabled()) << "the row of the playing file";
    at(20000);
    editor().skipMarkButtonClicked(true);
    EXPECT_EQ(notice(), "Skip Changes come into effect next time media is played..");
    t.player.calls.clear();
    // SkipList was read when the file opened, so marks made during this play do not skip yet.
    at(15000);
    EXPECT_TRUE(t.player.callsTo("setPosition").isEmpty()) << "nothing is skipped in this play";

    // Replaying reads the two marks into SkipList. At 10010 ms the position, 1001, is strictly
    // inside the range, so the player seeks to its end and the bar shows 2000, the ms divided by
    // ten.
    play(film);
    EXPECT_EQ(t.state().SkipList, (QStringList{"1000", "2000"}));
    t.player.calls.clear();
    at(10000);
    EXPECT_TRUE(t.player.callsTo("setPosition").isEmpty()) << "exactly at the start passes";
    at(10010);
    EXPECT_EQ(t.player.calls.last(), "setPosition(20000)");
    EXPECT_EQ(form().framepos->value(), 2000);
    t.player.calls.clear();
    at(15000);   // a seek by hand into the range
    EXPECT_EQ(t.player.calls.last(), "setPosition(20000)");
}

TEST_F(Chapters, DoubleClickJumpsInThePlayingFileAndOpensAnother)
{
    RewriteRecord(t.state().LibraryList, 1, [](QStringList& f) { f[Field::Chapters] = "000130Intro" + Sep + "9000" + End; });
    RewriteRecord(t.state().LibraryList, 0, [](QStringList& f) { f[Field::Chapters] = "000020Scene" + Sep + "2000" + End; });
    play(film);
    showRow(0);
    editor().ChapBox->setCurrentRow(0);
    t.player.calls.clear();
    // On the playing file's row, the entry's position 2000 becomes a seek to 20000 ms, and nothing
    // is queued.
    editor().ChapBoxDoubleClicked();
    EXPECT_EQ(t.player.calls.last(), "setPosition(20000)");
    EXPECT_TRUE(t.state().PendingFile.isEmpty());
    showRow(1);
    EXPECT_FALSE(editor().addChapterButton->isEnabled()) << "only the playing file's row makes marks";
    editor().ChapBox->setCurrentRow(0);
    // On another file's row, that file is queued instead, with the entry's position 9000 as its
    // resume position.
    editor().ChapBoxDoubleClicked();
    EXPECT_EQ(t.state().PendingFile, other);
    EXPECT_EQ(t.state().ResumePosition, 9000);
}

TEST_F(Chapters, RenameAndCutRewriteTheRowsRecord)
{
    const QString three = "000005Intro" + Sep + "525" + End + "000010Skip From Here" + Sep + "1000" + End +
                          "000020Skip To Here" + Sep + "2000" + End;
    RewriteRecord(t.state().LibraryList, 1, [&](QStringList& f) { f[Field::Chapters] = three; });
    // Row 1 shows record 1, which is not playing, and rename and cut still work on it.
    showRow(1);
    ASSERT_EQ(editor().ChapBox->count(), 3);
    editor().ChapBox->setCurrentRow(0);
    t.dialogs.askAnswer = "Opening";
    editor().renameChapterButtonClicked();
    // The dialog is given "Rename.." and the current label.
    EXPECT_EQ(t.dialogs.asked, (QStringList{"Rename..", "Intro"}));
    EXPECT_TRUE(chaptersOf(1).startsWith("000005Opening" + Sep + "525" + End));
    EXPECT_EQ(editor().itemIndex(), 1) << "the same row stays chosen";
    editor().ChapBox->item(0)->setSelected(true);
    editor().ChapBox->item(2)->setSelected(true);
    // Rows 0 and 2 are cut together, leaving the Skip From entry. Cutting that last one empties
    // the field and hides the panel.
    editor().cutChapterButtonClicked();
    EXPECT_EQ(chaptersOf(1), "000010Skip From Here" + Sep + "1000" + End);
    editor().ChapBox->item(0)->setSelected(true);
    editor().cutChapterButtonClicked();
    EXPECT_EQ(chaptersOf(1), "");
    EXPECT_FALSE(editor().ChapPanel->isVisibleTo(&editor()));
}

TEST_F(Chapters, TheFilesOwnChaptersAreListedMarkedAndSteppedButNeverStored)
{
    // The player reports three chapters of the file itself, the last untitled. They are listed
    // with FileChapterRole set, the untitled one is named "Chapter 3", and none is written to the
    // record.
    t.player.chapterList = {{0, "Opening"}, {20000, "The Middle"}, {50000, ""}};
    play(film);
    showRow(0);
    const auto panel = [&] {
        QStringList rows;
        for (int i = 0; i < editor().ChapBox->count(); ++i) {
            const QListWidgetItem* item = editor().ChapBox->item(i);
            rows << (item->data(FileChapterRole).toBool() ? "file " : "own ") + ChapterLabel(item->text());
        }
        return rows;
    };
    EXPECT_EQ(panel(), (QStringList{"file Opening", "file The Middle", "file Chapter 3"}));
    EXPECT_TRUE(editor().ChapPanel->isVisibleTo(&editor()));
    EXPECT_EQ(chaptersOf(0), "") << "the file's chapters are not the user's";

    // Marked on the seek bar where a click would go there.
    QSlider* bar = form().framepos;
    const QImage image = bar->grab().toImage();
    // x is where 2000 on the bar's scale (20000 ms) falls. The mark colour is there and not 20
    // pixels to the right.
    const int x = int(2000LL * bar->width() / bar->maximum());
    EXPECT_EQ(image.pixelColor(x, 1), QColor(230, 120, 0));
    EXPECT_NE(image.pixelColor(x + 20, 1), QColor(230, 120, 0));

    // The user's own entry goes into the record and into the list among the file's.
    at(10000);
    t.dialogs.askAnswer = "Intro";
    CreateChapterEntry(*t.app, ChapterMark::Named);
    EXPECT_EQ(chaptersOf(0), "000010Intro" + Sep + "1000" + End);
    // The user's entry at 10000 ms sits between the file's chapters at 0 and 20000 ms.
    EXPECT_EQ(panel(), (QStringList{"file Opening", "own Intro", "file The Middle", "file Chapter 3"}));

    // The file's own cannot be renamed; cutting everything cuts only the user's.
    editor().ChapBox->setCurrentRow(2);
    t.dialogs.asked.clear();
    editor().renameChapterButtonClicked();
    EXPECT_TRUE(t.dialogs.asked.isEmpty());
    EXPECT_EQ(t.dialogs.infos.value(0), "This chapter is the file's own: it cannot be renamed..");
    editor().ChapBox->setCurrentRow(1);
    t.dialogs.askAnswer = "Prologue";
    editor().renameChapterButtonClicked();
    EXPECT_EQ(chaptersOf(0), "000010Prologue" + Sep + "1000" + End);
    // Selecting every row and cutting removes only the user's entry, and the file's rows remain.
    editor().ChapBox->selectAll();
    editor().cutChapterButtonClicked();
    EXPECT_EQ(chaptersOf(0), "");
    EXPECT_EQ(panel(), (QStringList{"file Opening", "file The Middle", "file Chapter 3"}));

    // PgDn and PgUp on the main window step through them with a notice naming each.
    t.dialogs.askAnswer = "Intro";
    at(10000);
    CreateChapterEntry(*t.app, ChapterMark::Named);
    struct Step { qint64 from; Qt::Key key; qint64 to; QString notice; };
    // Steps run over the merged list: Intro at 10000, The Middle at 20000 and Chapter 3 at 50000.
    // Each seek is in ms and the bar shows it divided by ten. With no target, nothing is seeked
    // and a notice says so.
    const Step steps[] = {
        {0, Qt::Key_PageDown, 10000, "Chapter: Intro"},
        {10000, Qt::Key_PageDown, 20000, "Chapter: The Middle"},
        {20000, Qt::Key_PageDown, 50000, "Chapter: Chapter 3"},
        {50000, Qt::Key_PageDown, -1, "No further chapter.."},
        {56000, Qt::Key_PageUp, 50000, "Chapter: Chapter 3"},   // well inside: back to its start
        {50100, Qt::Key_PageUp, 20000, "Chapter: The Middle"},  // just past its start: the one before
        {100, Qt::Key_PageUp, -1, "No earlier chapter.."},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.notice.toStdString());
        at(step.from);
        t.player.calls.clear();
        QTest::keyClick(&form(), step.key);
        EXPECT_EQ(notice(), step.notice);
        if (step.to < 0) {
            EXPECT_TRUE(t.player.callsTo("setPosition").isEmpty());
            continue;
        }
        EXPECT_EQ(t.player.callsTo("setPosition").value(0), "setPosition(" + QString::number(step.to) + ")");
        EXPECT_EQ(form().framepos->value(), step.to / 10);
    }

    // Another file: none of these chapters are its own.
    t.player.chapterList.clear();
    play(other);
    showRow(0);
    EXPECT_EQ(panel(), (QStringList{"own Intro"}));
    EXPECT_TRUE(form().framepos->grab().toImage().pixelColor(x, 1) != QColor(230, 120, 0));
    at(0);
    QTest::keyClick(&form(), Qt::Key_PageDown);
    EXPECT_EQ(notice(), "No chapters in this file..");
}

} // namespace

namespace {

TEST_F(Chapters, WithoutTheAutomaticSkipASkipButtonOffersEachRangeAndAClickJumps)
{
    RewriteRecord(t.state().LibraryList, 0, [](QStringList& f) {
        f[Field::Chapters] = "000010Skip From Here" + Sep + "1000" + End + "000030Skip To Here" + Sep + "3000" + End;
    });
    // Triggering the action turns SkipRangesAutomatically off, so the button is offered instead of
    // an automatic jump.
    form().findChild<QAction*>("skipRangesAutomaticallyAction")->trigger();
    ASSERT_FALSE(t.state().SkipRangesAutomatically);
    play(film);
    const auto button = [&] { return form().MediaPanel->findChild<QPushButton*>("skipRangeButton"); };
    const auto shown = [&] { return button() && button()->isVisibleTo(&form()); };
    t.player.calls.clear();
    struct Step { qint64 ms; bool shown; };
    // The range 1000–3000 is 10000–30000 ms. The button shows from 10000 until 17990, the first
    // eight seconds, and again after a seek back to 12000, but not at 25000 or past the end.
    const Step steps[] = {{9000, false}, {10000, true}, {17990, true}, {18000, false}, {25000, false}, {12000, true}, {31000, false}};
    for (const Step& step : steps) {
        at(step.ms);
        EXPECT_EQ(shown(), step.shown) << step.ms;
    }
    EXPECT_TRUE(t.player.callsTo("setPosition").isEmpty()) << "nothing skipped by itself";
    at(11000);
    ASSERT_TRUE(shown());
    EXPECT_EQ(button()->focusPolicy(), Qt::NoFocus) << "the keys stay with the picture";
    // A click seeks to the range's end at 30000 ms (bar value 3000) and hides the button.
    QTest::mouseClick(button(), Qt::LeftButton);
    EXPECT_EQ(t.player.calls.last(), "setPosition(30000)");
    EXPECT_EQ(form().framepos->value(), 3000);
    EXPECT_FALSE(shown());

    // Triggering again turns the automatic skip back on, so the same position then seeks by itself
    // and no button shows.
    form().findChild<QAction*>("skipRangesAutomaticallyAction")->trigger();
    t.player.calls.clear();
    at(11000);
    EXPECT_EQ(t.player.calls.last(), "setPosition(30000)") << "the automatic skip as before";
    EXPECT_FALSE(shown());
}

TEST_F(Chapters, TheEditorCopiesTheShownFilesSkipRangesToTheSelectedFiles)
{
    const QString skips = "000010Skip From Here" + Sep + "1000" + End + "000030Skip To Here" + Sep + "3000" + End;
    // Row 0 holds a Titles entry plus one skip range, and row 1 holds only a Scene entry.
    RewriteRecord(t.state().LibraryList, 0, [&](QStringList& f) { f[Field::Chapters] = "000001Titles" + Sep + "100" + End + skips; });
    RewriteRecord(t.state().LibraryList, 1, [&](QStringList& f) { f[Field::Chapters] = "000040Scene" + Sep + "4000" + End; });
    showRow(0);
    // Both rows are selected, including the shown row 0. The notice counts 1 file, and row 0's
    // chapters stay as they were.
    editor().selectRows({0, 1});
    editor().findChild<QAction*>("copySkipRangesAction")->trigger();
    EXPECT_EQ(notice(), "Skip ranges copied to 1 file");
    // Row 1 gets the range and keeps Scene, which comes after the skips because key 000040 sorts
    // after 000010 and 000030. Titles is not copied.
    EXPECT_EQ(chaptersOf(1), skips + "000040Scene" + Sep + "4000" + End);
    EXPECT_EQ(chaptersOf(0), "000001Titles" + Sep + "100" + End + skips);
}

} // namespace
