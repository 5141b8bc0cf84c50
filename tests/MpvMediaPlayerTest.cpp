// The engine on real libmpv (no picture, no sound) with clips made by ffmpeg.
#include "platform/MpvMediaPlayer.h"
#include "platform/MpvView.h"
#include "support/MediaFiles.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace {

class RealPlayer : public testing::Test {
protected:
    // The 3 s, 320 x 240 clip is made once per suite in a temporary folder that TearDownTestSuite
    // deletes. An empty path means ffmpeg failed, and SetUp then skips every test.
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        clip = makeClip(folder->path(), "clip.mp4", 3, 320, 240);
    }
    static void TearDownTestSuite() { delete folder; }
    void SetUp() override
    {
        if (clip.isEmpty()) GTEST_SKIP() << "ffmpeg could not make the test clip";
        // Each test gets a fresh engine with no view and audio sent to the null output, so no
        // state carries from one test to the next.
        player = std::make_unique<MpvMediaPlayer>(MpvMediaPlayer::Options{false, {"ao=null"}, 15000});
    }

    static inline QTemporaryDir* folder = nullptr;
    static inline QString clip;
    std::unique_ptr<MpvMediaPlayer> player;
};

// setFile alone opens the file paused, and stream counts, sizes and duration can be read without
// play(). The 3000 ms clip formats as "00:03".
TEST_F(RealPlayer, StreamInformationIsRealBeforePlay)
{
    player->setFile(clip);
    EXPECT_EQ(player->videoStreamCount(), 1);
    EXPECT_EQ(player->videoWidth(0), 320);
    EXPECT_EQ(player->videoHeight(0), 240);
    EXPECT_EQ(player->audioStreamCount(), 1);
    EXPECT_EQ(player->videoDuration(0), "00:03");
    EXPECT_NEAR(double(player->duration()), 3000.0, 100.0);
    EXPECT_EQ(player->position(), 0) << "opened paused";
    EXPECT_EQ(player->videoDisplaySize(0), QSize(320, 240)) << "square pixels";
}

TEST_F(RealPlayer, DisplaySizeAppliesThePixelAspect)
{
    // With a sample aspect of 2/1, the stored width of 320 becomes a display width of 320 x 2 =
    // 640, while the height stays 240.
    const QString wide = folder->path() + "/wide.mp4";   // 320 x 240 stored, pixels twice as wide as high
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=1",
                            "-vf", "setsar=2/1", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", wide});
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0) GTEST_SKIP() << "ffmpeg could not make the clip";
    player->setFile(wide);
    EXPECT_EQ(player->videoWidth(0), 320);
    EXPECT_EQ(player->videoDisplaySize(0), QSize(640, 240));
}

TEST_F(RealPlayer, PositionAdvancesAndEndedFiresOnceAtTheNaturalEnd)
{
    QSignalSpy ends(player.get(), &MediaPlayer::ended);
    player->setFile(clip);
    player->play();
    EXPECT_TRUE(waitUntil([&] { return player->position() > 500; }, 5000));
    EXPECT_TRUE(waitUntil([&] { return ends.count() > 0; }, 10000));
    // Waits a further 200 ms and pumps events, so a late second ended would be delivered before
    // the count is checked.
    QThread::msleep(200);
    QCoreApplication::processEvents();
    EXPECT_EQ(ends.count(), 1);
    EXPECT_EQ(player->position(), 0);
}

TEST_F(RealPlayer, OwnStopRaisesNoEnded)
{
    QSignalSpy ends(player.get(), &MediaPlayer::ended);
    player->setFile(clip);
    player->play();
    ASSERT_TRUE(waitUntil([&] { return player->position() > 200; }, 5000));
    player->stop();
    // A wait whose condition is never true serves as a sleep that keeps events flowing.
    waitUntil([] { return false; }, 4000);   // longer than the rest of the clip
    EXPECT_EQ(ends.count(), 0);
}

TEST_F(RealPlayer, SeekMovesThePosition)
{
    player->setFile(clip);
    player->play();
    // The clip is started and then paused, so the seek is measured on a still position.
    player->pause();
    player->setPosition(2000);
    // Accepting 1900 leaves 100 ms for a seek that lands just short of 2000.
    EXPECT_TRUE(waitUntil([&] { return player->position() >= 1900; }, 5000));
    EXPECT_GE(player->position(), 1900);
}

TEST_F(RealPlayer, SkippingBackBeforeTheStartGoesToTheStart)
{
    player->setFile(clip);
    player->play();
    player->pause();
    player->setPosition(1500);
    ASSERT_TRUE(waitUntil([&] { return player->position() >= 1400; }, 5000));
    player->setPosition(-10000);   // a skip back of 20 s at 00:10 asks for this
    // Gives the seek half a second to land before the position is read.
    waitUntil([] { return false; }, 500);
    EXPECT_LT(player->position(), 500) << "not counted from the end";
}

// setFile itself does not throw for a file that is not media. The MediaError comes from the first
// query that needs the file open, here videoStreamCount.
TEST_F(RealPlayer, AFileThatIsNotMediaFailsInsideTheOpen)
{
    const QString text = folder->path() + "/notes.mp4";
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    player->setFile(text);
    EXPECT_THROW(player->videoStreamCount(), MediaError);
    // The engine is still usable afterwards.
    player->setFile(clip);
    EXPECT_EQ(player->videoStreamCount(), 1);
}

TEST_F(RealPlayer, CurrentFrameIsTheVideosPicture)
{
    EXPECT_TRUE(player->currentFrame().isNull()) << "nothing open";
    player->setFile(clip);
    player->play();
    ASSERT_TRUE(waitUntil([&] { return player->position() > 300; }, 5000));
    const QImage frame = player->currentFrame();
    ASSERT_EQ(frame.size(), QSize(320, 240));
    // Samples 40 pixels along row 40, 8 apart. More than 4 distinct colours rules out a blank or
    // single-colour frame.
    QSet<QRgb> colours;   // the test picture's colour bars, not a blank frame
    for (int x = 0; x < 320; x += 8) colours << frame.pixel(x, 40);
    EXPECT_GT(colours.size(), 4);
}

// The view's pixels as a Wayland compositor takes them: drawn over see-through ones, the
// alpha kept. The raw premultiplied words, as pixel() would hide the colour of a see-through one.
QImage overSeeThrough(QWidget* view)
{
    QImage shown(view->size(), QImage::Format_ARGB32_Premultiplied);
    // Starts fully transparent, so any pixel the view leaves undrawn shows up with alpha below
    // 255.
    shown.fill(Qt::transparent);
    view->render(&shown);
    return shown;
}
// Reads the 32-bit word at (x, y) straight from the scanline, with no bounds check. It is meant
// for 32-bit formats such as the premultiplied ARGB produced by overSeeThrough.
quint32 rawPixel(const QImage& image, int x, int y) { return reinterpret_cast<const quint32*>(image.constScanLine(y))[x]; }
// Counts the pixels whose alpha is not 255; 0 means the whole view is opaque.
int seeThroughPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(rawPixel(image, x, y)) != 255;
    return count;
}

TEST_F(RealPlayer, ThePictureIsOpaqueWithNothingLoadedAndWhilePlaying)
{
    const QString red = folder->path() + "/red.mp4";
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=red:size=160x120:rate=25:duration=2",
                            "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", red});
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0) GTEST_SKIP() << "ffmpeg could not make the clip";
    // true gives an engine that draws into its own view widget, unlike the fixture's player.
    MpvMediaPlayer drawn(MpvMediaPlayer::Options{true, {"ao=null"}, 15000});
    QWidget* view = drawn.view();
    view->resize(200, 120);   // wider than the film: black bars left and right
    view->show();
    EXPECT_EQ(seeThroughPixels(overSeeThrough(view)), 0) << "nothing loaded";
    drawn.setFile(red);
    drawn.play();
    // (100, 60) is the centre of the 200 x 120 view, which falls inside the red film and away from
    // the bars.
    const auto redShown = [&] { return qRed(rawPixel(overSeeThrough(view), 100, 60)) > 200; };
    // On failure, prints the raw premultiplied word in hex.
    ASSERT_TRUE(waitUntil(redShown, 5000)) << std::hex << rawPixel(overSeeThrough(view), 100, 60);
    const QImage shown = overSeeThrough(view);
    EXPECT_EQ(seeThroughPixels(shown), 0) << "the film and its bars";
    const QRgb middle = rawPixel(shown, 100, 60);
    EXPECT_GT(qRed(middle), 240);
    EXPECT_LT(qGreen(middle), 16) << "not blended with what lies behind";
    EXPECT_LT(qBlue(middle), 16);
}

TEST_F(RealPlayer, OutputDevicesComeFromTheEngine)
{
    EXPECT_GE(player->outputDeviceCount(), 1);   // mpv always lists "auto"
    EXPECT_FALSE(player->outputDeviceAt(0).isEmpty());
}

TEST_F(RealPlayer, TheEngineNamesItselfItsDecoderLibraryAndItsHardwareDecoding)
{
    EXPECT_TRUE(QRegularExpression(R"(^mpv \d+\.\d+)").match(player->engineVersion()).hasMatch())
        << player->engineVersion().toStdString();
    EXPECT_TRUE(QRegularExpression(R"(^FFmpeg \S*\d)").match(player->decoderVersion()).hasMatch())
        << player->decoderVersion().toStdString();
    // Without a graphics device the engine is told to decode in software, idle or playing.
    const QString idle = player->hardwareDecoding();
    player->setFile(clip);
    ASSERT_TRUE(player->play());
    const QString playing = player->hardwareDecoding();
    // With a graphics device, any non-empty name is accepted; without one, both the idle and the
    // playing answer must be "none".
    for (const QString& said : {idle, playing}) {
        if (gpuDevicePresent()) EXPECT_FALSE(said.isEmpty());
        else EXPECT_EQ(said, "none");
    }
    // An engine given hwdec=no must report "none" whether or not a device is present.
    MpvMediaPlayer softwareOnly(MpvMediaPlayer::Options{false, {"ao=null", "hwdec=no"}, 15000});
    softwareOnly.setFile(clip);
    ASSERT_TRUE(softwareOnly.play());
    EXPECT_EQ(softwareOnly.hardwareDecoding(), "none");
}

// An engine whose audio output cannot open ends the file and keeps an error that mentions the
// audio output. The fixture's separate engine then plays with an empty error, so the error belongs
// to the engine that failed.
TEST_F(RealPlayer, AnAudioOutputThatCannotOpenEndsTheFileWithItsError)
{
    MpvMediaPlayer failing(MpvMediaPlayer::Options{false, {"ao=alsa", "audio-device=alsa/moravelle-no-such-device"}, 15000});
    QSignalSpy ends(&failing, &MediaPlayer::ended);
    failing.setFile(clip);
    failing.play();
    ASSERT_TRUE(waitUntil([&] { return ends.count() > 0; }, 10000)) << "the end is noticed";
    EXPECT_TRUE(failing.lastEndError().contains("audio output")) << failing.lastEndError().toStdString();
    player->setFile(clip);
    player->play();
    EXPECT_TRUE(waitUntil([&] { return player->position() > 300; }, 5000));
    EXPECT_TRUE(player->lastEndError().isEmpty());
}

// The picture effects, on the engine without a renderer: it takes the same filter as the software renderer.
void setPicture(MediaPlayer& player, bool on, double lightness, double darkness, double colour)
{
    // Each effect is added under a fixed id: 11, 12 and 14.
    // PictureChangesWhilePlayingReachThePicture adds ids 11 and 12 again to change those same
    // effects in place.
    player.setVideoEffectsEnabled(on);
    player.addVideoEffect(11, 0, 0, true, VideoEffect::Lightness, lightness, {});
    player.addVideoEffect(12, 0, 0, true, VideoEffect::Saturation, colour, {});
    player.addVideoEffect(14, 0, 0, true, VideoEffect::Darkness, darkness, {});
}

// The first picture of the file, opened paused.
QImage firstFrame(MediaPlayer& player, const QString& file)
{
    player.setFile(file);
    // The query forces the paused open, as in the tests above. The loop then polls for up to 5 s,
    // and a null image is returned if no frame comes.
    player.videoStreamCount();
    QImage frame;
    waitUntil([&] { return !(frame = player.currentFrame()).isNull(); }, 5000);
    return frame;
}

double meanLevel(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += qGray(image.pixel(x, y));
    // qMax(1, ...) keeps an empty image from dividing by zero.
    return sum / qMax(1, image.width() * image.height());
}

// The widest spread of red, green and blue in any pixel.
int colourfulness(const QImage& image)
{
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The spread is max minus min of the three channels: a grey pixel gives 0 and (255, 0,
            // 0) gives 255.
            most = qMax(most, qMax(qRed(p), qMax(qGreen(p), qBlue(p))) - qMin(qRed(p), qMin(qGreen(p), qBlue(p))));
        }
    return most;
}

// How much brighter `image` is than `original` where every colour of the original leaves room to brighten.
double lift(const QImage& original, const QImage& image)
{
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QRgb p = original.pixel(x, y); qMax(qRed(p), qMax(qGreen(p), qBlue(p))) < 140) {
                sum += qGray(image.pixel(x, y)) - qGray(p);
                ++count;
            }
    return count ? sum / count : 0;
}

TEST_F(RealPlayer, PictureSlidersChangeThePictureOnlyWithTheEffectsOn)
{
    const QImage original = firstFrame(*player, clip);
    ASSERT_FALSE(original.isNull());
    ASSERT_GT(colourfulness(original), 100);
    struct Case { bool on; double lightness, darkness, colour; double lift; bool grey; };
    // Expected lifts: lightness 100 alone gives about 100, and adding darkness 40 gives about 100
    // - 40 = 60. Colour 0 turns the picture grey. The neutral row and the effects-off row must
    // match the original exactly.
    const Case cases[] = {
        {true, 100, 0, 255, 100, false},
        {true, 100, 40, 255, 60, false},
        {true, 0, 0, 0, 0, true},
        {true, 0, 0, 255, 0, false},    // neutral: no filter at all
        {false, 100, 0, 0, 0, false},   // effects off: the sliders only wait
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "on " << c.on << ", L " << c.lightness << ", D " << c.darkness << ", S " << c.colour);
        // A new engine for each case, so effects from the case before cannot carry over; it also
        // replaces the fixture's player.
        player = std::make_unique<MpvMediaPlayer>(MpvMediaPlayer::Options{false, {"ao=null"}, 15000});
        setPicture(*player, c.on, c.lightness, c.darkness, c.colour);
        const QImage frame = firstFrame(*player, clip);
        ASSERT_EQ(frame.size(), original.size());
        if (c.grey) {
            // Up to 8 of channel spread is allowed for a picture that should be grey.
            EXPECT_LE(colourfulness(frame), 8);
        } else if (c.lift == 0) {
            EXPECT_EQ(frame, original);
        } else {
            // A measured lift within 6 of the expected one passes.
            EXPECT_NEAR(lift(original, frame), c.lift, 6);
        }
    }
}

TEST_F(RealPlayer, PictureChangesWhilePlayingReachThePicture)
{
    // The effects are switched on at neutral values before the open, so the baseline frame is
    // unfiltered.
    setPicture(*player, true, 0, 0, 255);
    const double original = meanLevel(firstFrame(*player, clip));
    player->play();
    ASSERT_TRUE(waitUntil([&] { return player->position() > 300; }, 5000));
    // Polls the current frame for up to 1.5 s until the condition holds.
    const auto settled = [&](const std::function<bool(const QImage&)>& condition) {
        return waitUntil([&] { return condition(player->currentFrame()); }, 1500);
    };
    player->addVideoEffect(11, 0, 0, true, VideoEffect::Lightness, 100, {});
    EXPECT_TRUE(settled([&](const QImage& f) { return meanLevel(f) > original + 50; })) << "the filter is added";
    // Re-adding ids 11 and 12 with new values must change the running effects: lightness back to 0
    // brings the brightness near the original (under +15), and saturation 0 turns the picture
    // grey.
    player->addVideoEffect(11, 0, 0, true, VideoEffect::Lightness, 0, {});
    player->addVideoEffect(12, 0, 0, true, VideoEffect::Saturation, 0, {});
    EXPECT_TRUE(settled([&](const QImage& f) { return colourfulness(f) <= 8 && meanLevel(f) < original + 15; }))
        << "the filter is changed in place";
}

} // namespace
