// Recording a play in the library and applying what is pinned to the file.
#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "app/VideoControls.h"
#include "playback/Library.h"
#include "library/LibraryRecord.h"
#include "library/MovedFiles.h"
#include "app/PlaylistEditor.h"
#include "platform/ShadowLabel.h"
#include "platform/TextFile.h"
#include "support/ScriptedServices.h"
#include "player/Settings.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

// FieldSeparator as a QString, so that expected record lines can be built with +.
const QString nb = FieldSeparator;

// Each test gets a fresh TestPlayer whose library, clock and fake player it scripts, and SetUp
// runs one tick before the test body.
class Recording : public testing::Test {
protected:
    TestPlayer t;
    void SetUp() override { t.ticks(1); }
    // Queues the file through PendingFile and runs six ticks. In these tests that is enough for
    // the file to open and for its record to be written, so LibraryList can be read straight
    // after.
    void play(const QString& f)
    {
        t.state().PendingFile = f;
        t.ticks(6);
    }
    // value(i) gives an empty string for an index past the end instead of asserting, so a missing
    // record does not crash the test.
    QStringList record(int i) { return SplitRecord(t.state().LibraryList.value(i)); }
    QString notice() { return t.app->noticeWindow->FlashLabel->text(); }
    // last() needs a nonempty list, and the tests call this only after asserting the size.
    QString lastLine() { return t.state().LibraryList.last(); }
};

TEST_F(Recording, FirstPlayAppendsItsFieldsThenASecondPlayRewritesThemAll)
{
    const QString f = t.makeFile("a.avi");
    t.player.videoDurationText = "42:10";
    play(f);
    ASSERT_EQ(t.state().LibraryList.size(), 1);
    // The first-play line holds the clock's time as fourteen digits, the file, elapsed 0, and the
    // player's "42:10" padded to "00:42:10". It also holds playlist "none", view count 1 and the
    // file's mark hash near the end.
    EXPECT_EQ(lastLine(), "20260314150926" + nb + f + nb + "0" + nb + "00:42:10" + nb + "none" + nb + nb + nb + nb + nb +
                              nb + nb + nb + nb + "1" + nb + QString(11, FieldSeparator) + "5" + nb +
                              MarkOfFile(f).hash + nb + nb);   // no watched mark yet
    // The record just appended becomes the current one.
    EXPECT_EQ(t.state().CurrentRecord, 0);
    // Waits for the background library work, after which the "lump" file holds the same lines as
    // LibraryList.
    FinishLibraryWork(*t.app);
    EXPECT_EQ(readTextLines(t.state().DataFolder + "lump"), t.state().LibraryList) << "saved after the play";

    // One day later the same file plays again. The record is rewritten in place, so the size stays
    // 1, and LastPlayed follows the clock forward by that day.
    t.clock.time = t.clock.time.addDays(1);
    t.player.videoDurationText = "01:42:10";
    play(f);
    ASSERT_EQ(t.state().LibraryList.size(), 1);
    // Exactly Field::Count separators shows that the rewrite neither drops nor adds a field.
    EXPECT_EQ(lastLine().count(nb), Field::Count);
    EXPECT_EQ(record(0)[Field::LastPlayed], "20260315150926");
    EXPECT_EQ(record(0)[Field::Duration], "00:42:10") << "the duration is taken at the first play only";
    // The view count goes from 1 to 2 on the same record.
    EXPECT_EQ(record(0)[Field::ViewCount], "2");
}

TEST_F(Recording, DurationFromAudioOrUnknown)
{
    t.player.videoStreams = 0;
    t.player.audioDurationText = "03:07";
    play(t.makeFile("song.mp3"));
    EXPECT_EQ(record(0)[Field::Duration], "00:03:07");
    t.player.audioStreams = 0;
    play(t.makeFile("odd.bin"));
    EXPECT_EQ(record(1)[Field::Duration], "???");
}

TEST_F(Recording, ImportedRecordGetsItsDurationAndKeepsItsPlaylist)
{
    const QString f = t.makeFile("imported.mkv");
    // An imported line with only six fields and "no duration" in the duration field. The play
    // fills in the player's duration, starts the count at 1 and leaves the playlist field as it
    // was.
    t.state().LibraryList << "12340314150000" + nb + f + nb + "0" + nb + "no duration" + nb + "Films" + nb;
    t.player.videoDurationText = "01:00:00";
    play(f);
    EXPECT_EQ(record(0)[Field::Duration], "01:00:00");
    EXPECT_EQ(record(0)[Field::ViewCount], "1");
    EXPECT_EQ(record(0)[Field::Playlist], "Films");
}

// The flag follows the SavetoHistory box at every play, not only the first. Unchecked writes "1",
// and checked clears it on the same record.
TEST_F(Recording, SaveToHistoryDecidesTheHistoryFlag)
{
    const QString f = t.makeFile("h.mkv");
    t.app->playlistEditor->SavetoHistory->setChecked(false);
    play(f);
    EXPECT_EQ(record(0)[Field::HiddenFromHistory], "1");
    t.app->playlistEditor->SavetoHistory->setChecked(true);
    play(f);
    EXPECT_EQ(record(0)[Field::HiddenFromHistory], "");
}

TEST_F(Recording, PinsApplyInTheirOrderWithTheirNotices)
{
    const QString f = t.makeFile("pinned.mkv");
    // A record with every field empty except those set below; JoinRecord turns it into one library
    // line.
    QStringList fields(Field::Count);
    fields[Field::LastPlayed] = "20250101000000";
    fields[Field::FileName] = f;
    fields[Field::AspectPin] = "3";
    fields[Field::ZoomPin] = "12|30";
    fields[Field::Link] = LinkMark + QString("/films/part 2.mkv");
    t.state().LibraryList << JoinRecord(fields);
    play(f);
    EXPECT_EQ(t.state().AspectMode, 3);
    EXPECT_EQ(t.app->videoControls->ZoomX->value(), 12);
    EXPECT_EQ(t.app->videoControls->ZoomY->value(), 30);
    // With both pins stored, the zoom's notice is the one left showing, so the zoom pin is applied
    // after the aspect pin.
    EXPECT_EQ(notice(), "Zoom set to 12|30");
    EXPECT_EQ(t.state().LinkedNextFile, "/films/part 2.mkv");

    // Rewrites record 0 in place through the lambda: the zoom pin is removed and the link now
    // reads END.
    RewriteRecord(t.state().LibraryList, 0, [](QStringList& f) {
        f[Field::ZoomPin].clear();
        f[Field::Link] = LinkMark + QString("END");
    });
    play(f);
    // Without a zoom pin, the aspect pin's notice is the last one shown.
    EXPECT_EQ(notice(), "Overiding Aspect Ratio.  Now set to Derived/Source");
    EXPECT_TRUE(t.state().LinkedNextFile.isEmpty()) << "the last file of a chain links nowhere";
}

TEST_F(Recording, AZoomPinPastTheRangeIsPlacedAtItsEndAsTheSlidersShowIt)
{
    const QString f = t.makeFile("edited.mkv");
    QStringList fields(Field::Count);
    fields[Field::FileName] = f;
    fields[Field::ZoomPin] = "80|75";   // a library edited by hand
    t.state().LibraryList << JoinRecord(fields);
    // With ResetZoom unchecked, the sliders keep the values set here when the file opens.
    t.app->videoControls->ResetZoom->setChecked(false);
    t.app->videoControls->ZoomX->setValue(50);   // already at the end: the sliders do not move
    t.app->videoControls->ZoomY->setValue(50);
    play(f);
    // The notice quotes the pin as stored, while the state takes the values the sliders can hold,
    // so state and sliders agree at 50.
    EXPECT_EQ(notice(), "Zoom set to 80|75");
    EXPECT_EQ(t.state().ZoomX, 50);
    EXPECT_EQ(t.state().ZoomY, 50);
    EXPECT_EQ(t.app->videoControls->ZoomX->value(), t.state().ZoomX);
    EXPECT_EQ(t.app->videoControls->ZoomY->value(), t.state().ZoomY);
}

TEST_F(Recording, AudioEffectsPinSwitchesOnlyWhenItDiffers)
{
    const QString f = t.makeFile("loud.mkv");
    QStringList fields(Field::Count);
    fields[Field::FileName] = f;
    fields[Field::AudioEffectsPin] = "2";
    t.state().LibraryList << JoinRecord(fields);
    // Pin "2" with effects on turns them off and shows the notice. Pin "1" with effects already on
    // changes nothing.
    t.player.audioEffects = true;
    play(f);
    EXPECT_FALSE(t.player.audioEffects);
    EXPECT_EQ(notice(), "Audio Effects Off.");
    RewriteRecord(t.state().LibraryList, 0, [](QStringList& f) { f[Field::AudioEffectsPin] = "1"; });
    t.player.audioEffects = true;
    play(f);
    EXPECT_TRUE(t.player.audioEffects) << "on stays on";
}

TEST_F(Recording, AnAudioEffectsPinIsAppliedToTheOpenFileWhichOpensOnceWhereItWasAsked)
{
    const QString f = t.makeFile("pinned loud.mkv");
    QStringList fields(Field::Count);
    fields[Field::FileName] = f;
    fields[Field::Elapsed] = "50";
    fields[Field::AudioEffectsPin] = "1";
    fields[Field::ViewCount] = "4";
    t.state().LibraryList << JoinRecord(fields);
    t.player.durationMs = 3600000;
    // Both a resume position and an Elapsed value exist. The seek uses ResumePosition scaled by
    // ten, so 12345 becomes setPosition(123450).
    t.state().ResumePosition = 12345;   // a chapter, or the Elapsed column
    play(f);
    // Sixty more ticks give any second open, seek or effects build the time to show up in the call
    // log.
    t.ticks(60);
    EXPECT_TRUE(t.player.audioEffects);
    // Exactly one setFile and one setPosition: applying the effects pin neither reopens nor
    // reseeks the file.
    EXPECT_EQ(t.player.callsTo("setFile("), QStringList{"setFile(" + f + ")"});
    EXPECT_EQ(t.player.callsTo("setPosition("), QStringList{"setPosition(123450)"});
    EXPECT_EQ(t.player.callsTo("setAmplify(").size(), 1) << "the chain is built in the open file";
    // The count goes from the stored 4 to 5, and after FinishLibraryWork the saved file agrees.
    EXPECT_EQ(record(0)[Field::ViewCount], "5");
    FinishLibraryWork(*t.app);
    EXPECT_EQ(SplitRecord(readTextLines(t.state().DataFolder + "lump").value(0))[Field::ViewCount], "5");
}

TEST_F(Recording, SkipRangesComeFromThePlayedRecord)
{
    const QString f = t.makeFile("intro.mkv");
    QStringList fields(Field::Count);
    fields[Field::FileName] = f;
    // Two entries, a Skip From at position 1000 and a Skip To at 2000. SkipList holds just their
    // positions, in order.
    fields[Field::Chapters] = QString("000010Skip From Here") + ChapterPosition + "1000" + ChapterEnd +
                              "000020Skip To Here" + ChapterPosition + "2000" + ChapterEnd;
    t.state().LibraryList << JoinRecord(fields);
    play(f);
    EXPECT_EQ(t.state().SkipList, (QStringList{"1000", "2000"}));
    // A file with no chapters clears SkipList, so one file's ranges do not carry over to the next.
    play(t.makeFile("new.mkv"));
    EXPECT_TRUE(t.state().SkipList.isEmpty());
}

TEST_F(Recording, NewFileIsLastAndCurrentAfterThePurge)
{
    QStringList gone(Field::Count);
    // This path is never created, so its record is the one the purge drops.
    gone[Field::FileName] = t.folder.path() + "/deleted.mkv";
    const QString kept = t.makeFile("kept.mkv");
    QStringList still(Field::Count);
    still[Field::FileName] = kept;
    t.state().LibraryList << JoinRecord(gone) << JoinRecord(still);
    play(t.makeFile("fresh.mkv"));
    FinishLibraryWork(*t.app);   // the purge runs beside the window
    ASSERT_EQ(t.state().LibraryList.size(), 2);
    EXPECT_EQ(record(0)[Field::FileName], kept);
    // Before the purge the new record was index 2, after deleted and kept. Removing the deleted
    // line moves it to 1, and CurrentRecord follows.
    EXPECT_EQ(t.state().CurrentRecord, 1);
    EXPECT_EQ(record(1)[Field::FileName], t.folder.path() + "/fresh.mkv");
    EXPECT_EQ(readTextLines(t.state().DataFolder + "lump"), t.state().LibraryList) << "saved again after the purge";
}

TEST_F(Recording, StopShowsTheLastPlayedFile)
{
    play(t.makeFile("watched.mkv"));
    // Elapsed 12345 is shown below as 00:02:03: 12345 hundredths of a second is 123.45 s, cut to
    // whole seconds.
    RewriteRecord(t.state().LibraryList, 0, [](QStringList& f) { f[Field::Elapsed] = "12345"; });
    t.app->mainWindow->stopButtonClicked();
    EXPECT_FALSE(t.state().FileLoaded);
    // Stop is the last call to the player, and FileLoaded is cleared.
    EXPECT_EQ(t.player.calls.last(), "stop()");
    EXPECT_EQ(t.app->mainWindow->statusLabel->text(), "Last Played: watched.mkv - Viewed: 00:02:03");
    EXPECT_EQ(t.app->playlistEditor->statusLabel->text(), t.app->mainWindow->statusLabel->text());
}

TEST_F(Recording, NamesDifferingInCaseAreTwoFiles)
{
    // Names match case-sensitively. film.mkv gets its own record with elapsed 0, and replaying
    // Film.mkv returns to record 0 with only its own count raised.
    const QString upper = t.makeFile("Film.mkv"), lower = t.makeFile("film.mkv");
    play(upper);
    RewriteRecord(t.state().LibraryList, 0, [](QStringList& f) { f[Field::Elapsed] = "12345"; });
    play(lower);
    ASSERT_EQ(t.state().LibraryList.size(), 2);
    EXPECT_EQ(record(1)[Field::FileName], lower);
    EXPECT_EQ(record(1)[Field::Elapsed], "0") << "film.mkv does not resume where Film.mkv was left";
    play(upper);
    EXPECT_EQ(t.state().CurrentRecord, 0);
    EXPECT_EQ(record(0)[Field::ViewCount], "2");
    EXPECT_EQ(record(1)[Field::ViewCount], "1");
}

// Names the data files cannot hold: they play, and neither the library nor the settings see them.
TEST(UnrecordableNames, PlayWithoutARecordAndStayOutOfTheDataFiles)
{
    // Each name gets a fresh TestPlayer, so the library and settings from one case never reach the
    // next.
    for (const QString& name : {QString("two\nlines.mkv"), QString("carriage\rreturn.mkv"), QString("no\u00a0break.mkv")}) {
        SCOPED_TRACE(name.toStdString());
        TestPlayer t;
        t.ticks(1);
        const QString known = t.makeFile("known.mkv");
        t.state().PendingFile = known;
        t.ticks(6);
        // Snapshot taken after a known file is recorded, so the check below shows that no record
        // is created for, or overwritten by, the unrecordable file.
        const QStringList before = t.state().LibraryList;
        t.state().PendingFile = t.makeFile(name);
        t.ticks(6);
        EXPECT_TRUE(t.state().FileLoaded);
        // The file plays but has no record, so CurrentRecord stays -1.
        EXPECT_EQ(t.state().CurrentRecord, -1);
        EXPECT_EQ(t.app->noticeWindow->FlashLabel->text(), "This file's name cannot be kept in the library..");
        t.player.positionMs = 30000;
        t.ticks(101);   // a whole cycle: the furthest position would be written
        EXPECT_EQ(t.state().LibraryList, before) << "no other file's record takes this file's position";
        // Closing the window writes config, which still has Settings::LineCount lines.
        t.app->mainWindow->close();
        const QStringList config = readTextLines(t.state().DataFolder + "config");
        EXPECT_EQ(config.size(), Settings::LineCount);
        EXPECT_EQ(config.value(11), "") << "the settings keep no name they cannot hold";
        EXPECT_EQ(readTextLines(t.state().DataFolder + "lump"), before);
    }
}

} // namespace
