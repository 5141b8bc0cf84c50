// The sound effects through real libmpv: mpv writes the sound to a file and the test
// measures its tones.
#include "platform/MpvEffects.h"
#include "platform/MpvMediaPlayer.h"
#include "support/MediaFiles.h"
#include "support/QtPrinters.h"
#include "support/Spectrum.h"
#include "support/Wait.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Ten band centres, indexed by band number. tones() puts a tone at each, and the equalizer tests
// read the gain at Centres[band].
constexpr double Centres[10] = {60, 170, 310, 600, 1000, 3000, 6000, 12000, 14000, 16000};
// 20·log10(2): the gain in dB of doubling an amplitude. The bass command value "6.0206" and the
// amplifier at 1000 both come out at it.
constexpr double DoubleDb = 6.0206;

// A tone at every band centre in both channels, and 440 Hz in the left one only (a difference for 3D to widen).
QString tones(bool withLeftTone)
{
    // Each term is one sine in the expression syntax the sound maker is given. The ten band tones
    // at 0.02 plus the 0.1 left tone peak at no more than 0.3, so doubling stays under full scale.
    QStringList terms;
    for (double f : Centres) terms << QString("0.02*sin(2*PI*%1*t)").arg(f);
    if (withLeftTone) terms << "0.1*sin(2*PI*440*t)";
    return terms.join('+');
}

// The audio controls' sliders.
struct Sliders {
    // Defaults are effects on with every slider in the middle. Brace order is effectsOn,
    // amplifier, sound3D, bass, balance, so Sliders{false} is effects off and Sliders{true, -1000}
    // is the lowest amplifier.
    bool effectsOn = true;
    int amplifier = 0, sound3D = 0, bass = 0, balance = 0;
    QList<int> bands = QList<int>(10, 0);
};

// The audio controls' calls for each slider.
void moveAmplifier(MediaPlayer& p, int value) { p.setAmplify(-1, 0, (value + 1000) * 10, false); }
// Adds the effect, enables it, then sets its value. moveBass below sets its value before enabling.
void moveSound3D(MediaPlayer& p, int value)
{
    p.addAudioEffect(-1, AudioEffect::Sound3D, true);
    p.enableAudioEffect(-1, 4, true);
    p.setSound3D(-1, 4, value);
}
void moveBass(MediaPlayer& p, int value)
{
    p.addAudioEffect(-1, AudioEffect::TrueBass, true);
    p.setTrueBass(-1, 5, 200, false, value);
    p.enableAudioEffect(-1, 5, true);
}

// The calls of a file open with the bass ramp at its end, and of sliders moved with the effects off.
void setSliders(MediaPlayer& p, const Sliders& s)
{
    // The slider calls below run even with the effects off, so tests can check they are then
    // ignored. Only the balance is still heard.
    p.setAudioEffectsEnabled(s.effectsOn);
    p.clearAudioEffects(-1);
    if (s.effectsOn) {
        p.addAudioEffect(-1, AudioEffect::Amplify, true);
        p.addAudioEffect(-1, AudioEffect::Equalizer, true);
        p.setEqualizer(-1, 1, 4, false);
    }
    moveAmplifier(p, s.amplifier);
    moveSound3D(p, s.sound3D);
    moveBass(p, s.bass);
    p.setBalance(0, s.balance);
    // Bands go last, after balance, in the order the calls of an opened file are made.
    for (int i = 0; i < 10; ++i) p.setEqualizerBand(-1, 1, i, s.bands[i]);
}

// Runs the window thread for a while.
void pause(int ms)
{
    // The predicate is never true, so waitUntil simply runs the window thread for the whole time.
    waitUntil([] { return false; }, ms);
}

class EffectsOnMpv : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        // One two-second stereo file: tones with the 440 Hz tone on the left, tones without it on
        // the right. The path is empty on failure, and SetUp then skips every test.
        sound = makeSound(folder->path(), "tones.flac", 2, tones(true), tones(false));
    }
    static void TearDownTestSuite() { delete folder; }
    void SetUp() override
    {
        if (sound.isEmpty()) GTEST_SKIP() << "ffmpeg could not make the test sound";
    }

    // Plays the files one after the other to their ends, the effects set by `before`;
    // `during` runs once the first file plays. The sound is everything mpv wrote.
    static Sound play(const QStringList& files, const std::function<void(MediaPlayer&)>& before,
                      const std::function<void(MpvMediaPlayer&)>& during = {})
    {
        // Each run writes its own numbered file. ao-pcm-append makes the files of one run add to a
        // single output instead of each overwriting the last.
        const QString out = QString("%1/out%2.raw").arg(folder->path()).arg(++runs);
        {
            // ao=pcm with no wave header, float samples, stereo and 48 kHz matches what
            // readRawFloat(out, 2, 48000) expects to read.
            MpvMediaPlayer player(MpvMediaPlayer::Options{
                false, {"ao=pcm", "ao-pcm-file=" + out, "ao-pcm-waveheader=no", "ao-pcm-append=yes", "audio-format=float",
                        "audio-channels=stereo", "audio-samplerate=48000"}, 15000});
            // The spy exists before any file is set, so no ended signal is missed. A count above i
            // means file i has ended.
            QSignalSpy ends(&player, &MediaPlayer::ended);
            before(player);
            for (int i = 0; i < files.size(); ++i) {
                player.setFile(files[i]);
                player.play();
                // `during` runs right after the first file's play(), while it is still playing.
                if (i == 0 && during) during(player);
                EXPECT_TRUE(waitUntil([&] { return ends.count() > i; }, 20000)) << "file " << i << " ended";
            }
        }   // the file output is complete once the engine is gone
        return readRawFloat(out, 2, 48000);
    }
    static Sound playSliders(const Sliders& sliders)
    {
        // Maps the moveAmplifier value to (value + 1000) × 10: −1000 gives 0, 0 gives 10000, and
        // 1000 gives 20000, which the filter tests show as volume=2, a doubling.
        return play({sound}, [&](MediaPlayer& p) { setSliders(p, sliders); });
    }
    static const Sound& reference()
    {
        // A function-local static, so the effects-off reference is played once and shared by every
        // test that compares against it.
        static const Sound plain = playSliders(Sliders{false});
        return plain;
    }
    // A level in the middle second of a two-second sound.
    static double middle(const Sound& s, int channel, double frequency)
    {
        // part(channel, 0.5, 1) starts half a second in and lasts one second, keeping clear of the
        // sound's start and end.
        return toneDb(s.part(channel, 0.5, 1), frequency, s.rate);
    }
    static double gain(const Sound& s, int channel, double frequency)
    {
        // The difference in dB from the reference at the same channel and frequency; a doubled
        // amplitude gives about 6.02.
        return middle(s, channel, frequency) - middle(reference(), channel, frequency);
    }

    static inline QTemporaryDir* folder = nullptr;
    static inline QString sound;
    static inline int runs = 0;
};

TEST_F(EffectsOnMpv, NeutralSlidersKeepTheSamplesAndTheLowestAmplifierSilences)
{
    ASSERT_NEAR(reference().seconds(), 2.0, 0.01);
    // With effects on but every slider neutral, the samples must match the reference to within
    // 1e-5 after alignment.
    const Sound neutral = playSliders(Sliders{});
    for (int channel : {0, 1})
        EXPECT_LT(alignedDifference(reference().channels[channel], neutral.channels[channel], 4096), 1e-5) << channel;

    // Amplifier −1000 maps to amplify 0, which must give exact digital silence while the sound
    // still lasts about two seconds.
    const Sound silent = playSliders(Sliders{true, -1000});
    ASSERT_GT(silent.seconds(), 1.9);
    EXPECT_EQ(peak(silent.channels[0]), 0.0);
    EXPECT_EQ(peak(silent.channels[1]), 0.0);
}

TEST_F(EffectsOnMpv, BalanceTurnsDownTheRightWithTheEffectsOnOrOff)
{
    // Balance −50 halves the right channel, a drop of DoubleDb. At −100 it is silenced, checked
    // from 0.1 s to 1.9 s.
    struct Case { bool effectsOn; int balance; double rightDb; };   // rightDb -999: digital silence
    for (const Case& c : {Case{true, -100, -999}, Case{false, -100, -999}, Case{true, -50, -DoubleDb}, Case{false, -50, -DoubleDb}}) {
        SCOPED_TRACE(testing::Message() << "effects " << c.effectsOn << ", balance " << c.balance);
        Sliders sliders{c.effectsOn};
        sliders.balance = c.balance;
        const Sound s = playSliders(sliders);
        EXPECT_NEAR(gain(s, 0, 1000), 0, 0.05) << "left";
        if (c.rightDb == -999) EXPECT_EQ(peak(s.part(1, 0.1, 1.8)), 0.0);
        else EXPECT_NEAR(gain(s, 1, 1000), c.rightDb, 0.1);
    }
}

TEST_F(EffectsOnMpv, WithTheEffectsOffOnlyTheBalanceIsHeard)
{
    // Effects off, with amplifier 3000, 3D and bass at 10000, balance −100 and bands alternating
    // ±100. Only the balance may act, so the left must equal the reference sample for sample.
    Sliders moved{false, 3000, 10000, 10000, -100};
    for (int i = 0; i < 10; ++i) moved.bands[i] = i % 2 ? 100 : -100;
    const Sound s = playSliders(moved);
    EXPECT_EQ(s.channels[0], reference().channels[0]) << "left untouched, sample for sample";
    EXPECT_EQ(peak(s.channels[1]), 0.0);
}

TEST_F(EffectsOnMpv, EqualizerBandsRaiseTheirCentres)
{
    for (int band : {0, 4, 9}) {
        Sliders sliders;
        sliders.bands[band] = 100;
        const Sound s = playSliders(sliders);
        EXPECT_GE(gain(s, 0, Centres[band]), 8) << Centres[band] << " Hz";
        // Checks a band five away, e.g. band 0 (60 Hz) against 3000 Hz and band 9 (16 kHz) against
        // band 4's 1000 Hz.
        EXPECT_NEAR(gain(s, 1, Centres[(band + 5) % 10]), 0, 0.5) << "a band far away";
    }
    Sliders all;
    all.bands = QList<int>(10, 100);
    const Sound s = playSliders(all);
    // Every band at 100 lifts each tone by 12 dB, the same 12 the live test expects from band 4
    // alone at 1 kHz.
    for (double f : {60.0, 600.0, 3000.0, 14000.0}) EXPECT_NEAR(gain(s, 1, f), 12, 0.5) << f << " Hz";
}

TEST_F(EffectsOnMpv, BassRaisesTheLowsAndThreeDWidensTheDifference)
{
    Sliders sliders;
    sliders.bass = 10000;
    sliders.sound3D = 10000;
    const Sound s = playSliders(sliders);
    // Bass at 10000 doubles the 60 Hz tone, while the 1 kHz tone stays as in the reference.
    EXPECT_NEAR(gain(s, 1, 60), DoubleDb, 0.5);
    EXPECT_NEAR(gain(s, 1, 1000), 0, 0.3);
    // The left-only tone: 3D at its top makes the difference 2.5 times as wide, so 0.75 of it reaches the right.
    EXPECT_NEAR(middle(s, 1, 440) - middle(reference(), 0, 440), 20 * std::log10(0.75), 0.3);
}

TEST_F(EffectsOnMpv, SpeedIsKeptFromFileToFile)
{
    const QString ten = makeSound(folder->path(), "ten.flac", 10, "0.1*sin(2*PI*440*t)", "0.1*sin(2*PI*440*t)");
    ASSERT_FALSE(ten.isEmpty());
    // Speed is set once before the first file. 2 + 10 seconds of sound at 1.5× must last 8 s, so
    // the second file kept the speed.
    const Sound s = play({sound, ten}, [](MediaPlayer& p) { p.setSpeed(1.5); });
    EXPECT_NEAR(s.seconds(), (2 + 10) / 1.5, 0.1);
    // Four seconds in lies inside the second file. A 440 Hz level of −20 dB shows the 0.1 tone is
    // still found at 440 Hz.
    EXPECT_NEAR(toneDb(s.part(0, 4, 1), 440, s.rate), 20 * std::log10(0.1), 0.5) << "the pitch is kept";
}

TEST_F(EffectsOnMpv, LiveChangesTakeEffectWithoutANewChain)
{
    constexpr double Length = 4;
    const QString same = makeSound(folder->path(), "four.flac", Length, tones(true), tones(false));
    // The same sound played as a plain file, whose frame count the live run must match.
    const Sound whole = play({same}, [](MediaPlayer& p) { setSliders(p, Sliders{}); });
    qint64 lastChangeMs = 0;
    QString chainBefore, chainAfter;
    // The live run sends every change while the file plays and records the chain text before and
    // after, so equal texts mean all changes went as commands.
    const Sound live = play({liveSound(Length, tones(true), tones(false))}, [](MediaPlayer& p) { setSliders(p, Sliders{}); },
                            [&](MpvMediaPlayer& p) {
        chainBefore = p.filterChain("af");
        const auto step = [&](const std::function<void()>& change) {
            change();
            // A 20 ms pause between changes lets each be handled on the window thread before the
            // next.
            pause(20);
        };
        for (int volume = 49; volume >= 0; --volume) step([&] { moveBass(p, volume); });   // the bass ramp of a file start
        step([&] { moveBass(p, 10000); });
        // Band 4 is 1000 Hz; at 100 it adds 12 dB there.
        for (int value : {25, 50, 75, 100}) step([&] { p.setEqualizerBand(-1, 1, 4, value); });
        for (int value : {5000, 10000}) step([&] { moveSound3D(p, value); });
        for (int value : {3000, 1000}) step([&] { moveAmplifier(p, value); });
        // The changes end at this position; their effect is measured from 0.3 s after it, for half
        // a second.
        lastChangeMs = p.position();
        chainAfter = p.filterChain("af");
    });
    // Filters carry labels in the form "@label:filter=", so the bass from setSliders is already in
    // the starting chain.
    ASSERT_TRUE(chainBefore.contains("@bass:bass=")) << chainBefore.toStdString();
    EXPECT_EQ(chainAfter, chainBefore) << "mpv was never given a new chain";
    EXPECT_EQ(live.frames(), whole.frames()) << "no audio lost or repeated";

    const double from = lastChangeMs / 1000.0 + 0.3;
    // The measuring window, from + 0.5 s, must still lie inside the four-second sound.
    ASSERT_LE(from + 0.5, Length) << "the changes took too long to measure their effect";
    const auto level = [&](int channel, double f) { return toneDb(live.part(channel, from, 0.5), f, live.rate); };
    const auto before = [&](int channel, double f) { return middle(reference(), channel, f); };
    EXPECT_NEAR(level(1, 16000) - before(1, 16000), DoubleDb, 0.3) << "amplifier";
    // Amplifier and bass each double the 60 Hz tone, hence twice DoubleDb.
    EXPECT_NEAR(level(1, 60) - before(1, 60), 2 * DoubleDb, 0.5) << "amplifier and bass";
    EXPECT_NEAR(level(1, 1000) - before(1, 1000), DoubleDb + 12, 0.5) << "amplifier and 1 kHz band";
    // Compared with the reference's left 440 Hz, since the reference's right has none of that
    // tone.
    EXPECT_NEAR(level(1, 440) - before(0, 440), DoubleDb + 20 * std::log10(0.75), 0.5) << "amplifier and 3D";
}

// The calls of the effects switch while a file plays: the chain is changed, the file plays on.
void switchEffects(MediaPlayer& p, bool on, int amplifier)
{
    // Clears first, then sets the switch, then re-adds the effects. Balance and bands are reset
    // either way, and the bass only when on.
    p.clearAudioEffects(-1);
    p.setAudioEffectsEnabled(on);
    if (on) {
        p.addAudioEffect(-1, AudioEffect::Amplify, true);
        moveAmplifier(p, amplifier);
        p.addAudioEffect(-1, AudioEffect::Equalizer, true);
        p.setEqualizer(-1, 1, 4, false);
        moveSound3D(p, 0);
    }
    p.setBalance(0, 0);
    for (int i = 0; i < 10; ++i) p.setEqualizerBand(-1, 1, i, 0);
    if (on) moveBass(p, 0);
}

TEST_F(EffectsOnMpv, EffectsSwitchedOnAndOffWhilePlayingAreHeardWithNothingLostOrRepeated)
{
    constexpr double Length = 4;
    const QString same = makeSound(folder->path(), "four.flac", Length, tones(true), tones(false));
    const Sound whole = play({same}, [](MediaPlayer& p) { setSliders(p, Sliders{false}); });
    qint64 onAtMs = 0, offAtMs = 0;
    const Sound live = play({liveSound(Length, tones(true), tones(false))}, [](MediaPlayer& p) { setSliders(p, Sliders{false}); },
                            [&](MpvMediaPlayer& p) {
        // Switches on at about 0.3 s with the amplifier at 1000 (doubling), then off 1.5 s later.
        pause(300);
        switchEffects(p, true, 1000);
        onAtMs = p.position();
        pause(1500);
        switchEffects(p, false, 1000);
        offAtMs = p.position();
    });
    EXPECT_EQ(live.frames(), whole.frames()) << "no audio lost or repeated";
    // Room is needed after the off switch for the 0.3 s delay and the half-second window.
    ASSERT_LE(offAtMs / 1000.0 + 1.0, Length) << "the switches took too long to measure their effect";
    const auto level = [&](double from) { return toneDb(live.part(0, from, 0.5), 1000, live.rate) - middle(reference(), 0, 1000); };
    EXPECT_NEAR(level(onAtMs / 1000.0 + 0.3), DoubleDb, 0.3) << "on: the amplifier is heard";
    EXPECT_NEAR(level(offAtMs / 1000.0 + 0.3), 0, 0.3) << "off again";
}

TEST_F(EffectsOnMpv, LiveChangesCarryIntoTheNextFile)
{
    const Sound s = play({liveSound(1.5, tones(true), tones(false)), sound}, [](MediaPlayer& p) { setSliders(p, Sliders{}); },
                         [](MpvMediaPlayer& p) {
        pause(300);
        // The balance filter is absent from the neutral chain, so moving it mid-file has to add a
        // filter. It must then stay for the next file.
        p.setBalance(0, -100);   // a filter the chain did not have
        moveAmplifier(p, 1000);
    });
    // A 1.5 s file plus the 2 s one gives about 3.5 s.
    ASSERT_GT(s.seconds(), 3.4);
    EXPECT_EQ(peak(s.part(1, 1.0, 0.4)), 0.0) << "the first file's right channel went quiet";
    // With 3.5 s in all this is 2 s, half a second into the second file.
    const double second = s.seconds() - 1.5;   // a second inside the next file
    EXPECT_EQ(peak(s.part(1, second, 1)), 0.0);
    EXPECT_NEAR(toneDb(s.part(0, second, 1), 1000, s.rate) - middle(reference(), 0, 1000), DoubleDb, 0.1);
}

TEST_F(EffectsOnMpv, LiveChangesOutliveAChainMpvBuildsAnew)
{
    const Sound s = play({liveSound(2, tones(true), tones(false))}, [](MediaPlayer& p) { setSliders(p, Sliders{}); },
                         [](MpvMediaPlayer& p) {
        pause(200);
        moveAmplifier(p, 1000);
        p.setAudioOn(false);   // mpv drops the sound's chain and builds it again from its text
        p.setAudioOn(true);
    });
    // Measures 0.7 s before the end for half a second, after the chain was rebuilt, and expects
    // the amplifier's doubling still there.
    EXPECT_NEAR(toneDb(s.part(0, s.seconds() - 0.7, 0.5), 1000, s.rate) - middle(reference(), 0, 1000), DoubleDb, 0.1);
}

// Night mode on speech 30 dB under its bursts: two seconds of a quiet 300 Hz tone swelling like a voice
// (peaks at -40 dBFS), then two of a loud low tone with noise (peaks near -10 dBFS), and again.
QString speechAndBursts()
{
    // mod(t,4) < 2 picks the quiet half of each four-second cycle. An amplitude of 0.01 is −40 dB
    // and 0.3162 is −10 dB, a 30 dB gap.
    return "'if(lt(mod(t,4),2),0.01*sin(2*PI*300*t)*(0.75+0.25*sin(2*PI*3*t)),"
           "0.3162*(0.6*sin(2*PI*90*t)+0.4*(2*random(0)-1)))'";
}

// The loud parts' level over the quiet ones' in the cycle starting at `from` seconds, and its loudest sample.
struct Levels { double spread, peak; };
Levels levels(const Sound& s, double from)
{
    // The quiet window runs 0.8–1.9 s and the loud one 2.8–3.9 s into the cycle, keeping clear of
    // the switches between halves. The peak covers all four seconds.
    const double quiet = rmsDb(s.part(0, from + 0.8, 1.1)), loud = rmsDb(s.part(0, from + 2.8, 1.1));
    return {loud - quiet, peak(s.part(0, from, 4))};
}

TEST_F(EffectsOnMpv, NightModeBringsLoudBurstsNearQuietSpeechWithoutClippingWithTheEffectsOnOrOff)
{
    const QString clip = makeSound(folder->path(), "speech and bursts.flac", 8, speechAndBursts(), speechAndBursts());
    ASSERT_FALSE(clip.isEmpty());
    struct Case { bool night; Sliders sliders; double minSpread, maxSpread; };
    Sliders louder;
    louder.amplifier = 1000;   // twice as loud before night mode
    // Without night mode the spread stays near the 30 dB built in. With night mode it must fall
    // under 12 dB, whether the effects are off or the amplifier doubles the sound first.
    for (const Case& c : {Case{false, Sliders{false}, 27, 31}, Case{true, Sliders{false}, 0, 12}, Case{true, louder, 0, 12}}) {
        SCOPED_TRACE(testing::Message() << "night " << c.night << ", effects " << c.sliders.effectsOn);
        const Sound s = play({clip}, [&](MediaPlayer& p) {
            setSliders(p, c.sliders);
            p.setNightMode(c.night);
        });
        ASSERT_NEAR(s.seconds(), 8, 0.05);
        for (double from : {0.0, 4.0}) {
            const Levels l = levels(s, from);
            EXPECT_GT(l.spread, c.minSpread) << from;
            EXPECT_LT(l.spread, c.maxSpread) << from;
            // Peak below 1.0 at every case, including the doubled one.
            EXPECT_LT(l.peak, 1.0) << "never at or over full scale";
        }
    }
}

TEST_F(EffectsOnMpv, NightModeSwitchedOnAndOffWhilePlayingIsHeardWithNothingLostOrRepeated)
{
    constexpr double Length = 8;
    const QString same = makeSound(folder->path(), "speech and bursts.flac", Length, speechAndBursts(), speechAndBursts());
    ASSERT_FALSE(same.isEmpty());
    const Sound whole = play({same}, [](MediaPlayer& p) { setSliders(p, Sliders{}); });
    qint64 onAtMs = 0, offAtMs = 0;
    const Sound live = play({liveSound(Length, speechAndBursts(), speechAndBursts())}, [](MediaPlayer& p) { setSliders(p, Sliders{}); },
                            [&](MpvMediaPlayer& p) {
        pause(200);
        p.setNightMode(true);
        onAtMs = p.position();
        // Waits until just past 4 s, so the switch-off lands at the start of the second cycle.
        waitUntil([&] { return p.position() >= 4100; }, 8000);
        p.setNightMode(false);
        offAtMs = p.position();
    });
    EXPECT_EQ(live.frames(), whole.frames()) << "no audio lost or repeated";
    // The first cycle's quiet window starts at 0.8 s and the second's at 4.8 s, so each switch
    // must come early enough to act on them.
    ASSERT_LT(onAtMs, 700) << "switched on too late to measure the first cycle";
    ASSERT_LT(offAtMs, 4700) << "switched off too late to measure the second cycle";
    EXPECT_LT(levels(live, 0).spread, 12) << "on";
    EXPECT_GT(levels(live, 4).spread, 27) << "off again";
    EXPECT_LT(levels(live, 0).peak, 1.0);
}

// The chain the engine keeps and the commands it sends, without mpv.
TEST(EffectFilters, NewChainsHoldTheEffectsWhileOnAndTheBalanceWhileMoved)
{
    struct Case { bool on; int balance; QStringList labels; };
    for (const Case& c : {Case{false, 0, {}}, Case{false, -20, {"bal"}}, Case{true, 0, {"amp", "eq", "3d", "bass"}},
                          Case{true, 30, {"amp", "eq", "3d", "bass", "bal"}}}) {
        EffectRequests requests;
        requests.audioOn = c.on;
        requests.balance = c.balance;
        LiveChain chain("af");
        QStringList labels;
        // Splits the chain at commas and keeps, from each piece starting with '@', the text
        // between '@' and the first ':'. For example, "@amp:volume=volume=2" gives "amp".
        for (const QString& filter : chain.start(audioFilters(requests)).split(',', Qt::SkipEmptyParts))
            if (filter.startsWith('@')) labels << filter.mid(1, filter.indexOf(':') - 1);
        // Effects off and balance 0 give an empty chain. A moved balance is added even with
        // effects off, and it follows amp, eq, 3d and bass when they are present.
        EXPECT_EQ(labels, c.labels) << c.on << " " << c.balance;
    }
}

TEST(EffectFilters, ChangesAreCommandsAndOnlyAMissingFilterIsAdded)
{
    EffectRequests r;
    r.audioOn = true;
    LiveChain chain("af");
    chain.start(audioFilters(r));
    // update() returns the mpv commands needed to move the running chain to the new requests; an
    // empty list means nothing to send.
    const auto update = [&] { return chain.update(audioFilters(r)); };

    EXPECT_TRUE(update().isEmpty()) << "nothing changed";
    EXPECT_TRUE(chain.refresh().isEmpty()) << "a chain rebuilt from its text already has every value";
    r.active[int(AudioEffect::TrueBass)] = true;
    r.bassVolume = 10000;
    EXPECT_EQ(update(), (QList<QStringList>{{"af-command", "bass", "g", "6.0206"}}));
    EXPECT_TRUE(update().isEmpty()) << "the same bass again";
    r.balance = -50;
    // A filter missing from the chain is added with "af add". Balance −50 appears as
    // balance_out=-0.5.
    EXPECT_EQ(update(), (QList<QStringList>{{"af", "add", "@bal:stereotools=balance_out=-0.5"}}));
    r.balance = 0;
    // Once added, the balance filter stays and is set back to 0 by a command, not removed.
    EXPECT_EQ(update(), (QList<QStringList>{{"af-command", "bal", "balance_out", "0"}})) << "kept, at the middle";
    r.bands[3] = 50;
    r.active[int(AudioEffect::Equalizer)] = true;
    const QList<QStringList> band = update();
    ASSERT_EQ(band.size(), 1);
    EXPECT_TRUE(band[0].last().contains("entry(4.9069,6)")) << band[0].join(' ').toStdString();
    EXPECT_EQ(chain.refresh().size(), 6) << "every value of the five filters";
}

TEST(EffectFilters, EffectsSwitchedOnDuringAFileAddOnlyWhatChangesTheSound)
{
    EffectRequests r;
    LiveChain chain("af");
    // Effects off with the balance in the middle give an empty starting chain.
    EXPECT_EQ(chain.start(audioFilters(r)), "");
    r.audioOn = true;   // the switch while a file plays; the effects' own calls follow it
    EXPECT_TRUE(chain.update(audioFilters(r)).isEmpty());
    r.active[int(AudioEffect::Amplify)] = true;
    r.amplify = 20000;
    // Only an active effect with a non-neutral value adds a filter: amplify 20000 adds volume=2.
    EXPECT_EQ(chain.update(audioFilters(r)), (QList<QStringList>{{"af", "add", "@amp:volume=volume=2"}}));
}

TEST(EffectFilters, NightModeIsAddedAtTheChainsEndAndSwitchedOffInPlaceWithTheEffectsOnOrOff)
{
    const QString added = "@night:acompressor=ratio=20:makeup=8:threshold=0.01:attack=5:release=200,"
                          "@nightcap:alimiter=limit=0.9:level=disabled";
    const QList<QStringList> off = {{"af-command", "night", "ratio", "1"}, {"af-command", "night", "makeup", "1"},
                                    {"af-command", "nightcap", "limit", "1"}};
    const QList<QStringList> on = {{"af-command", "night", "ratio", "20"}, {"af-command", "night", "makeup", "8"},
                                   {"af-command", "nightcap", "limit", "0.9"}};
    for (bool effectsOn : {false, true}) {
        SCOPED_TRACE(effectsOn ? "effects on" : "effects off");
        EffectRequests r;
        r.audioOn = effectsOn;
        LiveChain chain("af");
        const QString plain = chain.start(audioFilters(r));
        r.night = true;
        // Night mode is two filters added together at the chain's end.
        EXPECT_EQ(chain.update(audioFilters(r)), (QList<QStringList>{{"af", "add", added}}));
        EXPECT_TRUE(chain.update(audioFilters(r)).isEmpty()) << "on again changes nothing";
        r.night = false;
        // Switching off sets ratio, makeup and limit to 1 with commands, leaving both filters in
        // place; switching on restores 20, 8 and 0.9.
        EXPECT_EQ(chain.update(audioFilters(r)), off) << "kept in the running chain, changing nothing";
        r.night = true;
        EXPECT_EQ(chain.update(audioFilters(r)), on) << "on again in place";

        LiveChain next("af");
        // A fresh chain includes the night filters only while night is on, joined after any other
        // filters.
        EXPECT_EQ(next.start(audioFilters(r)), plain.isEmpty() ? added : plain + "," + added) << "a file opened in night mode";
        r.night = false;
        EXPECT_EQ(next.start(audioFilters(r)), plain) << "and one opened after it was switched off";
    }
}

TEST(EffectFilters, PictureAdjustmentsOfTheOpenGLRenderer)
{
    struct Case { bool on; double lightness, darkness, colour; int brightness, saturation; };
    // The cases fit brightness = (lightness − darkness) × 100 / 255 and saturation = (colour −
    // 255) × 100 / 255, rounded. For example, 51 − 102 = −51 gives −20, and 128 − 255 = −127 gives
    // −50. With the picture effects off, both stay 0.
    for (const Case& c : {Case{true, 0, 0, 255, 0, 0}, Case{true, 255, 0, 128, 100, -50}, Case{true, 51, 102, 0, -20, -100},
                          Case{false, 255, 0, 0, 0, 0}}) {
        EffectRequests r;
        r.videoOn = c.on;
        r.lightness = c.lightness;
        r.darkness = c.darkness;
        r.saturation = c.colour;
        const PictureProperties p = pictureProperties(r);
        EXPECT_EQ(p.brightness, c.brightness) << c.lightness << " " << c.darkness;
        EXPECT_EQ(p.saturation, c.saturation) << c.colour;
        // The first picture filter is needed only when the effects are on and the picture is
        // actually changed: lightness differs from darkness or colour is not 255.
        EXPECT_EQ(pictureFilters(r)[0].needed, c.on && (c.lightness != c.darkness || c.colour != 255));
    }
}

} // namespace
