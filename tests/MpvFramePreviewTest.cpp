// The seek bars' preview engine on real libmpv, with clips made by ffmpeg.
#include "platform/MpvFramePreview.h"
#include "support/MediaFiles.h"
#include "support/Wait.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RealPreview : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        // Two seconds of red, then two of blue, then two of green; 4:3.
        clip = makeColourClip(folder->path(), "colours.mp4", {"red", "blue", "green"}, 2, 320, 240);
    }
    static void TearDownTestSuite() { delete folder; }
    void SetUp() override
    {
        if (clip.isEmpty()) GTEST_SKIP() << "ffmpeg could not make the test clip";
    }
    // The colour at the middle of each picture made, in the order asked.
    static QList<QColor> middles(const QSignalSpy& spy)
    {
        QList<QColor> colours;
        for (const QList<QVariant>& made : spy) {
            const QImage picture = made[1].value<QImage>();
            colours << (picture.isNull() ? QColor() : picture.pixelColor(picture.width() / 2, picture.height() / 2));
        }
        return colours;
    }
    static bool near(const QColor& a, const QColor& b)
    {
        return a.isValid() && qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
    }

    static inline QTemporaryDir* folder = nullptr;
    static inline QString clip;
};

TEST_F(RealPreview, PicturesAtTwoTimesShowTheFilmsColoursThereAtTheChosenWidth)
{
    MpvFramePreview preview(160);
    QSignalSpy spy(&preview, &FramePreview::ready);
    preview.open(clip);
    // Out of order, the same time twice, and twice running the same keyframe: each is answered, in the order asked.
    for (qint64 ms : {3000, 500, 5000, 3000, 3400}) preview.request(ms);
    ASSERT_TRUE(waitUntil([&] { return spy.size() == 5; }, 60000)) << spy.size() << " answered";

    QList<qint64> times;
    for (const QList<QVariant>& made : spy) times << made[0].toLongLong();
    EXPECT_EQ(times, (QList<qint64>{3000, 500, 5000, 3000, 3400}));
    const QList<QColor> colours = middles(spy);
    EXPECT_TRUE(near(colours[0], QColor(0, 0, 255))) << colours[0].name().toStdString();
    EXPECT_TRUE(near(colours[1], QColor(255, 0, 0))) << colours[1].name().toStdString();
    EXPECT_TRUE(near(colours[2], QColor(0, 128, 0))) << colours[2].name().toStdString();
    EXPECT_TRUE(near(colours[3], QColor(0, 0, 255))) << colours[3].name().toStdString();
    EXPECT_TRUE(near(colours[4], QColor(0, 0, 255))) << colours[4].name().toStdString();
    const QImage picture = spy[0][1].value<QImage>();
    EXPECT_EQ(picture.size(), QSize(160, 120)) << "the film's shape kept";
    EXPECT_EQ(qAlpha(picture.pixel(80, 60)), 255);
}

TEST_F(RealPreview, AnotherFileOpenedAfterACloseIsShownAndNothingComesFromTheOneClosed)
{
    const QString other = makeColourClip(folder->path(), "yellow.mp4", {"yellow"}, 1, 320, 180);
    ASSERT_FALSE(other.isEmpty());
    MpvFramePreview preview(160);
    QSignalSpy spy(&preview, &FramePreview::ready);
    preview.open(clip);
    preview.request(500);
    preview.close();   // at once, with the request under way
    preview.open(other);
    preview.request(200);
    ASSERT_TRUE(waitUntil([&] { return !spy.isEmpty(); }, 60000));
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toLongLong(), 200);
    EXPECT_TRUE(near(middles(spy)[0], QColor(255, 255, 0))) << middles(spy)[0].name().toStdString();
    EXPECT_EQ(spy[0][1].value<QImage>().size(), QSize(160, 90));
}

TEST_F(RealPreview, AFileThatIsNotMediaAnswersWithNoPicture)
{
    const QString text = folder->path() + "/notes.mp4";
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a film at all");
    file.close();
    MpvFramePreview preview(160);
    QSignalSpy spy(&preview, &FramePreview::ready);
    preview.open(text);
    preview.request(1000);
    ASSERT_TRUE(waitUntil([&] { return !spy.isEmpty(); }, 60000));
    EXPECT_TRUE(spy[0][1].value<QImage>().isNull());
    preview.request(2000);   // after the engine gave up: answered at once, still with nothing
    ASSERT_TRUE(waitUntil([&] { return spy.size() == 2; }, 60000));
    EXPECT_TRUE(spy[1][1].value<QImage>().isNull());
}

} // namespace
