// The engine on real libmpv (no picture, no sound) with clips made by ffmpeg.
#include "platform/MpvMediaPlayer.h"
#include "support/MediaFiles.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class RealPlayer : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        clip = makeClip(folder->path(), "clip.mp4", 3, 320, 240);
    }
    static void TearDownTestSuite() { delete folder; }
    void SetUp() override
    {
        if (clip.isEmpty()) GTEST_SKIP() << "ffmpeg could not make the test clip";
        player = std::make_unique<MpvMediaPlayer>(MpvMediaPlayer::Options{false, {"ao=null"}, 15000});
    }

    static inline QTemporaryDir* folder = nullptr;
    static inline QString clip;
    std::unique_ptr<MpvMediaPlayer> player;
};

TEST_F(RealPlayer, StreamInformationIsRealBeforePlay)
{
    player->setFilenameOrURL(clip);
    EXPECT_EQ(player->Info_Video_Streams_Count(), 1);
    EXPECT_EQ(player->Info_Video_Width(0), 320);
    EXPECT_EQ(player->Info_Video_Height(0), 240);
    EXPECT_EQ(player->Info_Audio_Streams_Count(), 1);
    EXPECT_EQ(player->Info_Video_Duration(0), "00:03");
    EXPECT_NEAR(double(player->Duration_Time()), 3000.0, 100.0);
    EXPECT_EQ(player->Position_Get_Time(), 0) << "opened paused";
    EXPECT_EQ(player->Info_Video_Display_Size(0), QSize(320, 240)) << "square pixels";
}

TEST_F(RealPlayer, DisplaySizeAppliesThePixelAspect)
{
    const QString wide = folder->path() + "/wide.mp4";   // 320 x 240 stored, pixels twice as wide as high
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=1",
                            "-vf", "setsar=2/1", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", wide});
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0) GTEST_SKIP() << "ffmpeg could not make the clip";
    player->setFilenameOrURL(wide);
    EXPECT_EQ(player->Info_Video_Width(0), 320);
    EXPECT_EQ(player->Info_Video_Display_Size(0), QSize(640, 240));
}

TEST_F(RealPlayer, PositionAdvancesAndOnStopFiresOnceAtTheNaturalEnd)
{
    QSignalSpy ends(player.get(), &MediaPlayer::OnStop);
    player->setFilenameOrURL(clip);
    player->Play();
    EXPECT_TRUE(waitUntil([&] { return player->Position_Get_Time() > 500; }, 5000));
    EXPECT_TRUE(waitUntil([&] { return ends.count() > 0; }, 10000));
    QThread::msleep(200);
    QCoreApplication::processEvents();
    EXPECT_EQ(ends.count(), 1);
    EXPECT_EQ(player->Position_Get_Time(), 0);
}

TEST_F(RealPlayer, OwnStopRaisesNoOnStop)
{
    QSignalSpy ends(player.get(), &MediaPlayer::OnStop);
    player->setFilenameOrURL(clip);
    player->Play();
    ASSERT_TRUE(waitUntil([&] { return player->Position_Get_Time() > 200; }, 5000));
    player->Stop();
    waitUntil([] { return false; }, 4000);   // longer than the rest of the clip
    EXPECT_EQ(ends.count(), 0);
}

TEST_F(RealPlayer, SeekMovesThePosition)
{
    player->setFilenameOrURL(clip);
    player->Play();
    player->Pause();
    player->Position_Set_Time(2000);
    EXPECT_TRUE(waitUntil([&] { return player->Position_Get_Time() >= 1900; }, 5000));
    EXPECT_GE(player->Position_Get_Time(), 1900);
}

TEST_F(RealPlayer, SkippingBackBeforeTheStartGoesToTheStart)
{
    player->setFilenameOrURL(clip);
    player->Play();
    player->Pause();
    player->Position_Set_Time(1500);
    ASSERT_TRUE(waitUntil([&] { return player->Position_Get_Time() >= 1400; }, 5000));
    player->Position_Set_Time(-10000);   // a skip back of 20 s at 00:10 asks for this
    waitUntil([] { return false; }, 500);
    EXPECT_LT(player->Position_Get_Time(), 500) << "not counted from the end";
}

TEST_F(RealPlayer, AFileThatIsNotMediaFailsInsideTheOpen)
{
    const QString text = folder->path() + "/notes.mp4";
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    player->setFilenameOrURL(text);
    EXPECT_THROW(player->Info_Video_Streams_Count(), MediaError);
    // The engine is still usable afterwards.
    player->setFilenameOrURL(clip);
    EXPECT_EQ(player->Info_Video_Streams_Count(), 1);
}

TEST_F(RealPlayer, CurrentFrameIsTheVideosPicture)
{
    EXPECT_TRUE(player->currentFrame().isNull()) << "nothing open";
    player->setFilenameOrURL(clip);
    player->Play();
    ASSERT_TRUE(waitUntil([&] { return player->Position_Get_Time() > 300; }, 5000));
    const QImage frame = player->currentFrame();
    ASSERT_EQ(frame.size(), QSize(320, 240));
    QSet<QRgb> colours;   // the test picture's colour bars, not a blank frame
    for (int x = 0; x < 320; x += 8) colours << frame.pixel(x, 40);
    EXPECT_GT(colours.size(), 4);
}

TEST_F(RealPlayer, OutputDevicesComeFromTheEngine)
{
    EXPECT_GE(player->Audio_Output_Device_GetCount(), 1);   // mpv always lists "auto"
    EXPECT_FALSE(player->Audio_Output_Device_GetItem(0).isEmpty());
}

TEST_F(RealPlayer, AnAudioOutputThatCannotOpenEndsTheFileWithItsError)
{
    MpvMediaPlayer failing(MpvMediaPlayer::Options{false, {"ao=alsa", "audio-device=alsa/moravelle-no-such-device"}, 15000});
    QSignalSpy ends(&failing, &MediaPlayer::OnStop);
    failing.setFilenameOrURL(clip);
    failing.Play();
    ASSERT_TRUE(waitUntil([&] { return ends.count() > 0; }, 10000)) << "the end is noticed";
    EXPECT_TRUE(failing.LastEndError().contains("audio output")) << failing.LastEndError().toStdString();
    player->setFilenameOrURL(clip);
    player->Play();
    EXPECT_TRUE(waitUntil([&] { return player->Position_Get_Time() > 300; }, 5000));
    EXPECT_TRUE(player->LastEndError().isEmpty());
}

} // namespace
