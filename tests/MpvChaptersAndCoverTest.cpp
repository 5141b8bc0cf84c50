// What a file holds besides its streams, read by real libmpv from files ffmpeg makes: a film's own
// chapters, an audio file's tags, and its cover art from inside the file or from a picture beside it.
#include "platform/MpvMediaPlayer.h"
#include "playback/AudioTags.h"
#include "support/MediaFiles.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Runs ffmpeg with only its errors printed and its outputs overwritten. It is true only if the
// process finished within two minutes and exited with 0, so a missing program or a timeout also
// gives false.
bool ffmpeg(const QStringList& arguments)
{
    QProcess process;
    process.start("ffmpeg", QStringList{"-v", "error", "-y"} + arguments);
    return process.waitForFinished(120000) && process.exitCode() == 0;
}

// Each file in a folder of its own, so that no picture of another lies beside it.
class FileOwnParts : public testing::Test {
protected:
    // Builds every file once for the whole suite, in an order where each input exists before it is
    // used: front.jpg before the song that embeds it, red.jpg before its copies, and
    // tagged/song.mp3 before it is copied into "both".
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        const QString root = folder->path();
        for (const char* sub : {"film", "tagged", "beside", "both", "bare"}) QDir(root).mkdir(sub);
        QFile metadata(root + "/chapters.txt");
        // `made` starts as whether the chapter file opened. Each later step is joined with &&, so
        // the first failure stops the rest and leaves `made` false.
        made = metadata.open(QIODevice::WriteOnly);
        // Chapter times are in milliseconds because of TIMEBASE=1/1000. The third chapter has no
        // title line, which is why the film test expects an empty title for it.
        metadata.write(";FFMETADATA1\ntitle=Chaptered Film\n"
                       "[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=2000\ntitle=Opening\n"
                       "[CHAPTER]\nTIMEBASE=1/1000\nSTART=2000\nEND=3500\ntitle=The Middle\n"
                       "[CHAPTER]\nTIMEBASE=1/1000\nSTART=3500\nEND=4000\n");
        metadata.close();
        const QStringList tone{"-f", "lavfi", "-i", "sine=frequency=330:duration=4"};
        const QStringList mp3{"-c:a", "libmp3lame", "-id3v2_version", "3"};
        // The folders end up as follows: tagged has tags and an embedded cover; beside has only a
        // title tag, with Folder.JPG (upper-case name) next to it; both has the tagged song plus
        // cover.jpg; bare has neither tags nor picture.
        made = made &&
               ffmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=4", "-i", root + "/chapters.txt",
                       "-map", "0", "-map_metadata", "1", "-map_chapters", "1", "-c:v", "libx264", "-preset",
                       "ultrafast", "-pix_fmt", "yuv420p", root + "/film/film.mkv"}) &&
               ffmpeg({"-f", "lavfi", "-i", "testsrc=size=200x160:rate=1", "-frames:v", "1", root + "/front.jpg"}) &&
               ffmpeg({"-f", "lavfi", "-i", "color=c=red:size=120x120", "-frames:v", "1", root + "/red.jpg"}) &&
               ffmpeg(tone + QStringList{"-i", root + "/front.jpg", "-map", "0", "-map", "1"} + mp3 +
                      QStringList{"-c:v", "mjpeg", "-disposition:v", "attached_pic", "-metadata", "title=Morning Song",
                                  "-metadata", "artist=The Larks", "-metadata", "album=Dawn Chorus",
                                  root + "/tagged/song.mp3"}) &&
               ffmpeg(tone + mp3 + QStringList{"-metadata", "TITLE=Evening", root + "/beside/song.mp3"}) &&
               ffmpeg(tone + mp3 + QStringList{root + "/bare/song.mp3"}) &&
               QFile::copy(root + "/red.jpg", root + "/beside/Folder.JPG") &&
               QFile::copy(root + "/tagged/song.mp3", root + "/both/song.mp3") &&
               QFile::copy(root + "/red.jpg", root + "/both/cover.jpg");
    }
    // Deleting the QTemporaryDir removes every file the suite made.
    static void TearDownTestSuite() { delete folder; }
    void SetUp() override
    {
        // Skipping in SetUp ends the test before its body, so `player` is never created and never
        // dereferenced.
        if (!made) GTEST_SKIP() << "ffmpeg could not make the test files";
        // ao=null lets the player run with no sound device.
        player = std::make_unique<MpvMediaPlayer>(MpvMediaPlayer::Options{false, {"ao=null"}, 15000});
    }
    // path("") gives the root followed by "/", which the leftover-frame test passes as a folder.
    static QString path(const QString& name) { return folder->path() + "/" + name; }

    // Static, so all tests share one folder and its files are made only once.
    static inline QTemporaryDir* folder = nullptr;
    static inline bool made = false;
    std::unique_ptr<MpvMediaPlayer> player;
};

TEST_F(FileOwnParts, AFilmListsItsOwnChaptersAndIsNoCoverArt)
{
    player->setFile(path("film/film.mkv"));
    const QList<MediaChapter> chapters = player->chapters();
    ASSERT_EQ(chapters.size(), 3);
    // Start times equal the START values, since the timebase is 1/1000 s.
    const struct { qint64 startMs; QString title; } expected[] = {{0, "Opening"}, {2000, "The Middle"}, {3500, ""}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(chapters[i].startMs, expected[i].startMs) << i;
        EXPECT_EQ(chapters[i].title, expected[i].title) << i;
    }
    // The film's title comes from the metadata file's global title line, mapped in with
    // -map_metadata 1.
    EXPECT_EQ(player->tags().title, "Chaptered Film");
    player->play();
    EXPECT_EQ(player->videoStreamCount(), 1);
    EXPECT_FALSE(player->pictureIsCoverArt());
    EXPECT_TRUE(player->coverArtFile().isEmpty());

    // Opening a file with no chapters must empty the list rather than keep the film's three.
    player->setFile(path("bare/song.mp3"));
    EXPECT_TRUE(player->chapters().isEmpty()) << "the film's chapters went with it";
}

TEST_F(FileOwnParts, AnAudioFileShowsItsCoverArtAndTellsItsTags)
{
    struct Case {
        const char* file;
        MediaTags tags;
        bool cover;
        // Empty when the cover is inside the file or when there is none.
        QString coverFile;   // beside the song
        QSize picture;
    };
    // In the "both" case the embedded 200x160 picture is expected and coverFile stays empty, so a
    // cover inside the file wins over cover.jpg beside it.
    const Case cases[] = {
        {"tagged/song.mp3", {"Morning Song", "The Larks", "Dawn Chorus"}, true, {}, {200, 160}},
        {"beside/song.mp3", {"Evening", {}, {}}, true, path("beside/Folder.JPG"), {120, 120}},
        {"both/song.mp3", {"Morning Song", "The Larks", "Dawn Chorus"}, true, {}, {200, 160}},   // its own first
        {"bare/song.mp3", {}, false, {}, {}},
    };
    // Lives for the whole loop, so every cover written for these cases lands in one folder that is
    // removed at the end.
    const QTemporaryDir cache;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        player->setFile(path(c.file));
        const MediaTags tags = player->tags();
        EXPECT_EQ(tags.title, c.tags.title);
        EXPECT_EQ(tags.artist, c.tags.artist);
        EXPECT_EQ(tags.album, c.tags.album);
        // Checked before play(): even a song with an embedded picture counts no video stream.
        EXPECT_EQ(player->videoStreamCount(), 0) << "a cover is no film";
        player->play();
        EXPECT_EQ(player->pictureIsCoverArt(), c.cover);
        EXPECT_EQ(player->coverArtFile(), c.coverFile);
        if (c.cover) {
            // The frame arrives some time after play(), so the test polls for up to five seconds.
            ASSERT_TRUE(waitUntil([&] { return !player->currentFrame().isNull(); }, 5000));
            EXPECT_EQ(player->currentFrame().size(), c.picture) << "the picture shown is the cover";
            if (c.coverFile.isEmpty()) {
                // A cover inside the file gets a file of the player's own, at the cover's size.
                const QString written = WriteCoverArt(player->currentFrame(), path(c.file), cache.path() + "/");
                ASSERT_FALSE(written.isEmpty());
                EXPECT_TRUE(written.startsWith(cache.path()));
                EXPECT_EQ(QImage(written).size(), c.picture);
                // The song's folder holds only song.mp3, plus cover.jpg in "both". A count of 1 or
                // 2 files shows that WriteCoverArt wrote nothing there.
                EXPECT_EQ(QDir(QFileInfo(path(c.file)).path()).entryList(QDir::Files).size(),
                          c.file == QString("both/song.mp3") ? 2 : 1) << "nothing written beside the song";
            }
        } else {
            EXPECT_TRUE(player->currentFrame().isNull()) << "no picture at all";
        }
        player->stop();
        // Checked after stop(), so a cover from the file just played must not count as shown.
        EXPECT_FALSE(player->pictureIsCoverArt()) << "nothing is shown once stopped";
    }
}

// Whether the view shows anything but black.
bool showsAPicture(QWidget* view)
{
    // Samples every fourth pixel across and down, one pixel in sixteen. Any sample with a grey
    // level above 40 on 0–255 counts as a picture.
    const QImage shot = view->grab().toImage();
    for (int y = 0; y < shot.height(); y += 4)
        for (int x = 0; x < shot.width(); x += 4)
            if (qGray(shot.pixel(x, y)) > 40) return true;
    return false;
}

// The order clip, bare song, covered song, bare song checks that each picture-less song follows a
// step that did draw something.
TEST_F(FileOwnParts, AnAudioFileWithoutCoverShowsNoLeftoverFrame)
{
    const QString clip = makeClip(path(""), "clip.mp4", 3, 160, 120);
    if (clip.isEmpty()) GTEST_SKIP() << "ffmpeg could not make the clip";
    // Unlike the fixture's player, this one gets true in its options, and its view is sized and
    // shown so grab() has pixels to read.
    MpvMediaPlayer drawn(MpvMediaPlayer::Options{true, {"ao=null"}, 15000});
    QWidget* view = drawn.view();
    view->resize(160, 120);
    view->show();
    const struct { QString file; bool picture; } steps[] = {
        {clip, true}, {path("bare/song.mp3"), false}, {path("tagged/song.mp3"), true}, {path("bare/song.mp3"), false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.file.toStdString());
        drawn.setFile(step.file);
        drawn.play();
        if (step.picture) {
            EXPECT_TRUE(waitUntil([&] { return showsAPicture(view); }, 5000));
        } else {
            // A step without a picture has nothing to wait for, so the window thread runs for half
            // a second to let any leftover frame be drawn before the check.
            waitUntil([] { return false; }, 500);
            EXPECT_FALSE(showsAPicture(view));
        }
    }
}

} // namespace
