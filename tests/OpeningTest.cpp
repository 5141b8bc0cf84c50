// Opening a file and going on: a file opened from outside goes on where it was left, the editor's
// list plays on after its file ends, the open dialog and the editor take several files or a folder.
#include "app/HandOff.h"
#include "app/MainWindow.h"
#include "app/Mpris.h"
#include "app/PlaylistEditor.h"
#include "app/flash/NoticeWindow.h"
#include "library/LibraryRecord.h"
#include "library/PlaylistStore.h"
#include "platform/Dialogs.h"
#include "platform/Panel.h"
#include "platform/ShadowLabel.h"
#include "platform/TextFile.h"
#include "playback/PlayRequest.h"
#include "player/Settings.h"
#include "subtitles/SubtitleReaders.h"
#include "subtitles/Subtitles.h"
#include "support/PrivateBus.h"
#include "support/Records.h"
#include "support/ScriptedServices.h"
#include "support/Wait.h"

#include <QAction>
#include <QDir>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// One hour in milliseconds, the scripted engine's duration for every film in these tests.
constexpr qint64 HourMs = 3600000;

QString notice(TestPlayer& t) { return t.app->noticeWindow->FlashLabel->text(); }

// The file's record says it was left at 2:03.45 of its hour.
void knownAt(TestPlayer& t, const QString& file, const QString& elapsed = "12345")
{
    t.state().LibraryList = {TestRecord("20260101100000", file, elapsed, "01:00:00", "none")};
    t.player.durationMs = HourMs;
}

// The Elapsed field of the first record for the file, or an empty string when no record has that
// name.
QString elapsedOf(TestPlayer& t, const QString& file)
{
    for (const QString& line : t.state().LibraryList)
        if (RecordField(line, Field::FileName) == file) return RecordField(line, Field::Elapsed).toString();
    return {};
}

// The ways a file comes from outside, each after the first tick of a running player.
struct Source {
    const char* name;
    std::function<void(TestPlayer&, const QString&)> open;
};
// Each source opens a file the way a user would from outside; the callers always run one tick
// first.
const Source outside[] = {
    {"a second start", [](TestPlayer& t, const QString& f) {
         // The hand-off goes into the mailbox, and the window only takes it when its hand-off tick
         // runs, as it would for a second start.
         SendHandOff(t.mailbox, f);
         t.app->mainWindow->onHandOffTick();
     }},
    {"the open dialog", [](TestPlayer& t, const QString& f) {
         t.dialogs.openAnswer = f;
         t.app->mainWindow->showOpenFileDialog();
     }},
    {"a drop", [](TestPlayer& t, const QString& f) { t.app->mainWindow->filesDropped({f}); }},
};

TEST(OpenedFromOutside, GoesOnWhereItWasLeftWithANoticeAndHomeTakesItBack)
{
    PrivateBus bus;   // the desktop's media controls, where there is a bus
    struct Case { std::string name; std::function<void(TestPlayer&, const QString&)> open; };
    // An empty open function marks the command-line case: the file goes to the TestPlayer
    // constructor instead of being opened after the first tick.
    std::vector<Case> cases = {{"the command line", {}}};
    for (const Source& source : outside) cases.push_back({source.name, source.open});
    if (bus.started())
        cases.push_back({"the desktop's media controls", [](TestPlayer& t, const QString& f) {
                             // The media controls get a fully encoded file URL, as a desktop
                             // client sends it.
                             t.app->mpris->openUri(QUrl::fromLocalFile(f).toString(QUrl::FullyEncoded));
                         }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir files;
        const QString film = files.filePath("film.mkv");
        QFile(film).open(QIODevice::WriteOnly);
        std::optional<QDBusConnection> connection;
        // A bus connection is made only when the private bus started, and the player is built with
        // it so it can serve the media controls.
        if (bus.started()) connection = bus.connect();
        TestPlayer t(c.open ? QStringList() : QStringList{film}, QString(), connection);
        knownAt(t, film);
        t.ticks(1);
        if (c.open) c.open(t, film);
        t.ticks(7);
        ASSERT_EQ(t.state().CurrentFile, film);
        // 12345 hundredths give one seek to 123450 ms, and the notice shows it cut to whole
        // seconds, 00:02:03.
        EXPECT_EQ(t.player.callsTo("setPosition("), QStringList{"setPosition(123450)"});
        EXPECT_EQ(notice(t), "Resumed at 00:02:03 - Home: from the start");
        // The engine is set to report the resumed position, so Home has to seek back to 0 and set
        // SeekPosition to 0.
        t.player.positionMs = 123450;
        QTest::keyClick(t.app->mainWindow.get(), Qt::Key_Home);
        EXPECT_EQ(t.player.calls.last(), "setPosition(0)");
        EXPECT_EQ(t.state().SeekPosition, 0);
    }
}

TEST(OpenedFromOutside, TheEditorsNameAndTheOptionSwitchedOffStartFromTheStart)
{
    TestPlayer t;
    t.ticks(1);
    const QString film = t.makeFile("film.mkv");
    knownAt(t, film);
    t.app->playlistEditor->show();
    t.app->playlistEditor->CatBox->setCurrentRow(0);   // History lists the film
    t.app->playlistEditor->CatBoxClicked();
    const QRect row = t.app->playlistEditor->FileBox->visualRect(t.app->playlistEditor->FileBox->model()->index(0, 0));
    // A single click first, then a double-click, as a user does on the row.
    QTest::mouseClick(t.app->playlistEditor->FileBox->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(t.app->playlistEditor->FileBox->viewport(), Qt::LeftButton, {}, row.center());
    t.ticks(7);
    ASSERT_EQ(t.state().CurrentFile, film);
    EXPECT_TRUE(t.player.callsTo("setPosition(").isEmpty()) << "a double-click on the name starts from 0";
    EXPECT_FALSE(notice(t).startsWith("Resumed"));

    // Resuming is on by default, so triggering the item turns it off; after that none of the
    // outside sources may seek.
    t.app->mainWindow->resumeOpenedFilesAction->trigger();
    for (const Source& source : outside) {
        SCOPED_TRACE(source.name);
        t.player.calls.clear();
        source.open(t, film);
        t.ticks(7);
        EXPECT_TRUE(t.player.callsTo("setPosition(").isEmpty());
        EXPECT_FALSE(notice(t).startsWith("Resumed"));
    }
}

TEST(OpenedFromOutside, NearItsEndOrWatchedToItsEndItStartsAgain)
{
    TestPlayer t;
    t.ticks(1);
    const QString film = t.makeFile("film.mkv");
    // Elapsed in hundredths against an hour of 360000: 359750, 2.5 s before the end, still
    // resumes, while 359850, 1.5 s before, and the end itself start again, and so does 0.
    const struct { const char* elapsed; bool resumes; } cases[] = {
        {"359750", true}, {"359850", false}, {"360000", false}, {"0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        knownAt(t, film, c.elapsed);
        t.player.calls.clear();
        t.app->mainWindow->filesDropped({film});
        t.ticks(7);
        EXPECT_EQ(t.player.callsTo("setPosition(").size(), c.resumes ? 1 : 0);
    }
    // Played to its end a minute after the tick last wrote its record: watched to the end all the same.
    knownAt(t, film);
    t.app->mainWindow->filesDropped({film});
    t.ticks(7);
    // A minute before the end is 3540000 ms; after 101 ticks the record holds 354000 hundredths.
    t.player.positionMs = HourMs - 60000;
    t.ticks(101);
    ASSERT_EQ(elapsedOf(t, film), "354000");
    t.player.raiseStop();
    // Stopping marks the record with the full 360000 even though the last recorded position was a
    // minute earlier.
    EXPECT_EQ(elapsedOf(t, film), "360000");
    t.player.calls.clear();
    t.app->mainWindow->filesDropped({film});
    t.ticks(7);
    EXPECT_TRUE(t.player.callsTo("setPosition(").isEmpty());

    // An engine error half-way ends no film watched; one at the very end (no sound device all along) does.
    const struct { qint64 at; bool watched; } errors[] = {{HourMs / 2, false}, {HourMs - 500, true}};
    for (const auto& e : errors) {
        knownAt(t, film);
        t.app->mainWindow->filesDropped({film});
        t.ticks(7);
        t.player.positionMs = e.at;
        t.ticks(2);
        // The error text is set only around this stop and cleared at once, so later stops in the
        // loop end without an error.
        t.player.endError = "audio output initialization failed";
        t.player.raiseStop();
        t.player.endError.clear();
        // Watched means the record now holds the full hour: true for an error 500 ms before the
        // end, false for one half-way through.
        EXPECT_EQ(elapsedOf(t, film) == "360000", e.watched) << e.at;
    }
}

TEST(OpenedFromOutside, AFileQueuedBehindAnotherGoesOnWhenItPlaysOneQueuedInTheEditorNot)
{
    TestPlayer t;
    t.ticks(1);
    const QString first = t.makeFile("first.mkv"), second = t.makeFile("second.mkv");
    t.player.durationMs = HourMs;
    // The second file's record says 50000 hundredths, so resuming it seeks to 500000 ms.
    t.state().LibraryList = {TestRecord("20260101100000", second, "50000", "01:00:00", "none")};
    // Both files go in one hand-off; the first tick starts the first file, and the next tick
    // queues the second behind it.
    SendHandOff(t.mailbox, QStringList{first, second});
    t.app->mainWindow->onHandOffTick();
    t.ticks(7);
    ASSERT_EQ(t.state().CurrentFile, first);
    t.app->mainWindow->onHandOffTick();
    ASSERT_EQ(t.state().QueuedList.size(), 1) << "the second waits behind the one just started";
    t.player.calls.clear();
    // The first film's stop starts the queued second, which resumes from its record.
    t.player.raiseStop();
    t.ticks(7);
    ASSERT_EQ(t.state().CurrentFile, second);
    EXPECT_EQ(t.player.callsTo("setPosition("), QStringList{"setPosition(500000)"});

    // Queued from the editor's list, the same file starts from the start, as it always did.
    t.state().QueuedList << t.state().LibraryList.first();
    t.player.calls.clear();
    t.player.raiseStop();
    t.ticks(7);
    ASSERT_EQ(t.state().CurrentFile, second);
    EXPECT_TRUE(t.player.callsTo("setPosition(").isEmpty());
}

TEST(OpenedFromOutside, SeveralFilesFromTheOpenDialogPlayTheFirstAndQueueTheOthers)
{
    TestPlayer t;
    t.ticks(1);
    const QStringList chosen = {t.makeFile("one.mkv"), t.makeFile("two.mkv"), t.makeFile("three.mp3")};
    // The open dialog answers with three files, two video files and one audio file.
    t.dialogs.openAnswers = chosen;
    t.app->mainWindow->showOpenFileDialog();
    EXPECT_TRUE(t.dialogs.openFilters.last().startsWith("All Media Files|*.avi;*.mp4;"));
    EXPECT_TRUE(t.dialogs.openFilters.last().contains(";*.m2ts;*.mp3;*.wma;")) << "video and audio together";
    t.ticks(7);
    EXPECT_EQ(t.state().CurrentFile, chosen[0]);
    QStringList queued;
    for (int second = 0; second < 2; ++second) {
        t.player.positionMs = 1000 * (second + 1);
        t.app->mainWindow->onHandOffTick();
        // Each hand-off tick queues one more chosen file, and the notice names it.
        EXPECT_TRUE(notice(t).contains(NameOfPath(chosen[second + 1]))) << notice(t).toStdString();
    }
    for (const QString& line : t.state().QueuedList) queued << RecordField(line, Field::FileName).toString();
    // The queue holds the second and third choices in the order they were chosen.
    EXPECT_EQ(queued, chosen.mid(1));
}

TEST(OpenDialogFilter, AllMediaFilesComeFirst)
{
    // Extensions come as pipe-delimited lists, video first and audio second; each ".ext" becomes
    // "*.ext;", All Media lists video then audio, and All Files "*.*;" comes last.
    EXPECT_EQ(OpenDialogFilter("|.avi|.mkv|", "|.mp3|"),
              "All Media Files|*.avi;*.mkv;*.mp3;|Video Files|*.avi;*.mkv;|Audio Files|*.mp3;|All Files|*.*;");
    // With no video extensions the Video Files group stays empty, but it is still listed.
    EXPECT_EQ(OpenDialogFilter("", "|.mp3|"), "All Media Files|*.mp3;|Video Files||Audio Files|*.mp3;|All Files|*.*;");
    // In Qt's ";;" form the first filter lists each pattern once in lower case and once in upper
    // case, separated by spaces.
    EXPECT_EQ(qtNameFilters(OpenDialogFilter("|.avi|", "|.mp3|")).section(";;", 0, 0), "All Media Files (*.avi *.mp3 *.AVI *.MP3)");
}

// A playlist of three films shown in the editor.
class ThroughTheList : public testing::Test {
protected:
    TestPlayer t;
    PlaylistEditor& editor() { return *t.app->playlistEditor; }
    // The films' paths, in the order their rows show in the editor.
    QStringList films;
    void SetUp() override
    {
        t.ticks(1);
        for (const char* name : {"ep1.mkv", "ep2.mkv", "ep3.mkv"}) films << t.makeFile(name);
        // Each film gets a record in the "Series" playlist with nothing watched and a length of 40
        // minutes.
        for (const QString& film : films) t.state().LibraryList << TestRecord("20260101100000", film, "0", "00:40:00", "Series");
        t.app->store.entries << EntryLine("Series", "0", "0");
        editor().ShowEntries();
        editor().show();
        // Row 3 is the Series entry in the editor's list as this setup builds it; clicking it
        // fills FileBox with the three films.
        editor().CatBox->setCurrentRow(3);
        editor().CatBoxClicked();
    }
    void doubleClickRow(int row)
    {
        const QRect place = editor().FileBox->visualRect(editor().FileBox->model()->index(row, 0));
        QTest::mouseClick(editor().FileBox->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(editor().FileBox->viewport(), Qt::LeftButton, {}, place.center());
        t.ticks(7);
    }
    // Raises the engine's stop for the current film, then gives eight ticks for whatever plays
    // next to start.
    void end()
    {
        t.player.raiseStop();
        t.ticks(8);
    }
};

TEST_F(ThroughTheList, EachEndPlaysTheNextLineUntilTheListsEnd)
{
    doubleClickRow(0);
    ASSERT_EQ(t.state().CurrentFile, films[0]);
    for (int next = 1; next < 3; ++next) {
        end();
        EXPECT_EQ(t.state().CurrentFile, films[next]);
        // The editor's selected row moves with the playing film.
        EXPECT_EQ(editor().itemIndex(), next) << "the list walks on as Next walks it";
    }
    t.player.calls.clear();
    end();
    EXPECT_FALSE(t.state().FileLoaded);
    // After the last row nothing is loaded and no setFile call is made, only the notice.
    EXPECT_TRUE(t.player.callsTo("setFile(").isEmpty());
    EXPECT_EQ(notice(t), "End of Playlist..");
}

TEST_F(ThroughTheList, WhatFollowedBeforeStillComesFirstAndTheOptionTurnsItOff)
{
    const QString other = t.makeFile("other.mkv");
    struct Case {
        const char* name;
        std::function<void(TestPlayer&)> arrange;
        QString follows;   // empty: nothing
    };
    // Each case either puts a file ahead of the list's next row or stops the list from going on.
    const Case cases[] = {
        {"a linked file", [&](TestPlayer& p) { p.state().LinkedNextFile = other; }, other},
        {"Repeat", [](TestPlayer& p) { p.app->mainWindow->repeatAction->trigger(); }, films[0]},
        {"a queued file", [&](TestPlayer& p) { p.state().QueuedList << TestRecord("1", other, "0", "00:01:00", "none"); }, other},
        {"the option off", [](TestPlayer& p) { p.app->mainWindow->playThroughListAction->trigger(); }, QString()},
        {"a file from outside the list", [&](TestPlayer& p) {
             p.app->mainWindow->filesDropped({other});
             p.ticks(7);
         }, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doubleClickRow(0);
        c.arrange(t);
        t.player.calls.clear();
        end();
        // Exactly one setFile for the file expected to follow, or none when nothing should.
        EXPECT_EQ(t.player.callsTo("setFile("), c.follows.isEmpty() ? QStringList() : QStringList{"setFile(" + c.follows + ")"});
        // Back to how it was.
        t.state().LinkedNextFile.clear();
        t.app->mainWindow->repeatAction->setChecked(false);
        t.app->mainWindow->playThroughListAction->setChecked(true);
        t.state().QueuedList.clear();
        // Stopping ends the film before the next case starts the first row again.
        t.app->mainWindow->stopButtonClicked();
    }
}

TEST_F(ThroughTheList, PreviousAndNextWalkTheListAndThePlayGoesOnFromThere)
{
    doubleClickRow(0);
    // Next moves to ep2, and the end of ep2 then plays ep3, so the list goes on from where Next
    // left it.
    t.app->mainWindow->nextButtonClicked();
    t.ticks(7);
    EXPECT_EQ(t.state().CurrentFile, films[1]);
    end();
    EXPECT_EQ(t.state().CurrentFile, films[2]);
    // Two Previous steps from ep3 lead back to ep1.
    t.app->mainWindow->previousButtonClicked();
    t.app->mainWindow->previousButtonClicked();
    t.ticks(7);
    EXPECT_EQ(t.state().CurrentFile, films[0]);
    // Previous on the first row stays there and only shows the notice.
    t.app->mainWindow->previousButtonClicked();
    EXPECT_EQ(notice(t), "Start of Playlist..");
}

TEST(StartOptions, ResumingAndPlayingThroughAreKeptInTheSettingsFile)
{
    // Both players use the same data folder; the first is in its own scope and is destroyed before
    // the file is read and the second player starts.
    QTemporaryDir data;
    {
        TestPlayer t({}, data.path());
        EXPECT_TRUE(t.app->mainWindow->resumeOpenedFilesAction->isChecked());
        EXPECT_TRUE(t.app->mainWindow->playThroughListAction->isChecked());
        t.app->mainWindow->resumeOpenedFilesAction->trigger();
        t.app->mainWindow->playThroughListAction->trigger();
        t.app->mainWindow->SaveConfig();
    }
    const QStringList lines = readTextLines(data.path() + "/config");
    // Settings numbers count from 1, so each value sits on the line before its number.
    ASSERT_GE(lines.size(), Settings::PlayThroughList);
    EXPECT_EQ(lines[Settings::ResumeOpenedFiles - 1], "0");
    EXPECT_EQ(lines[Settings::PlayThroughList - 1], "0");
    TestPlayer again({}, data.path());
    EXPECT_FALSE(again.app->mainWindow->resumeOpenedFilesAction->isChecked());
    EXPECT_FALSE(again.state().ResumeOpenedFiles);
    EXPECT_FALSE(again.state().PlayThroughList);
}

TEST(StartOptions, AFreshInstallationShowsFilmsInTheirOwnShapeAndAStoredChoiceIsKept)
{
    TestPlayer fresh;
    EXPECT_EQ(fresh.state().AspectMode, 3) << "Derived (As Recorded)";
    QTemporaryDir data;
    {
        TestPlayer t({}, data.path());
        // Aspect mode 0 is chosen and made the startup aspect before the settings are saved.
        t.app->mainWindow->chooseAspectMode(0);
        t.app->mainWindow->setStartupAspect();
        t.app->mainWindow->SaveConfig();
    }
    TestPlayer again({}, data.path());
    EXPECT_EQ(again.state().AspectMode, 0) << "the 16:9 the user chose";
}

TEST(StartOptions, TheFirstFilmOfAFreshInstallationIsShownInItsOwnShape)
{
    TestPlayer t;
    t.ticks(1);
    const struct { int width, height; } films[] = {{640, 272}, {640, 480}};   // 2.35:1, then 4:3
    for (const auto& film : films) {
        t.player.width = film.width;
        t.player.height = film.height;
        // Each film gets a name of its own from its size, "film 640272.mkv" and "film 640480.mkv".
        t.app->mainWindow->filesDropped({t.makeFile(QString("film %1.mkv").arg(film.width * 1000 + film.height))});
        t.ticks(7);
        const QSize shown = t.app->mainWindow->playerView->size();
        // The shown picture's ratio must be within 0.02 of the film's, for example 640 / 272 ≈
        // 2.353.
        EXPECT_NEAR(double(shown.width()) / shown.height(), double(film.width) / film.height, 0.02) << film.height;
    }
}

TEST(EditorFiles, AddFilesAndAddFolderFromTheMenuAndTheToolBar)
{
    TestPlayer t;
    t.ticks(1);
    PlaylistEditor& editor = *t.app->playlistEditor;
    t.app->store.entries << EntryLine("Films", "0", "0");
    editor.ShowEntries();
    const QStringList picked = {t.makeFile("a.mkv"), t.makeFile("b.mp3")};
    QDir(t.folder.path()).mkpath("season/extras");
    const QString season = t.folder.path() + "/season";
    // Two files at the top of the folder and one in the extras sub-folder; adding the folder must
    // give three rows, so the sub-folder's file is included.
    for (const char* name : {"/e1.mkv", "/e2.mkv", "/extras/x.mkv"}) QFile(season + name).open(QIODevice::WriteOnly);

    // On History nothing can be added: the user is told before any dialog opens.
    editor.CatBox->setCurrentRow(0);
    editor.CatBoxClicked();
    editor.addFilesAction->trigger();
    // No open dialog was shown, because no filter was recorded, and the first info message tells
    // the user why.
    EXPECT_TRUE(t.dialogs.openFilters.isEmpty());
    EXPECT_EQ(t.dialogs.infos.value(0), "Please select a playlist to add files to..");

    editor.CatBox->setCurrentRow(2);
    editor.CatBoxClicked();
    t.dialogs.openAnswers = picked;
    // The tool-bar button is found by its object name and does the same as the menu item.
    editor.findChild<QToolButton*>("addFilesButton")->click();
    ASSERT_EQ(editor.rows().size(), 2);
    EXPECT_TRUE(t.dialogs.openFilters.last().startsWith("All Media Files|"));

    t.dialogs.folderAnswer = season;
    t.dialogs.askAnswer = "Season";
    editor.addFolderAction->trigger();
    // The folder is imported in the background, so the test polls for up to 10000 ms until the
    // import ends with three rows.
    ASSERT_TRUE(waitUntil([&] { return !editor.importRunning() && editor.rows().size() == 3; }, 10000));
    EXPECT_EQ(t.dialogs.questions.size(), 1) << "asked as for a dropped folder";
    // The new playlist is named with the answer given to the one question.
    EXPECT_EQ(ParseEntry(editor.CatBox->currentItem()->text()).name, "Season");
    // An empty folder answer stands for a cancelled dialog: the dialog opened a second time, but
    // no question followed.
    t.dialogs.folderAnswer.clear();
    editor.findChild<QToolButton*>("addFolderButton")->click();
    EXPECT_EQ(t.dialogs.folderCaptions.size(), 2);
    EXPECT_EQ(t.dialogs.questions.size(), 1) << "a cancelled folder dialog asks nothing";
}

TEST(EditorFiles, EveryIconOfTheTitleAndTheToolBarsHasAHint)
{
    TestPlayer t;
    t.ticks(1);
    PlaylistEditor& editor = *t.app->playlistEditor;
    // controlPanel is cast to QWidget* so all three bars share one type in the list.
    for (QWidget* bar : {editor.titlePanel, editor.categoryToolBar, static_cast<QWidget*>(editor.controlPanel)})
        for (const QToolButton* button : bar->findChildren<QToolButton*>())
            if (!button->icon().isNull()) EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
}

TEST(SubtitleCredit, ShowsOnlyBeforeTheFilesFirstCue)
{
    const QString nb = FieldSeparator;
    struct Case { const char* name; QStringList srt; QString creditEnd; };
    // entries[1] is where the credit ends: a first cue at 2 s gives 199, one at 1.5 s gives 149, a
    // late cue gives 300, and a cue at half a second or earlier gives -1, no credit.
    const Case cases[] = {
        {"first cue late", {"00:00:05,000 --> 00:00:06,000", "Late", ""}, "300"},
        {"first cue at 2 s", {"00:00:02,000 --> 00:00:04,000", "Early", ""}, "199"},
        {"first cue at half a second", {"00:00:00,500 --> 00:00:04,000", "Earlier", ""}, "-1"},
        {"first cue at 0", {"00:00:00,000 --> 00:00:01,000", "At once", ""}, "-1"},
        {"an early cue listed later", {"00:00:09,000 --> 00:00:10,000", "Nine", "", "00:00:01,500 --> 00:00:02,000", "One", ""}, "149"},
    };
    for (const Case& c : cases) {
        const QStringList entries = ParseSrt(c.srt);
        EXPECT_EQ(entries[1], c.creditEnd) << c.name;
        // Times are checked from 0 to 300 in steps of 10, in the same unit as the cues.
        for (qint64 t = 0; t <= 300; t += 10) {
            bool gap = false;
            const int shown = SubtitleEntryAt(entries, t, gap);
            if (shown == 0) {
                // Cues start at index 3 and come in threes, each with its start and end first;
                // while the credit, entry 0, is shown, no cue may cover the time.
                for (qsizetype i = 3; i + 1 < entries.size(); i += 3)
                    EXPECT_FALSE(TextToInt(entries[i]) <= t && t <= TextToInt(entries[i + 1]))
                        << c.name << ": the credit over a cue at " << t;
            }
        }
    }
    QStringList sub;
    // A first line of "{1}{1}25" sets 25 frames a second, so frame 25 is 1 s, which leaves no
    // credit, and frame 60 is 2.4 s, which ends the credit at 239.
    ParseSub({"{1}{1}25", "{25}{75}Hello"}, sub);
    EXPECT_EQ(sub[1], "-1") << "one second in: too little room for the credit";
    ParseSub({"{1}{1}25", "{60}{75}Later"}, sub);
    EXPECT_EQ(sub[1], "239");
}

} // namespace
