// On real libmpv: why a file cannot be played, a snapshot at the film's own size, and a file's own delays.
#include "desktop/Snapshot.h"
#include "platform/MpvMediaPlayer.h"
#include "playback/Delays.h"
#include "playback/PlayRequest.h"
#include "player/Player.h"
#include "support/MediaFiles.h"
#include "support/RecordingView.h"
#include "support/ScriptedServices.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

// The picture shown on the screen at a size of its own, smaller than the film.
class ShownView : public RecordingView {
public:
    // A fixed 200 x 150 picture rectangle, smaller than the 320 x 240 clip, so a snapshot taken at
    // the shown size can be told apart from one taken at the film's size.
    QRect pictureOnScreen() override { return {10, 10, 200, 150}; }
};

// The core alone on the real engine; the rest of the world scripted.
struct RealCore : ScriptedWorld {
    // Members are built in declaration order (engine, then view, then app), so the engine already
    // exists when withEngine() takes its address for the Player. The data folder is made on disk
    // before the store is pointed at it.
    RealCore() : app(withEngine())
    {
        app.view_ = &view;
        app.state.DataFolder = app.services.dataFolder;
        app.state.FirstTick = false;
        QDir().mkpath(app.state.DataFolder);
        app.store.setDataFolder(app.state.DataFolder);
    }
    // Starts from the scripted services and replaces only the player with the real engine; every
    // other service stays scripted.
    Services withEngine()
    {
        Services s = services();
        s.player = &engine;
        return s;
    }
    // Writes the bytes to a file of that name in the test folder and returns its full path. An
    // empty array gives an empty file.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    }

    MpvMediaPlayer engine{MpvMediaPlayer::Options{false, {"ao=null"}, 15000}};
    ShownView view;
    Player app;
};

// Each broken input makes PlayFile return false, leaves no file loaded, and raises exactly one
// info dialog with the file's name, the reason and the path.
TEST(RealFeedback, AFileThatCannotBePlayedIsNamedWithWhyInPlainWords)
{
    RealCore core;
    const QString clip = makeClip(core.folder.path(), "clip.mp4", 3, 320, 240);
    if (clip.isEmpty()) GTEST_SKIP() << "ffmpeg could not make the test clip";
    QFile whole(clip);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // Each case pairs a path with the reason the message must give. The cut case keeps the first
    // third of a real mp4, so it is media that reads as damaged rather than as not media.
    const struct { QString path; QString why; } cases[] = {
        {core.folder.filePath("gone.mp4"), "no such file"},
        {core.write("nothing.mp4", {}), "empty file"},
        {core.write("notes.mp4", QByteArray("Shopping: bread, milk, a film to watch.\n").repeated(50)), "not a media file"},
        {core.write("cut.mp4", bytes.left(bytes.size() / 3)), "damaged file"},   // its index is at the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // The infos are cleared on each pass, so every case expects one message of its own and
        // none left from the case before.
        core.dialogs.infos.clear();
        EXPECT_FALSE(PlayFile(core.app, c.path));
        EXPECT_FALSE(core.app.state.FileLoaded);
        // For gone.mp4 the expected text is "Sorry Master, ", then the file's name, then " cannot
        // be played: no such file.", then a blank line and the full path.
        EXPECT_EQ(core.dialogs.infos,
                  QStringList{"Sorry Master, " + NameOfPath(c.path) + " cannot be played: " + c.why + ".\n\n" + c.path});
    }
    EXPECT_TRUE(PlayFile(core.app, clip)) << "the engine plays on after the failures";
}

TEST(RealFeedback, ASnapshotIsThePictureShownOrTheFilmsOwnFrame)
{
    RealCore core;
    const QString clip = makeClip(core.folder.path(), "clip.mp4", 3, 320, 240);
    if (clip.isEmpty()) GTEST_SKIP() << "ffmpeg could not make the test clip";
    ASSERT_TRUE(PlayFile(core.app, clip));
    // Plays past 300 ms so that a decoded frame exists to be grabbed.
    ASSERT_TRUE(waitUntil([&] { return core.engine.position() > 300; }, 5000));
    core.app.state.OpenImageAfter = false;
    const QString folder = core.folder.path() + "/Desktop/DazirEzida/";
    // Both expected names share one timestamp, so the second snapshot must get the "-2" suffix
    // rather than overwrite the first.
    const struct { bool filmSize; QString file; QSize size; } cases[] = {
        {false, "Quillsnap-2026.03.14-15.09.26.jpg", {200, 150}},
        {true, "Quillsnap-2026.03.14-15.09.26-2.jpg", {320, 240}},
    };
    for (const auto& c : cases) {
        // false expects the 200 x 150 rectangle from ShownView; true expects the film's 320 x 240.
        core.app.state.SnapshotAtFilmSize = c.filmSize;
        Snapshot(core.app);
        QImageReader reader(folder + c.file);
        EXPECT_EQ(reader.format(), "jpeg") << c.file.toStdString();
        EXPECT_EQ(reader.size(), c.size) << c.file.toStdString();
        EXPECT_EQ(core.view.notices.last(), "Image Saved To Desktop as.. " + c.file);
    }
}

// The engine keeps its delays from file to file: each open sets the file's own, or none.
TEST(RealFeedback, AFilesDelaysAreTheEnginesAtItsNextOpenAndNoOtherFiles)
{
    RealCore core;
    const QString film = makeClip(core.folder.path(), "film.mp4", 2, 160, 120);
    const QString other = makeClip(core.folder.path(), "other.mp4", 2, 160, 120);
    if (film.isEmpty() || other.isEmpty()) GTEST_SKIP() << "ffmpeg could not make the test clips";
    ASSERT_TRUE(PlayFile(core.app, film));
    // Three subtitle steps reach 300 and one negative audio step reaches -100, so DelayStepMs is
    // 100 here, shown in the notice as "-0.1 s".
    for (int i = 0; i < 3; ++i) StepSubtitleDelay(core.app, DelayStepMs);
    StepAudioDelay(core.app, -DelayStepMs);
    EXPECT_EQ(core.view.notices.last(), "Audio Delay: -0.1 s");
    EXPECT_EQ(core.engine.subtitleDelay(), 300);
    EXPECT_EQ(core.engine.audioDelay(), -100);
    // The other file has no delays of its own, so opening it must put both engine delays back to 0
    // rather than keep film.mp4's values.
    ASSERT_TRUE(PlayFile(core.app, other));
    EXPECT_EQ(core.engine.subtitleDelay(), 0);
    EXPECT_EQ(core.engine.audioDelay(), 0);
    // Reopening film.mp4 must bring back its own 300 and -100.
    ASSERT_TRUE(PlayFile(core.app, film));
    EXPECT_EQ(core.engine.subtitleDelay(), 300) << "sub-delay at the next open";
    EXPECT_EQ(core.engine.audioDelay(), -100) << "audio-delay at the next open";
}

} // namespace
