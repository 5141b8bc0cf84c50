// The request road: a name written into the request is opened by the tick.
#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "platform/ShadowLabel.h"
#include "app/AudioControls.h"
#include "app/VideoControls.h"
#include "app/PlaylistEditor.h"
#include "playback/PlayRequest.h"
#include "support/Records.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fixture owns a full scripted player, and form() reaches its main window. Every test here
// starts after one tick has already run.
class PlayRequest : public testing::Test {
protected:
    TestPlayer t;
    MainWindow& form() { return *t.app->mainWindow; }
    // Runs the first tick's start-up so later ticks only serve requests.
    void SetUp() override { t.ticks(1); }
};

// The bar maximum is the duration in 10 ms units: 61230 ms / 10 = 6123. Both windows must show the
// same status text and the same maximum.
TEST_F(PlayRequest, OpensInTheSixthTickAfterFiveLoadingTicks)
{
    const QString f = t.makeFile("first film.mkv");
    t.player.durationMs = 61230;
    // A name written into PendingFile is the only request; the tick picks it up. Five ticks only
    // show "Loading" and make no play call.
    t.state().PendingFile = f;
    t.ticks(5);
    EXPECT_EQ(form().statusLabel->text(), "Loading: first film.mkv");
    EXPECT_EQ(t.app->playlistEditor->statusLabel->text(), "Loading: first film.mkv");
    EXPECT_TRUE(t.player.callsTo("play(").isEmpty());
    // The sixth tick opens the file. It clears PendingFile and LoadDelay and records the file as
    // CurrentFile.
    t.ticks(1);
    EXPECT_EQ(t.player.callsTo("play("), QStringList{"play()"});
    EXPECT_TRUE(t.state().FileLoaded);
    EXPECT_TRUE(t.state().PendingFile.isEmpty());
    EXPECT_EQ(t.state().LoadDelay, 0);
    EXPECT_EQ(t.state().CurrentFile, f);
    EXPECT_EQ(form().statusLabel->text(), "Playing: first film.mkv");
    EXPECT_EQ(t.app->playlistEditor->statusLabel->text(), "Playing: first film.mkv");
    EXPECT_EQ(form().framepos->maximum(), 6123);
    EXPECT_EQ(t.app->playlistEditor->framepos->maximum(), 6123);
}

// A second request at tick 3 replaces the first before the open happens. Only b reaches setFile,
// and play runs exactly once even over ten ticks.
TEST_F(PlayRequest, TwoRequestsWithinFiveTicksOpenOnlyTheLaterOnceAndOnce)
{
    const QString first = t.makeFile("a.mp4"), second = t.makeFile("b.mp4");
    t.state().PendingFile = first;
    t.ticks(3);
    t.state().PendingFile = second;
    t.ticks(10);
    EXPECT_EQ(t.player.callsTo("setFile("), QStringList{"setFile(" + second + ")"});
    EXPECT_EQ(t.player.callsTo("play("), QStringList{"play()"});
}

// Each call is looked up from just past the previous match. A missing call (indexOf gives -1) or
// one that comes too early fails ASSERT_GT. Here the volume bar at 150 reaches the player as
// setVolume(0, 750).
TEST_F(PlayRequest, OpenCallsFollowTheirOrder)
{
    const QString f = t.makeFile("c.mp4");
    form().VolBar->setValue(150);
    t.state().PendingFile = f;
    t.ticks(6);
    const QStringList& calls = t.player.calls;
    const QStringList order = {"stop()", "setDefaultDeinterlace(true)", "setZoomRatio(0)",
                               "clearAudioEffects(-1)", "clearVideoEffects()", "setAudioOn(true)",
                               "setFile(" + f + ")", "play()", "setBalance(0, 0)",
                               "setVolume(0, 750)"};
    qsizetype at = -1;
    for (const QString& call : order) {
        const qsizetype next = calls.indexOf(call, at + 1);
        ASSERT_GT(next, at) << call.toStdString() << " missing or out of order in " << calls.join(" ").toStdString();
        at = next;
    }
    // All ten equalizer bands are set on each open. Amplify belongs to the effect chain, which is
    // off by default in the scripted player.
    EXPECT_EQ(t.player.callsTo("setEqualizerBand(").size(), 10);
    EXPECT_TRUE(t.player.callsTo("setAmplify(").isEmpty()) << "effects are off";
}

// The second file has no video stream, so the size from the earlier video file must stay.
TEST_F(PlayRequest, StreamSizeIsTakenOnlyFromAFileWithVideo)
{
    t.player.width = 1280;
    t.player.height = 720;
    t.state().PendingFile = t.makeFile("v.mp4");
    t.ticks(6);
    EXPECT_EQ(t.state().VideoWidth, 1280);
    EXPECT_EQ(t.state().VideoHeight, 720);
    t.player.videoStreams = 0;
    t.state().PendingFile = t.makeFile("song.mp3");
    t.ticks(6);
    EXPECT_EQ(t.state().VideoWidth, 1280);
    EXPECT_EQ(t.state().VideoHeight, 720);
}

// With a display size, VideoWidth and VideoHeight take it rather than the stored size. Mode 3 then
// gives a width of 335 x 1024/576 = 595.5, cut to 595. The x of 58 is (712 - 595) / 2 = 58.5, cut
// down.
TEST_F(PlayRequest, DerivedAspectTakesTheDisplaySizeOfNonSquarePixels)
{
    t.player.width = 720;   // DVD PAL stored 720 x 576, shown 16:9
    t.player.height = 576;
    t.player.displaySize = QSize(1024, 576);
    t.state().PendingFile = t.makeFile("anamorphic.vob");
    t.ticks(6);
    EXPECT_EQ(t.state().VideoWidth, 1024);
    EXPECT_EQ(t.state().VideoHeight, 576);
    form().chooseAspectMode(3);
    EXPECT_EQ(form().playerView->geometry(), QRect(58, 0, 595, 335)) << "335 x 1024/576 = 595.5";
}

// With audio effects on, the open builds the chain once (amplify and 3D sound). BassRamp is
// already at 49 by the end of that same tick.
TEST_F(PlayRequest, AudioEffectsBuildTheChainAndStartTheBassRamp)
{
    t.player.audioEffects = true;
    t.state().PendingFile = t.makeFile("e.mp4");
    t.ticks(6);
    EXPECT_EQ(t.player.callsTo("setAmplify(").size(), 1);
    EXPECT_EQ(t.player.callsTo("setSound3D(").size(), 1);
    // The ramp has started in the opening tick itself (its duty runs after the open).
    EXPECT_EQ(t.state().BassRamp, 49);
}

// A name that does not exist is refused before anything touches the player. No stop is called, the
// playing file stays current and loaded, and the request is still cleared.
TEST_F(PlayRequest, MissingFileIsReportedAndTheFilePlayingKeepsPlaying)
{
    const QString playing = t.makeFile("playing.mp4");
    t.state().PendingFile = playing;
    t.ticks(6);
    t.player.calls.clear();
    const QString gone = t.folder.path() + "/gone.mp4";
    t.state().PendingFile = gone;
    t.ticks(6);
    EXPECT_EQ(t.dialogs.infos, QStringList{"Sorry Master, gone.mp4 cannot be played: no such file.\n\n" + gone});
    EXPECT_TRUE(t.player.callsTo("stop(").isEmpty());
    EXPECT_TRUE(t.state().FileLoaded);
    EXPECT_EQ(t.state().CurrentFile, playing);
    EXPECT_TRUE(t.state().PendingFile.isEmpty()) << "a consumed request is not retried";
}

// Here the file exists but the player fails to open it. The message gives the reason, FileLoaded
// drops to false, and the last player call is stop().
TEST_F(PlayRequest, FailingOpenSaysWhyAndClearsFileLoaded)
{
    t.state().PendingFile = t.makeFile("ok.mp4");
    t.ticks(6);
    const QString bad = t.makeFile("notes.txt", "not media");
    t.player.failingFiles << bad;
    t.state().PendingFile = bad;
    t.ticks(6);
    EXPECT_EQ(t.dialogs.infos, QStringList{"Sorry Master, notes.txt cannot be played: not a media file.\n\n" + bad});
    EXPECT_FALSE(t.state().FileLoaded);
    EXPECT_EQ(t.player.calls.last(), "stop()");
}

// Runs the folder and missing-file refusals twice: once with nothing loaded and once while a file
// plays. The message uses UserName in place of "Master". setFile is never called, and both
// windows' titles keep their previous text.
TEST_F(PlayRequest, AFolderOrAMissingFileCannotBeLocatedAndTheTitleSaysWhatPlays)
{
    t.state().UserName = "Alex";
    QDir(t.folder.path()).mkdir("Season 1");
    const QString folder = t.folder.path() + "/Season 1", gone = t.folder.path() + "/gone.mp4";
    const QString playing = t.makeFile("playing.mp4");
    for (const bool loaded : {false, true}) {
        if (loaded) {
            t.state().PendingFile = playing;
            t.ticks(6);
        }
        for (const QString& name : {folder, gone}) {
            SCOPED_TRACE(name.toStdString() + (loaded ? " while a file plays" : " with nothing loaded"));
            t.dialogs.infos.clear();
            t.player.calls.clear();
            t.state().PendingFile = name;
            t.ticks(6);
            const QString why = name == folder ? "a folder, not a media file" : "no such file";
            EXPECT_EQ(t.dialogs.infos, QStringList{"Sorry Alex, " + NameOfPath(name) + " cannot be played: " + why + ".\n\n" + name});
            EXPECT_TRUE(t.player.callsTo("setFile(").isEmpty());
            EXPECT_EQ(t.state().FileLoaded, loaded);
            const QString title = loaded ? "Playing: playing.mp4" : "No media loaded..";
            EXPECT_EQ(form().statusLabel->text(), title);
            EXPECT_EQ(t.app->playlistEditor->statusLabel->text(), title);
        }
    }
}

// The first open counts a view, raising the record's count from 3 to 4. requestReopen reopens the
// same file at the player's live position (754321), not at the saved record's. Pause is kept and
// no view is counted. A plain PendingFile request for the same file is a new play and counts a
// view (4 to 5).
TEST_F(PlayRequest, AReopenOfThePlayingFileGoesOnWhereItIsAsTheSamePlay)
{
    const QString f = t.makeFile("long.mkv");
    t.state().LibraryList = {TestRecord("20260101000000", f, "1000", "01:00:00", "none", {}, "3")};
    t.player.durationMs = 3600000;
    t.state().PendingFile = f;
    t.ticks(6);
    ASSERT_EQ(SplitRecord(t.state().LibraryList[0])[Field::ViewCount], "4");
    form().pauseButtonClicked();
    ASSERT_TRUE(t.state().Paused);
    t.player.positionMs = 754321;   // the record says 10 s: it is written now and then
    t.player.calls.clear();
    t.state().requestReopen();
    t.ticks(6);
    EXPECT_EQ(t.player.callsTo("setFile("), QStringList{"setFile(" + f + ")"});
    EXPECT_EQ(t.player.callsTo("setPosition("), QStringList{"setPosition(754321)"});
    EXPECT_TRUE(t.state().Paused) << "paused it was, paused it stays";
    EXPECT_EQ(SplitRecord(t.state().LibraryList[0])[Field::ViewCount], "4") << "no view counted";

    t.state().PendingFile = f;   // asked for by the user: a new play
    t.ticks(6);
    EXPECT_EQ(SplitRecord(t.state().LibraryList[0])[Field::ViewCount], "5");
}

// ResumePosition is in 10 ms units, so 12345 seeks to 123450 ms. It is reset to 0 once used.
TEST_F(PlayRequest, ResumePositionSeeksAfterTheOpen)
{
    t.player.durationMs = 3600000;
    t.state().PendingFile = t.makeFile("r.mp4");
    t.state().ResumePosition = 12345;
    t.ticks(6);
    EXPECT_EQ(t.player.callsTo("setPosition("), QStringList{"setPosition(123450)"});
    EXPECT_EQ(t.state().ResumePosition, 0);
}

// Records are joined by FieldSeparator; the third field is the saved position. The play button
// takes the record at CurrentRecord (index 1) and requests its file. The saved 12345 becomes
// setPosition(123450). Pressing play again on a loaded file resumes it and clears Paused.
TEST_F(PlayRequest, PlayReopensTheLastRecordWhereItWasLeft)
{
    const QString f = t.makeFile("last.mkv");
    const QString nb = FieldSeparator;
    t.state().LibraryList = {"20260101000000" + nb + "/elsewhere.mkv" + nb + "5" + nb,
                             "20260102000000" + nb + f + nb + "12345" + nb};
    t.state().CurrentRecord = 1;
    t.player.durationMs = 3600000;
    form().playButtonClicked();
    EXPECT_EQ(t.state().PendingFile, f);
    t.ticks(6);
    EXPECT_EQ(t.player.callsTo("setPosition("), QStringList{"setPosition(123450)"});
    form().playButtonClicked();
    EXPECT_EQ(t.player.calls.last(), "resume()");
    EXPECT_FALSE(t.state().Paused);
}

// With no records, the play button requests nothing and does not call resume.
TEST_F(PlayRequest, PlayWithAnEmptyLibraryDoesNothing)
{
    form().playButtonClicked();
    EXPECT_TRUE(t.state().PendingFile.isEmpty());
    EXPECT_TRUE(t.player.calls.isEmpty() || !t.player.calls.contains("resume()"));
}

// At the end of media, a linked next file wins over Repeat and becomes the request. FileLoaded is
// cleared at once. With no link, Repeat requests the same file again, so setFile runs twice in
// total.
TEST_F(PlayRequest, EndOfMediaFollowsLinkThenRepeat)
{
    const QString f = t.makeFile("ep1.mkv");
    t.state().PendingFile = f;
    t.ticks(6);
    form().repeatAction->setChecked(true);
    t.state().LinkedNextFile = "/films/ep2.mkv";
    t.player.raiseStop();
    EXPECT_FALSE(t.state().FileLoaded);
    EXPECT_EQ(t.state().PendingFile, "/films/ep2.mkv");
    t.state().LinkedNextFile.clear();
    t.player.raiseStop();
    EXPECT_EQ(t.state().PendingFile, f);
    t.ticks(6);
    EXPECT_EQ(t.player.callsTo("setFile(").size(), 2) << "Repeat reopens the same file";
}

// Shut down on end only happens with an empty queue. Then the power-off command is started through
// the shell and the main window hides.
TEST_F(PlayRequest, EndOfMediaShutsDownOnlyWhenNothingIsQueued)
{
    form().ShutDownWindows->setChecked(true);
    t.state().QueuedList << "queued line";
    t.player.raiseStop();
    EXPECT_TRUE(t.shell.started.isEmpty());
    EXPECT_TRUE(form().isVisible());
    t.state().QueuedList.clear();
    t.player.raiseStop();
    EXPECT_EQ(t.shell.started, QStringList{"/usr/bin/systemctl poweroff -i"});
    EXPECT_FALSE(form().isVisible());
}

// StartPaused is consumed by the open: pause() is the last player call and the flag goes back to
// false.
TEST_F(PlayRequest, StartPausedOpensPaused)
{
    t.state().StartPaused = true;
    t.state().PendingFile = t.makeFile("p.mp4");
    t.ticks(6);
    EXPECT_EQ(t.player.calls.last(), "pause()");
    EXPECT_TRUE(t.state().Paused);
    EXPECT_FALSE(t.state().StartPaused);
}

// Opening a file puts both zoom sliders back to 0.
TEST_F(PlayRequest, ResetZoomClearsBothZoomSliders)
{
    t.app->videoControls->ZoomX->setValue(20);
    t.app->videoControls->ZoomY->setValue(30);
    t.state().PendingFile = t.makeFile("z.mp4");
    t.ticks(6);
    EXPECT_EQ(t.app->videoControls->ZoomX->value(), 0);
    EXPECT_EQ(t.app->videoControls->ZoomY->value(), 0);
}

// Each extension list is bar-separated and becomes a ';'-ended pattern list. All Media joins video
// then audio. An empty audio list still yields an "Audio Files|" group with nothing after it.
TEST(OpenDialogFilter, FromTheExtensionLists)
{
    EXPECT_EQ(OpenDialogFilter("|.avi|.mp4|.m4v|.mpg|.wmv|.mkv|.flv|.mov|.mpeg|.3gp|.3g2|.m2v|.mpe|.mpv|.vob|",
                               "|.mp3|.wma|.wav|"),
              "All Media Files|*.avi;*.mp4;*.m4v;*.mpg;*.wmv;*.mkv;*.flv;*.mov;*.mpeg;*.3gp;*.3g2;*.m2v;*.mpe;*.mpv;*.vob;"
              "*.mp3;*.wma;*.wav;"
              "|Video Files|*.avi;*.mp4;*.m4v;*.mpg;*.wmv;*.mkv;*.flv;*.mov;*.mpeg;*.3gp;*.3g2;*.m2v;*.mpe;*.mpv;*.vob;"
              "|Audio Files|*.mp3;*.wma;*.wav;|All Files|*.*;");
    EXPECT_EQ(OpenDialogFilter("|.avi|", ""), "All Media Files|*.avi;|Video Files|*.avi;|Audio Files||All Files|*.*;");
}

// The dialog's filter holds more extensions than the lists in the OpenDialogFilter test. The
// starting folder is the current file's folder with a trailing slash, or empty if nothing was
// played. A cancelled dialog (empty answer) requests nothing.
TEST_F(PlayRequest, OpenFileRequestsTheChosenFile)
{
    t.dialogs.openAnswer = "/films/chosen.mkv";
    form().showOpenFileDialog();
    EXPECT_EQ(t.state().PendingFile, "/films/chosen.mkv");
    EXPECT_TRUE(t.dialogs.openFilters.first().contains("*.webm;*.ogv;*.ts;*.m2ts;|Audio Files|"));
    EXPECT_TRUE(t.dialogs.openFilters.first().contains("*.wav;*.flac;*.ogg;*.opus;*.m4a;*.aac;|All Files"));
    EXPECT_EQ(t.dialogs.openFolders.first(), "") << "nothing played yet";
    t.state().CurrentFile = "/films/old/last.mkv";
    t.state().PendingFile.clear();
    t.dialogs.openAnswer.clear();
    form().showOpenFileDialog();
    EXPECT_TRUE(t.state().PendingFile.isEmpty());
    EXPECT_EQ(t.dialogs.openFolders.last(), "/films/old/") << "the folder of the last played file";
}

// Only the first dropped name becomes the request. A .SrT name, in any letter case, is not
// requested for playback.
TEST_F(PlayRequest, DropPlaysTheFirstFileOnly)
{
    form().filesDropped({"/films/one.mkv", "/films/two.mkv", "/films/three.mkv"});
    EXPECT_EQ(t.state().PendingFile, "/films/one.mkv");
    t.state().PendingFile.clear();
    form().filesDropped({"/films/one.SrT"});
    EXPECT_TRUE(t.state().PendingFile.isEmpty()) << "a subtitle file is attached, not played";
}

// The first argument becomes the request at start-up, with the status still at "No media
// loaded..". Each later argument is queued by one hand-off tick, with a notice naming it. Queue
// order must match argument order. Each end of media leads to the next queued file within seven
// ticks.
TEST(CommandLine, EveryArgumentIsPlayedOrQueuedInItsOrderWithItsNotice)
{
    QTemporaryDir folder;
    const QString a = folder.filePath("a.mp4"), b = folder.filePath("b.mp4"), c = folder.filePath("c.mp3");
    for (const QString& name : {a, b, c}) QFile(name).open(QIODevice::WriteOnly);
    TestPlayer t({a, b, c});
    EXPECT_EQ(t.state().PendingFile, a);
    EXPECT_EQ(t.app->mainWindow->statusLabel->text(), "No media loaded..");
    t.ticks(6);
    ASSERT_EQ(t.state().CurrentFile, a);
    QStringList queued;
    for (const QString& name : {b, c}) {
        t.app->mainWindow->onHandOffTick();
        EXPECT_EQ(t.app->noticeWindow->FlashLabel->text(), "Queued, not played now: " + NameOfPath(name) + " - another file has just started");
        queued << name;
    }
    QStringList names;
    for (const QString& line : t.state().QueuedList) names << SplitRecord(line)[Field::FileName];
    EXPECT_EQ(names, queued);
    for (const QString& name : {b, c}) {
        t.player.raiseStop();
        t.ticks(7);
        EXPECT_EQ(t.state().CurrentFile, name);
    }
}

// An end with an error text shows it in the notice and unloads the file. The queued file is then
// opened as after a normal end.
TEST_F(PlayRequest, AnEngineErrorEndsTheFileAndWhatFollowsFollows)
{
    const QString f = t.makeFile("song.flac");
    t.state().PendingFile = f;
    t.ticks(6);
    const QString next = t.makeFile("next.flac");
    t.state().QueuedList << TestRecord("1", next, "0", "00:01:00", "none", {}, "1");
    t.player.endError = "audio output initialization failed";
    t.player.raiseStop();
    EXPECT_FALSE(t.state().FileLoaded);
    EXPECT_EQ(t.app->noticeWindow->FlashLabel->text(), "Playback stopped: audio output initialization failed");
    t.player.endError.clear();
    t.ticks(7);
    EXPECT_EQ(t.state().CurrentFile, next) << "the queue is served as after any end";
    EXPECT_TRUE(t.state().FileLoaded);
}

// Duration is 60000 ms and resume points are in 10 ms units. 5700 (57 s, 3 s before the end)
// seeks, but 5800 and later do not. The point is cleared either way. A resume point set with a
// missing file must not move the file still playing.
TEST_F(PlayRequest, ResumePointsNearTheEndOrOfMissingFilesSeekNothing)
{
    t.player.durationMs = 60000;
    const struct { qint64 resume; bool seeks; } cases[] = {{5700, true}, {5800, false}, {5950, false}, {6000, false}};
    for (const auto& c : cases) {
        t.player.calls.clear();
        t.state().PendingFile = t.makeFile("clip.mkv");
        t.state().ResumePosition = c.resume;
        t.ticks(6);
        EXPECT_EQ(t.player.callsTo("setPosition(").size(), c.seeks ? 1 : 0) << c.resume;
        EXPECT_EQ(t.state().ResumePosition, 0);
    }
    t.player.calls.clear();
    t.state().PendingFile = t.folder.path() + "/gone.mkv";
    t.state().ResumePosition = 3000;
    t.ticks(6);
    EXPECT_TRUE(t.player.callsTo("setPosition(").isEmpty()) << "the file still playing does not jump";
    EXPECT_TRUE(t.state().FileLoaded);
}

// A name holding U+FFFD is refused with a UTF-8 message, and no library record is written for it.
TEST_F(PlayRequest, ANameThatIsNotUtf8IsRefusedByName)
{
    t.state().PendingFile = "/films/caf" + QString(QChar::ReplacementCharacter) + ".mkv";
    t.ticks(6);
    ASSERT_EQ(t.dialogs.infos.size(), 1);
    EXPECT_TRUE(t.dialogs.infos[0].contains("not valid UTF-8")) << t.dialogs.infos[0].toStdString();
    EXPECT_TRUE(t.state().LibraryList.isEmpty());
}

// Mute survives an open: the last volume call is 0 and the label shows X. Unmuting sends a nonzero
// volume again.
TEST_F(PlayRequest, OpeningWhileMutedStaysMuted)
{
    form().muteLabelClicked();
    t.state().PendingFile = t.makeFile("quiet.mkv");
    t.ticks(6);
    EXPECT_EQ(t.player.callsTo("setVolume(").last(), "setVolume(0, 0)");
    EXPECT_EQ(form().muteLabel->text(), "X");
    form().muteLabelClicked();
    EXPECT_NE(t.player.callsTo("setVolume(").last(), "setVolume(0, 0)");
}

// Two ends are checked: the player's stop event and the stop button. Both must clear every time
// read-out, the hover read-out set just before, the bar maximum and the duration colour. The
// status must change to "Last Played:".
TEST_F(PlayRequest, NothingOfAFileOutlivesItsEnd)
{
    t.player.durationMs = 600000;
    t.state().PendingFile = t.makeFile("long.mkv");
    t.ticks(6);
    t.player.positionMs = 120000;
    t.ticks(2);
    ASSERT_EQ(form().durationLabel->text(), "00:10:00");
    form().frameposMouseMoved(10, false);   // the hover read-out is up when the file ends
    for (auto end : {+[](TestPlayer& p) { p.player.raiseStop(); },
                     +[](TestPlayer& p) { p.app->mainWindow->stopButtonClicked(); }}) {
        t.state().PendingFile = t.makeFile("long.mkv");
        t.ticks(6);
        end(t);
        EXPECT_EQ(form().durationLabel->text(), "00:00:00");
        EXPECT_EQ(form().remainingTimeLabel->text(), "00:00:00");
        EXPECT_EQ(form().elapsedLabel->text(), "00:00:00");
        EXPECT_EQ(form().durationLabel->palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_EQ(t.app->playlistEditor->durationLabel->text(), "00:00:00");
        EXPECT_EQ(form().framepos->maximum(), 0);
        EXPECT_TRUE(form().statusLabel->text().startsWith("Last Played: long.mkv"));
    }
}

TEST_F(PlayRequest, EngineSubtitleFormatsGoToTheEngineAndFollowTheSwitch)
{
    const QString film = t.makeFile("film.mkv");
    t.makeFile("film.ass", "[Script Info]");
    t.makeFile("film.idx", "# VobSub index");
    t.makeFile("film.sub", QByteArray("\x00\x00\x01\xba", 4));   // the binary half of the VobSub pair
    t.state().PendingFile = film;
    t.ticks(6);
    EXPECT_EQ(t.player.callsTo("addSubtitleTrack("),
              (QStringList{"addSubtitleTrack(" + t.folder.path() + "/film.idx)",
                           "addSubtitleTrack(" + t.folder.path() + "/film.ass)"}));
    EXPECT_TRUE(t.dialogs.infos.isEmpty());
    EXPECT_NE(t.app->noticeWindow->FlashLabel->text(), "Subtitles could not be read: film.sub") << "the engine reads it";
    for (int i = 0; i < 2; ++i) {
        form().subtitlesOnAction->trigger();
        EXPECT_EQ(t.player.callsTo("setSubtitleTracksVisible(").last(),
                  QString("setSubtitleTracksVisible(%1)").arg(int(form().subtitlesOnAction->isChecked())));
    }
}

} // namespace
