// The audio and video controls: what each control asks of the engine, the two
// toggles, the zoom pin and the windows themselves.
#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "app/AudioControls.h"
#include "effects/EffectsToggles.h"
#include "effects/EffectChains.h"
#include "app/VideoControls.h"
#include "app/PlaylistEditor.h"
#include "platform/ShadowLabel.h"
#include "support/Records.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <functional>
#include <QSizeGrip>
#include <gtest/gtest.h>

namespace {

// audio(), video() and notice() reach the player's two effects windows and its notice label.
class Effects : public testing::Test {
protected:
    TestPlayer t;
    AudioControls& audio() { return *t.app->audioControls; }
    VideoControls& video() { return *t.app->videoControls; }
    QString notice() { return t.app->noticeWindow->FlashLabel->text(); }
    void SetUp() override
    {
        // The call log is cleared after the first tick, so each test sees only the calls its own
        // actions cause.
        t.ticks(1);
        t.player.calls.clear();
    }
    // A recorded file left at 12.345 s, played through the request road.
    QString playRecordedFile()
    {
        // The record's length matches durationMs 3600000, so the engine and record agree.
        const QString f = t.makeFile("film.mkv");
        t.state().LibraryList = {TestRecord("20260101000000", f, "12345", "3600000", "")};
        t.state().CurrentRecord = 0;
        t.player.durationMs = 3600000;
        // With CurrentRecord 0 the play button opens this record; six ticks load it.
        t.app->mainWindow->playButtonClicked();
        t.ticks(6);
        EXPECT_TRUE(t.state().FileLoaded);
        // Cleared after loading, so the caller sees only calls made once the file is open.
        t.player.calls.clear();
        return f;
    }
};

TEST_F(Effects, EachAudioSliderCallsTheEngineAndLabelsItsValue)
{
    struct Case {
        // Pointers to members let one table drive any slider of AudioControls and its label.
        QSlider* AudioControls::*slider;
        int value;
        QStringList calls;
        QLabel* AudioControls::*label;
        QString text;
    };
    // The amplifier's expected values fit value × 10 + 10000: -1000 gives 0, 0 gives 10000, 5000
    // gives 60000.
    const Case cases[] = {
        {&AudioControls::AmpSlider, -1000, {"setAmplify(-1, 0, 0, false)"}, &AudioControls::AmpLabel, "Amplifier: -1000"},
        {&AudioControls::AmpSlider, 0, {"setAmplify(-1, 0, 10000, false)"}, &AudioControls::AmpLabel, "Amplifier: 0"},
        {&AudioControls::AmpSlider, 5000, {"setAmplify(-1, 0, 60000, false)"}, &AudioControls::AmpLabel, "Amplifier: 5000"},
        {&AudioControls::BalanceSlider, -50, {"setBalance(0, -50)"}, &AudioControls::BalanceLabel, "Balance: -50"},
        {&AudioControls::BassSlider, 3000,
         {"addAudioEffect(-1, 3, true)", "setTrueBass(-1, 5, 200, false, 3000)", "enableAudioEffect(-1, 5, true)"},
         &AudioControls::BassLabel, "Bass: 3000"},
        {&AudioControls::TriDSlider, 700,
         {"addAudioEffect(-1, 2, true)", "enableAudioEffect(-1, 4, true)", "setSound3D(-1, 4, 700)"},
         &AudioControls::TriDLabel, "3D: 700"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        audio().AmpSlider->setValue(1);   // every case starts from a value it then changes
        // Cleared after the amplifier reset so only the case's own calls are compared.
        t.player.calls.clear();
        (audio().*c.slider)->setValue(c.value);
        EXPECT_EQ(t.player.calls, c.calls);
        EXPECT_EQ((audio().*c.label)->text(), c.text);
    }
    // Slider 3 sends band 3: the index is not shifted.
    audio().bandSliders[3]->setValue(-40);
    EXPECT_EQ(t.player.calls.last(), "setEqualizerBand(-1, 1, 3, -40)") << "the band's index is its place";
}

TEST_F(Effects, SpeedLabelFollowsTheDragAndTheSpeedIsSetOnceOnRelease)
{
    QSlider* speed = audio().SpeedSlider;
    QStringList labels;
    // A held slider stands for a drag: the label follows but the speed waits for release.
    speed->setSliderDown(true);
    for (int v = 11; v <= 15; ++v) {
        speed->setValue(v);
        labels << audio().SpeedLabel->text();
    }
    // The label shows value minus 10: 11 gives "Speed: 1", 15 gives "Speed: 5".
    EXPECT_EQ(labels, (QStringList{"Speed: 1", "Speed: 2", "Speed: 3", "Speed: 4", "Speed: 5"}));
    EXPECT_TRUE(t.player.callsTo("setSpeed(").isEmpty()) << "nothing while dragging";
    speed->setSliderDown(false);
    // Release sends the final value divided by ten, once: 15 gives 1.5.
    EXPECT_EQ(t.player.callsTo("setSpeed("), QStringList{"setSpeed(1.5)"});
    speed->triggerAction(QAbstractSlider::SliderSingleStepSub);   // a key press has no release
    // One step down from 15 is 14, sent at once as 1.4.
    EXPECT_EQ(t.player.callsTo("setSpeed(").last(), "setSpeed(1.4)");
}

TEST_F(Effects, ResetSetsTheBandsToZeroCallingOnlyForBandsThatMoved)
{
    audio().bandSliders[0]->setValue(30);
    audio().bandSliders[9]->setValue(-100);
    t.player.calls.clear();
    // Only bands 0 and 9 are off zero, so exactly two calls, in band order.
    audio().ResetEQ->click();
    EXPECT_EQ(t.player.calls, (QStringList{"setEqualizerBand(-1, 1, 0, 0)",
                                           "setEqualizerBand(-1, 1, 9, 0)"}));
    t.player.calls.clear();
    // With every band already at zero a second reset sends nothing.
    audio().ResetEQClicked();
    EXPECT_TRUE(t.player.calls.isEmpty());
}

TEST_F(Effects, TogglesWithoutAFileOnlyFlipTheStateHintsAndNotice)
{
    // With no file open, turning audio effects on only clears the engine's chain and updates the
    // flag, notice and hints.
    audio().equaliserLabelClicked();
    EXPECT_TRUE(t.player.audioEffects);
    EXPECT_EQ(notice(), "Audio Effects On.");
    // The editor's icon carries the main window's tooltip, so both name the same next action.
    EXPECT_EQ(t.app->playlistEditor->audioEffectsIcon->toolTip(), t.app->mainWindow->audioEffectsIcon->toolTip());
    EXPECT_TRUE(t.app->mainWindow->audioEffectsIcon->toolTip().startsWith("Turn audio effects off."));
    EXPECT_EQ(t.player.calls, QStringList{"clearAudioEffects(-1)"});

    // The cacheKey before the toggle shows that turning off brings back the same picture.
    const qint64 offPicture = t.app->mainWindow->videoEffectsIcon->icon().cacheKey();
    video().videoEffectsButton->click();
    EXPECT_TRUE(t.player.videoEffects);
    EXPECT_EQ(notice(), "Video Effects On.");
    EXPECT_EQ(t.app->mainWindow->videoEffectsIcon->icon().cacheKey(), VideoEffectsIcon(true).cacheKey());
    EXPECT_NE(offPicture, VideoEffectsIcon(true).cacheKey());
    EXPECT_TRUE(t.app->playlistEditor->videoEffectsIcon->toolTip().startsWith("Turn video effects off."));
    t.app->mainWindow->videoEffectsIconClicked();
    EXPECT_FALSE(t.player.videoEffects);
    EXPECT_EQ(notice(), "Video Effects Off.");
    EXPECT_EQ(t.app->mainWindow->videoEffectsIcon->icon().cacheKey(), offPicture);
    EXPECT_TRUE(t.player.callsTo("setFile(").isEmpty()) << "nothing was open, nothing reopens";
    EXPECT_FALSE(t.state().FileLoaded);
}

TEST_F(Effects, TogglingWhilePlayingChangesTheChainInPlaceAndThePlayGoesOn)
{
    playRecordedFile();
    const QString played = t.state().LibraryList[0];
    t.player.positionMs = 50000;   // played on since; the record still says 12.345 s
    t.app->mainWindow->audioEffectsIconClicked();
    t.ticks(60);   // the bass ramp runs its course
    // Only the first three addAudioEffect calls are checked; later ones come from the bass ramp.
    EXPECT_EQ(t.player.callsTo("addAudioEffect(").mid(0, 3),
              (QStringList{"addAudioEffect(-1, 0, true)", "addAudioEffect(-1, 1, true)", "addAudioEffect(-1, 2, true)"}))
        << "amplifier, equaliser and 3D; the bass ramp adds the bass";
    EXPECT_EQ(t.player.callsTo("setTrueBass(").last(), "setTrueBass(-1, 5, 200, false, 0)")
        << "the ramp ends at the slider's value";
    // Turning audio on resends all ten bands.
    EXPECT_EQ(t.player.callsTo("setEqualizerBand(").size(), 10);

    t.player.calls.clear();
    // Set while video effects are off, the slider already calls the engine once.
    video().BrightnessSlider->setValue(40);
    t.app->mainWindow->videoEffectsIconClicked();
    EXPECT_EQ(t.player.callsTo("addVideoEffect("),
              (QStringList{"addVideoEffect(11, 0, 0, true, 0, 40, )", "addVideoEffect(11, 0, 0, true, 0, 40, )",
                           "addVideoEffect(12, 0, 0, true, 1, 255, )", "addVideoEffect(14, 0, 0, true, 2, 0, )"}))
        << "the slider's own call, then the three in the order brightness, colour, darkness";
    t.app->mainWindow->audioEffectsIconClicked();
    t.app->mainWindow->videoEffectsIconClicked();
    EXPECT_FALSE(t.player.audioEffects);
    EXPECT_FALSE(t.player.videoEffects);
    // Six ticks, what a load takes here, give any reopen time to show.
    t.ticks(6);

    EXPECT_TRUE(t.player.callsTo("setFile(").isEmpty()) << "nothing reopened";
    EXPECT_TRUE(t.player.callsTo("stop(").isEmpty());
    EXPECT_TRUE(t.player.callsTo("setPosition(").isEmpty()) << "the play goes on where it is";
    EXPECT_TRUE(t.state().FileLoaded);
    // Changing effects in place must leave the view count as it was at opening.
    EXPECT_EQ(SplitRecord(t.state().LibraryList[0])[Field::ViewCount], SplitRecord(played)[Field::ViewCount])
        << "no view counted";
}

TEST_F(Effects, ZoomPinIsStoredRemovedAndAppliedAfterTheReset)
{
    const QString f = playRecordedFile();
    // ZoomX 12 and ZoomY 0 are stored as "12|0" in the record's ZoomPin field.
    video().ZoomX->setValue(12);
    video().pinZoomButtonClicked();
    EXPECT_EQ(SplitRecord(t.state().LibraryList[0])[Field::ZoomPin], "12|0");
    EXPECT_EQ(notice(), "Zoom setting for this file now stored..");

    // With reset on, reopening clears zoom and then applies the pin: ZoomY's 7 is lost, ZoomX
    // returns to 12.
    ASSERT_TRUE(video().ResetZoom->isChecked());
    video().ZoomY->setValue(7);
    t.state().PendingFile = f;
    t.ticks(6);
    EXPECT_EQ(video().ZoomX->value(), 12);
    EXPECT_EQ(video().ZoomY->value(), 0);
    EXPECT_EQ(notice(), "Zoom set to 12|0");

    // Pinning with both zooms at 0 empties the field instead of storing "0|0".
    video().ZoomX->setValue(0);
    video().pinZoomButtonClicked();
    EXPECT_EQ(SplitRecord(t.state().LibraryList[0])[Field::ZoomPin], "");
    EXPECT_EQ(notice(), "Zoom setting for this file removed..");
}

TEST_F(Effects, WithoutResetTheZoomCarriesOverToTheNextFile)
{
    // With reset off, the last zoom values survive the file change.
    video().ResetZoom->setChecked(false);
    video().ZoomX->setValue(20);
    video().ZoomY->setValue(5);
    t.state().PendingFile = t.makeFile("next.mp4");
    t.ticks(6);
    EXPECT_EQ(video().ZoomX->value(), 20);
    EXPECT_EQ(video().ZoomY->value(), 5);
}

TEST_F(Effects, PictureSlidersCallTheEngineWhetherEffectsAreOnOrNot)
{
    // Both sliders call the engine with effects off, in the order moved.
    video().DarknessSlider->setValue(9);
    video().ColourSlider->setValue(0);
    EXPECT_EQ(t.player.calls, (QStringList{"addVideoEffect(14, 0, 0, true, 2, 9, )", "addVideoEffect(12, 0, 0, true, 1, 0, )"}));
    EXPECT_EQ(video().DarknessLabel->text(), "Darkness: 9");
    EXPECT_EQ(video().ColourLabel->text(), "Colour: 0");
    video().ZoomY->setValue(33);
    EXPECT_EQ(video().zoomYLabel->text(), "Zoom Y: 33%");
}

TEST_F(Effects, WindowsOpenFromTheIconsAndTheAudioWindowKeepsItsSize)
{
    // A right-button release on an icon opens its window without toggling the effect.
    QMouseEvent rightRelease(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::NoButton,
                             Qt::NoModifier);
    QApplication::sendEvent(t.app->mainWindow->videoEffectsIcon, &rightRelease);
    EXPECT_TRUE(video().isVisible());
    QApplication::sendEvent(t.app->mainWindow->audioEffectsIcon, &rightRelease);
    EXPECT_TRUE(audio().isVisible());
    // The resize to 700 × 400 is ignored; the audio window keeps 538 × 266.
    audio().resize(700, 400);
    EXPECT_EQ(audio().size(), QSize(538, 266));
    audio().closeButton->click();
    EXPECT_FALSE(audio().isVisible());
    EXPECT_FALSE(t.player.audioEffects) << "a right click only shows the window";
    EXPECT_FALSE(t.player.videoEffects);
}

TEST_F(Effects, TheVideoWindowHasAGripForAnySizeTheAudioWindowNone)
{
    video().show();
    video().resize(520, 330);
    const QSizeGrip* grip = video().findChild<QSizeGrip*>();
    ASSERT_TRUE(grip) << "a caption-less window is sized only by its grip";
    EXPECT_TRUE(grip->isVisible());
    EXPECT_EQ(grip->geometry().bottomRight(), video().rect().bottomRight()) << "the grip follows the corner";
    EXPECT_EQ(video().size(), QSize(520, 330));
    EXPECT_FALSE(audio().findChild<QSizeGrip*>()) << "the audio window keeps its one size";
}

TEST_F(Effects, EachControlWritesTheValueTheCoreReads)
{
    // Lambdas for move and read let one table cover sliders, buttons and menu actions alike.
    struct Case {
        const char* name;
        std::function<void()> move;
        std::function<int()> read;
        int expected;
    };
    PlaylistEditor& editor = *t.app->playlistEditor;
    MainWindow& form = *t.app->mainWindow;
    PlayerState& s = t.state();
    const Case cases[] = {
        {"band 4", [&] { audio().bandSliders[3]->setValue(-40); }, [&] { return s.EqualizerBands[3]; }, -40},
        {"balance", [&] { audio().BalanceSlider->setValue(25); }, [&] { return s.Balance; }, 25},
        {"bass", [&] { audio().BassSlider->setValue(3000); }, [&] { return s.Bass; }, 3000},
        {"3D", [&] { audio().TriDSlider->setValue(700); }, [&] { return s.Sound3D; }, 700},
        {"amplifier", [&] { audio().AmpSlider->setValue(-300); }, [&] { return s.Amplifier; }, -300},
        {"brightness", [&] { video().BrightnessSlider->setValue(40); }, [&] { return s.Brightness; }, 40},
        {"darkness", [&] { video().DarknessSlider->setValue(9); }, [&] { return s.Darkness; }, 9},
        {"colour", [&] { video().ColourSlider->setValue(100); }, [&] { return s.Colour; }, 100},
        {"zoom X", [&] { video().ZoomX->setValue(12); }, [&] { return s.ZoomX; }, 12},
        {"zoom Y", [&] { video().ZoomY->setValue(30); }, [&] { return s.ZoomY; }, 30},
        {"reset zoom", [&] { video().ResetZoom->click(); }, [&] { return int(s.ResetZoomForNewFile); }, 0},
        {"repeat", [&] { form.repeatAction->trigger(); }, [&] { return int(s.Repeat); }, 1},
        {"shut down", [&] { form.ShutDownWindows->trigger(); }, [&] { return int(s.ShutDownWhenDone); }, 1},
        {"save to history", [&] { editor.SavetoHistory->trigger(); }, [&] { return int(s.SaveToHistory); }, 0},
        {"ignore jump", [&] { editor.IgnoreJump->trigger(); }, [&] { return int(s.IgnoreJump); }, 1},
        {"preserve maximum", [&] { editor.preserveMaxElapsed->trigger(); }, [&] { return int(s.PreserveMaxElapsed); }, 0},
        {"reset elapsed", [&] { editor.resetElapsed->trigger(); }, [&] { return int(s.ResetElapsed); }, 0},
    };
    // The cases share one player and run in order, so each read sees every earlier move.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.move();
        EXPECT_EQ(c.read(), c.expected);
    }
}

TEST(EffectChains, TheOpeningChainIsBuiltFromTheStateAlone)
{
    // A bare scripted engine and PlayerState test the chain functions apart from any window.
    ScriptedMediaPlayer player;
    PlayerState state;
    state.Amplifier = 2000;
    state.Sound3D = 500;
    state.Balance = -10;
    state.EqualizerBands[0] = 30;
    state.EqualizerBands[9] = -100;
    state.Brightness = 40;
    state.Colour = 100;
    state.Darkness = 9;
    BuildAudioEffectChain(player, state);
    ApplyVideoEffects(player, state);
    // With both effect flags off, all three functions send nothing.
    EXPECT_TRUE(player.calls.isEmpty()) << "effects off: no chain";

    player.audioEffects = player.videoEffects = true;
    BuildAudioEffectChain(player, state);
    ApplyBalanceAndBands(player, state);
    ApplyVideoEffects(player, state);
    // Amplifier 2000 gives 30000, as value × 10 + 10000; the 3D value 500 is passed unchanged.
    EXPECT_EQ(player.calls.mid(0, 7),
              (QStringList{"addAudioEffect(-1, 0, true)", "setAmplify(-1, 0, 30000, false)", "addAudioEffect(-1, 1, true)",
                           "setEqualizer(-1, 1, 4, false)", "addAudioEffect(-1, 2, true)", "enableAudioEffect(-1, 4, true)",
                           "setSound3D(-1, 4, 500)"}));
    // Balance goes to the engine once, unscaled.
    EXPECT_EQ(player.callsTo("setBalance("), QStringList{"setBalance(0, -10)"});
    const QStringList bands = player.callsTo("setEqualizerBand(");
    // All ten bands are sent, zero or not.
    ASSERT_EQ(bands.size(), 10);
    EXPECT_EQ(bands.first(), "setEqualizerBand(-1, 1, 0, 30)");
    EXPECT_EQ(bands.last(), "setEqualizerBand(-1, 1, 9, -100)");
    // Brightness, colour and darkness are sent in that order, each with its state value unchanged.
    EXPECT_EQ(player.callsTo("addVideoEffect("),
              (QStringList{"addVideoEffect(11, 0, 0, true, 0, 40, )", "addVideoEffect(12, 0, 0, true, 1, 100, )",
                           "addVideoEffect(14, 0, 0, true, 2, 9, )"}));
}

} // namespace
