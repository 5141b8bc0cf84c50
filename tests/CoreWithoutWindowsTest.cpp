// The player's core runs with no window at all: the scripted engine, the state and a view
// that only records what it was asked to show.
#include "library/LibraryRecord.h"
#include "platform/Utilities.h"
#include "playback/PlayRequest.h"
#include "playback/PlaybackTick.h"
#include "playback/Transport.h"
#include "player/Player.h"
#include "support/Records.h"
#include "support/RecordingView.h"
#include "support/ScriptedServices.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Members are built in declaration order, so the recording view exists before the Player is built
// from the ScriptedWorld services, and the pointer set here is valid for the core's whole life.
struct Core : ScriptedWorld {
    Core() : app(services())
    {
        app.view_ = &view;
        app.state.DataFolder = app.services.dataFolder;
        app.state.ProgramFolder = app.services.programFolder;
        app.state.FirstTick = false;
        // The data folder is created on disk before the store is pointed at it.
        QDir().mkpath(app.state.DataFolder);
        app.store.setDataFolder(app.state.DataFolder);
    }
    void ticks(int n)
    {
        // Each tick is run by direct call with no timer, so a test decides exactly how many ticks
        // pass before it checks.
        for (int i = 0; i < n; ++i) RunPlaybackTick(app);
    }

    RecordingView view;
    Player app;   // the core alone: no windows
};

TEST(CoreWithoutWindows, PlaysRecordsSeeksAndEndsOnTheStateAlone)
{
    Core core;
    PlayerState& state = core.app.state;
    const QString film = core.makeFile("film.mkv");
    core.player.durationMs = 600000;
    state.PendingFile = film;
    core.ticks(8);
    ASSERT_TRUE(state.FileLoaded);
    EXPECT_EQ(core.player.callsTo("setFile("), QStringList{"setFile(" + film + ")"});
    // The engine reports 600000 ms, and the seek range is that length divided by 10, giving 60000.
    EXPECT_EQ(core.view.seekRange, 60000) << "the seek bars' length, in hundredths";
    EXPECT_TRUE(core.view.titles.contains("Playing: film.mkv")) << core.view.titles.join('|').toStdString();
    ASSERT_EQ(state.LibraryList.size(), 1);
    EXPECT_EQ(SplitRecord(state.LibraryList[0])[Field::FileName], film);

    SeekTo(core.app, 12000);
    EXPECT_EQ(core.view.seekPosition, 12000);
    // A seek of 12000 hundredths reaches the engine as 12000 × 10 = 120000 ms.
    EXPECT_EQ(core.player.calls.last(), "setPosition(120000)");

    SetVolume(core.app, 200, true);
    ToggleMute(core.app);
    EXPECT_TRUE(core.view.muted);
    EXPECT_EQ(core.view.notices.last(), "Mute");
    ToggleMute(core.app);
    // Unmuting brings back the 200 that was set before the mute.
    EXPECT_EQ(core.view.volume, 200);
    EXPECT_FALSE(core.view.muted);

    state.Repeat = true;
    EndOfMedia(core.app);   // the film ends: Repeat asks for it again
    EXPECT_EQ(state.PendingFile, film);
}

TEST(CoreWithoutWindows, GoesOnWhereAFileWasLeftAndPlaysOnThroughTheListTheViewShows)
{
    Core core;
    PlayerState& state = core.app.state;
    const QString a = core.makeFile("a.mkv"), b = core.makeFile("b.mkv");
    core.player.durationMs = 600000;
    // b's record holds 30000 hundredths, which opens at 30000 × 10 = 300000 ms, shown as 00:05:00
    // in the notice.
    state.LibraryList = {TestRecord("1", a, "0", "00:10:00", "Series"), TestRecord("1", b, "30000", "00:10:00", "Series")};
    RequestOpenedFile(core.app, b);
    core.ticks(8);
    EXPECT_EQ(core.player.calls.last(), "setPosition(300000)");
    EXPECT_EQ(core.view.notices.last(), "Resumed at 00:05:00 - Home: from the start");

    // The next file is taken from the list the view reports and its index, not from the library
    // list directly.
    core.view.listed = state.LibraryList;
    core.view.listedIndex = 0;
    state.PendingFile = a;   // the list's line at its item index
    core.ticks(8);
    EndOfMedia(core.app);
    // When a ends, the view's next line b becomes pending and the view's index moves on by one.
    EXPECT_EQ(state.PendingFile, b);
    EXPECT_EQ(core.view.listedIndex, 1);
    core.ticks(8);
    EndOfMedia(core.app);
    // After the last line ends, nothing is left pending and the end-of-playlist notice is shown.
    EXPECT_TRUE(state.PendingFile.isEmpty());
    EXPECT_EQ(core.view.notices.last(), "End of Playlist..");
}

} // namespace
