// The seek bars' pictures: asking the preview engine as little as possible, and the picture over the bar.
#include "app/MainWindow.h"
#include "app/PlaylistEditor.h"
#include "app/SeekPreviewPicture.h"
#include "playback/PlayRequest.h"
#include "playback/SeekPreview.h"
#include "support/ScriptedServices.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

// Fixture joining a scripted player, a scripted preview engine and a SeekPreview built on it; the
// spy records every show signal.
class SeekPreviews : public testing::Test {
protected:
    void SetUp() override { player.setFile("/films/a.mkv"); }
    // The colour of each picture shown, "none" for a hidden one.
    QStringList shownColours() const
    {
        QStringList colours;
        // A null image stands for a hidden picture; otherwise the colour at (0, 0) is taken as the
        // picture's.
        for (const QList<QVariant>& shown : spy)
            colours << (shown[0].value<QImage>().isNull() ? "none" : shown[0].value<QImage>().pixelColor(0, 0).name());
        return colours;
    }
    ScriptedMediaPlayer player;
    ScriptedFramePreview engine;
    SeekPreview previews{&engine};
    QSignalSpy spy{&previews, &SeekPreview::show};
};

// Times are rounded down to the whole second: 12400 asks for 12000, and 12900 falls in the same
// second. While 12000 is out, 30000, 45500 and 50000 only replace one another as the waiting time,
// so after the red answer just 50000 is asked. asked holds the open requests, requests every
// request made.
TEST_F(SeekPreviews, NoEngineUntilTheFirstHoverThenOneRequestAtATimeAndOnlyTheLatestWaits)
{
    EXPECT_FALSE(previews.engineOpen());
    EXPECT_TRUE(engine.opened.isEmpty());

    previews.hover(player, 12400);
    EXPECT_EQ(engine.opened, QStringList{"/films/a.mkv"});
    EXPECT_EQ(engine.asked, QList<qint64>{12000}) << "the second's picture";

    previews.hover(player, 12900);   // the same second: nothing more
    previews.hover(player, 30000);
    previews.hover(player, 45500);
    previews.hover(player, 50000);
    EXPECT_EQ(engine.asked, QList<qint64>{12000}) << "nothing more while one is under way";

    engine.answer(Qt::red);
    EXPECT_EQ(shownColours(), QStringList{"#ff0000"}) << "the nearest picture shows while the pointer moves";
    EXPECT_EQ(engine.asked, QList<qint64>{50000}) << "only the latest time waited";

    engine.answer(Qt::blue);
    EXPECT_EQ(shownColours(), (QStringList{"#ff0000", "#0000ff"}));
    EXPECT_EQ(engine.requests, (QList<qint64>{12000, 50000}));
    EXPECT_EQ(engine.opened.size(), 1);
}

// After three answers, hovers in those seconds are served from what was made. 5999 lies in second
// 5000 (red), and 9100 in second 9000 (green). 20000 had no picture, so it shows none without
// asking again.
TEST_F(SeekPreviews, PicturesMadeAreShownAgainAtOnceUntilTheFileCloses)
{
    previews.hover(player, 5000);
    engine.answer(Qt::red);
    previews.hover(player, 9000);
    engine.answer(Qt::green);
    previews.hover(player, 20000);
    engine.answer(QColor());   // no picture there: none shown, and not asked again

    previews.hover(player, 5999);
    previews.hover(player, 20000);
    previews.hover(player, 9100);
    EXPECT_TRUE(engine.asked.isEmpty());
    EXPECT_EQ(engine.requests, (QList<qint64>{5000, 9000, 20000}));
    EXPECT_EQ(shownColours(), (QStringList{"#ff0000", "#00ff00", "none", "#ff0000", "none", "#00ff00"}));

    // A picture made meanwhile does not cover the one the pointer came back to.
    previews.hover(player, 40000);
    previews.hover(player, 5000);
    engine.answer(Qt::yellow);
    // The yellow answer for 40000 comes while the pointer is back at 5000, so the only show after
    // the first six is red.
    EXPECT_EQ(shownColours().mid(6), QStringList{"#ff0000"});

    // Leaving hides the picture, and closing drops the engine with every picture made; the next
    // hover opens a new engine and asks again.
    previews.leave();
    previews.close();
    EXPECT_EQ(engine.closes, 1);
    EXPECT_FALSE(previews.engineOpen());
    EXPECT_EQ(shownColours().last(), "none");
    previews.hover(player, 5000);
    EXPECT_EQ(engine.opened.size(), 2) << "a new engine for the file opened again";
    EXPECT_EQ(engine.asked, QList<qint64>{5000}) << "its pictures went with the close";
}

// A hover on another file closes a.mkv's engine, dropping its pending 8000, and opens one for
// b.mkv. The red at 3000 was a.mkv's, so 3000 is asked again, and the shows run red, hidden, then
// blue.
TEST_F(SeekPreviews, AnotherFileStopsTheEngineAndStartsItsOwn)
{
    previews.hover(player, 3000);
    engine.answer(Qt::red);
    previews.hover(player, 8000);   // under way when the file changes
    player.setFile("/films/b.mkv");
    previews.hover(player, 3000);
    EXPECT_EQ(engine.closes, 1);
    EXPECT_EQ(engine.opened, (QStringList{"/films/a.mkv", "/films/b.mkv"}));
    EXPECT_EQ(engine.asked, QList<qint64>{3000}) << "a.mkv's picture there is not b.mkv's";
    engine.answer(Qt::blue);
    EXPECT_EQ(shownColours(), (QStringList{"#ff0000", "none", "#0000ff"}));
}

TEST_F(SeekPreviews, AFileWithoutMovingPicturesStartsNoEngine)
{
    struct Case {
        const char* what;
        int videoStreams;
        bool coverArt;
    };
    // One previews object serves both cases, so opened and requests must stay empty across both: a
    // file with no video stream, and one whose only video stream is cover art.
    for (const Case& c : {Case{"sound only", 0, false}, Case{"cover art", 1, true}}) {
        ScriptedMediaPlayer sound;
        sound.setFile(QString("/music/%1.flac").arg(c.what));
        sound.videoStreams = c.videoStreams;
        sound.coverArt = c.coverArt;
        previews.hover(sound, 1000);
        previews.hover(sound, 9000);
        EXPECT_TRUE(engine.opened.isEmpty()) << c.what;
        EXPECT_TRUE(engine.requests.isEmpty()) << c.what;
    }
}

// The windows, on the scripted player and the scripted preview engine.
class SeekPreviewWindows : public testing::Test {
protected:
    // Each test plays a one-minute file through the app.
    void SetUp() override
    {
        t.ticks(1);
        t.player.durationMs = 60000;
        ASSERT_TRUE(PlayFile(*t.app, t.makeFile("film.mkv")));
    }
    void move(QSlider* bar, int x)
    {
        // The pointer stands 5 pixels down the bar, with its global position mapped from the bar
        // and no button held.
        QMouseEvent moved(QEvent::MouseMove, QPointF(x, 5), bar->mapToGlobal(QPointF(x, 5)), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(bar, &moved);
    }
    void leave(QSlider* bar)
    {
        QEvent left(QEvent::Leave);
        QApplication::sendEvent(bar, &left);
    }
    SeekPreviewPicture* pictureOver(QWidget* window)
    {
        // The picture is a direct child of its window named "seekPreview", so each window has its
        // own.
        return window->findChild<SeekPreviewPicture*>("seekPreview", Qt::FindDirectChildrenOnly);
    }
    TestPlayer t;
    MainWindow& form() { return *t.app->mainWindow; }
};

TEST_F(SeekPreviewWindows, ThePictureStandsAboveTheBarAtThePointerWhileItIsOverTheBar)
{
    QSlider* bar = form().framepos;
    SeekPreviewPicture* picture = pictureOver(&form());
    ASSERT_NE(picture, nullptr);
    ASSERT_GT(bar->maximum(), 0);
    const int x = bar->width() / 2;
    move(bar, x);
    // The expected time is x times the bar's units per pixel (integer division first) times 10,
    // rounded down to a whole second. With a 200-pixel bar of maximum 6000, x = 100 gives 100 × 30
    // × 10 = 30000 ms.
    EXPECT_EQ(t.preview.asked, QList<qint64>{qint64(x) * (bar->maximum() / bar->width()) * 10 / 1000 * 1000});
    EXPECT_FALSE(picture->isVisible()) << "nothing before the picture is made";
    t.preview.answer(Qt::red);
    ASSERT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->picture().pixelColor(0, 0), QColor(Qt::red));
    // The pointer in window coordinates: the picture's bottom at or above its y puts the picture
    // over the bar, and its rectangle must span the pointer's x.
    const QPoint pointer = bar->mapTo(&form(), QPoint(x, 0));
    EXPECT_LE(picture->geometry().bottom(), pointer.y()) << "above the bar";
    EXPECT_TRUE(picture->geometry().contains(QPoint(pointer.x(), picture->geometry().center().y()))) << "at the pointer";
    // Showing the picture must not take focus from the window.
    EXPECT_FALSE(picture->hasFocus());

    // At the bar's very end the picture stays inside the window.
    move(bar, bar->width());
    // At x equal to the bar's width a picture centred on the pointer would reach past the window's
    // edge; it must be moved inside.
    t.preview.answer(Qt::blue);
    EXPECT_TRUE(form().rect().contains(picture->geometry()));

    leave(bar);
    EXPECT_FALSE(picture->isVisible());
    move(bar, x);   // made already: shown at once
    EXPECT_TRUE(picture->isVisible());
    // Back at x the picture already made is shown, and nothing is asked.
    EXPECT_TRUE(t.preview.asked.isEmpty());

    // The editor's bar shows its own, and the main window's stays hidden meanwhile.
    leave(bar);
    QSlider* editorBar = t.app->playlistEditor->framepos;
    move(editorBar, x);
    // isVisibleTo judges the picture against the editor itself, so the check holds whether or not
    // the editor window is shown.
    EXPECT_TRUE(pictureOver(t.app->playlistEditor.get())->isVisibleTo(t.app->playlistEditor.get()));
    EXPECT_FALSE(picture->isVisible());
    leave(editorBar);
}

// Stopping hides the picture and closes the engine once; with nothing playing, a later hover opens
// no new engine.
TEST_F(SeekPreviewWindows, StoppingTheFileHidesThePictureAndStopsTheEngine)
{
    QSlider* bar = form().framepos;
    move(bar, 100);
    t.preview.answer(Qt::red);
    ASSERT_TRUE(pictureOver(&form())->isVisible());
    form().stopButtonClicked();
    EXPECT_FALSE(pictureOver(&form())->isVisible());
    EXPECT_EQ(t.preview.closes, 1);
    move(bar, 100);   // nothing plays: nothing is asked
    EXPECT_EQ(t.preview.opened.size(), 1);
}

} // namespace
