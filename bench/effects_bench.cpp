// What the effects cost on the mpv engine: the process's CPU seconds over a play of
// a 1280x720 file's sound alone with the audio effects off and all on, and on the
// software renderer plain, with the picture filter, and zoomed to 50/50 (cropped by mpv
// in a view of the window's size, as the main window lays it out, and for comparison
// drawn whole into a view twice the window's width and height).
// Usage: effects_bench FILE [SECONDS] [RUNS]; run with QT_QPA_PLATFORM=offscreen for the software renderer.
#include "platform/MpvMediaPlayer.h"
#include "playback/PictureGeometry.h"

#include "Timed.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Scenario {
    const char* name;
    bool drawn;   // false: the sound alone
    int zoom;   // percent, both ways
    std::function<void(MediaPlayer&)> effects;
    bool oversized = false;   // the zoomed picture drawn whole into a view larger than the window
};

void audioEffectsOn(MediaPlayer& p)
{
    p.setAudioEffectsEnabled(true);
    p.clearAudioEffects(-1);
    p.addAudioEffect(-1, AudioEffect::Amplify, true);
    p.setAmplify(-1, 0, 15000, false);
    p.addAudioEffect(-1, AudioEffect::Equalizer, true);
    p.addAudioEffect(-1, AudioEffect::Sound3D, true);
    p.setSound3D(-1, 4, 5000);
    p.addAudioEffect(-1, AudioEffect::TrueBass, true);
    p.setTrueBass(-1, 5, 200, false, 5000);
    p.setBalance(0, -30);
    for (int i = 0; i < 10; ++i) p.setEqualizerBand(-1, 1, i, i % 2 ? 60 : -40);
}

void pictureFilterOn(MediaPlayer& p)
{
    p.setVideoEffectsEnabled(true);
    p.addVideoEffect(11, 0, 0, true, VideoEffect::Lightness, 40, {});
    p.addVideoEffect(12, 0, 0, true, VideoEffect::Saturation, 200, {});
}

// CPU seconds of one play of `seconds`; `filters` tells the chains mpv ran.
double play(const QString& file, const Scenario& s, int seconds, QString& filters)
{
    QWidget window;
    window.resize(1280, 720);
    const QStringList sound = {"ao=null"}, soundAlone = {"ao=null", "vid=no"};
    MpvMediaPlayer player(MpvMediaPlayer::Options{s.drawn, s.drawn ? sound : soundAlone, 15000});
    player.view()->setParent(&window);
    QRect picture;
    PictureRect(PictureInput{4, window.width(), window.height(), s.zoom, s.zoom}, picture);
    // As the player lays it out: the view covers the visible part and mpv crops.
    const QRect shown = s.oversized ? picture : picture & window.rect();
    player.view()->setGeometry(shown);
    player.setPictureCrop(shown == picture ? QRect() : picture.translated(-shown.topLeft()));
    window.show();
    if (s.effects) s.effects(player);
    player.setFile(file);
    player.play();
    const double used = cpuSecondsWhileRunning(seconds);
    filters = "af " + player.filterChain("af") + "  vf " + player.filterChain("vf");
    player.stop();
    return used;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: effects_bench FILE [SECONDS] [RUNS]\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 20;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 3;
    const std::vector<Scenario> scenarios = {
        {"audio effects off", false, 0, {}},
        {"audio effects on", false, 0, audioEffectsOn},
        {"software, plain", true, 0, {}},
        {"software, picture filter", true, 0, pictureFilterOn},
        {"software, zoom 50/50", true, 50, {}},
        {"software, 50/50 oversized", true, 50, {}, true},   // drawn whole into a view twice the window
    };
    std::vector<std::vector<double>> cpu(scenarios.size());
    std::vector<QString> filters(scenarios.size());
    for (int run = 0; run < runs; ++run)   // interleaved, so that a busy moment of the machine spreads over all
        for (size_t i = 0; i < scenarios.size(); ++i) cpu[i].push_back(play(file, scenarios[i], seconds, filters[i]));
    std::vector<double> median;
    for (auto& values : cpu) {
        std::sort(values.begin(), values.end());
        median.push_back(values[values.size() / 2]);
    }
    std::printf("%-26s %8s  %s\n", "", "CPU-s", "filters");
    for (size_t i = 0; i < scenarios.size(); ++i)
        std::printf("%-26s %8.2f  %s\n", scenarios[i].name, median[i], qPrintable(filters[i]));
    std::printf("audio chain: %.2f %% of a core\n", 100 * (median[1] - median[0]) / seconds);
    std::printf("picture filter: %.2f x the plain software play\n", median[3] / median[2]);
    std::printf("zoom 50/50: %.2f x the plain software play (drawn whole into an oversized view: %.2f x)\n",
                median[4] / median[2], median[5] / median[2]);
    return 0;
}
