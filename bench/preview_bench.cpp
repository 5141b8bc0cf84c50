// The seek bars' pictures: how long from a request to the picture on a film, the first
// (which starts the preview engine) apart from the rest, asked in a scattered order across
// the film; then what a pointer sweeping the bar costs while the film plays, in the
// process's CPU seconds next to the same play untouched.
// Usage: preview_bench FILE [REQUESTS] [SECONDS]; run with QT_QPA_PLATFORM=offscreen.
#include "platform/MpvFramePreview.h"
#include "platform/MpvMediaPlayer.h"
#include "playback/SeekPreview.h"
#include "Timed.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Milliseconds from the request to its picture.
double timedRequest(MpvFramePreview& preview, qint64 ms, bool& pictured)
{
    QEventLoop loop;
    QElapsedTimer timer;
    double took = -1;
    const auto connection = QObject::connect(&preview, &FramePreview::ready, &loop, [&](qint64, const QImage& picture) {
        took = timer.nsecsElapsed() / 1e6;
        pictured = !picture.isNull();
        loop.quit();
    });
    timer.start();
    preview.request(ms);
    loop.exec();
    QObject::disconnect(connection);
    return took;
}

// CPU seconds of `seconds` of play; with `sweep`, the pointer crosses the bar back and forth
// (a move every 20 ms, a crossing in 4 s) and `pictures` counts the pictures made.
double play(const QString& file, int seconds, bool sweep, int& pictures)
{
    QWidget window;
    window.resize(1280, 720);
    MpvMediaPlayer player(MpvMediaPlayer::Options{true, {"ao=null"}, 15000});
    player.view()->setParent(&window);
    player.view()->setGeometry(window.rect());
    window.show();
    player.setFile(file);
    player.play();
    MpvFramePreview engine;
    SeekPreview previews(&engine);
    pictures = 0;
    QObject::connect(&previews, &SeekPreview::show, [&](const QImage& picture) { pictures += !picture.isNull(); });
    const qint64 length = player.duration();
    QTimer mover;
    int step = 0;
    QObject::connect(&mover, &QTimer::timeout, [&] {
        const int phase = step++ % 400;   // 200 moves each way
        const qint64 at = length * (phase < 200 ? phase : 400 - phase) / 200;
        previews.hover(player, at);
    });
    if (sweep) mover.start(20);
    const double used = cpuSecondsWhileRunning(seconds);
    mover.stop();
    previews.close();
    player.stop();
    return used;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: preview_bench FILE [REQUESTS] [SECONDS]\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int requests = argc > 2 ? std::atoi(argv[2]) : 20;
    const int seconds = argc > 3 ? std::atoi(argv[3]) : 20;

    qint64 length = 0;
    {
        MpvMediaPlayer probe(MpvMediaPlayer::Options{false, {"ao=null"}, 15000});
        probe.setFile(file);
        length = probe.duration();
    }
    MpvFramePreview preview;
    preview.open(file);
    bool pictured = false;
    const double first = timedRequest(preview, length / 2, pictured);
    std::vector<double> times;
    int missing = pictured ? 0 : 1;
    for (int i = 0; i < requests; ++i) {
        const qint64 at = length * ((i * 7) % requests) / requests;   // scattered: never the next keyframe along
        times.push_back(timedRequest(preview, at, pictured));
        missing += !pictured;
    }
    preview.close();
    std::sort(times.begin(), times.end());
    std::printf("preview latency over %d requests: first (engine start) %.1f ms, median %.1f ms, worst %.1f ms%s\n",
                requests, first, times[times.size() / 2], times.back(),
                missing ? qPrintable(QString(", %1 without a picture").arg(missing)) : "");

    int none = 0, made = 0;
    const double still = play(file, seconds, false, none);
    const double swept = play(file, seconds, true, made);
    std::printf("%d s of play: %.2f CPU-s untouched, %.2f CPU-s with the pointer sweeping the bar (%d pictures shown): "
                "+%.1f %% of a core\n",
                seconds, still, swept, made, 100 * (swept - still) / seconds);
    return 0;
}
