#pragma once
// The benchmarks' stopwatch.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <memory>
#include <chrono>
#include <thread>
#include <utility>
#include <sys/resource.h>
#include <vector>

// Median of the runs in milliseconds, each run's preparation left out.
template <typename Prepare, typename Work>
double timedAfter(int runs, Prepare prepare, Work work)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// Median of the runs, in milliseconds.
template <typename Work>
double timed(int runs, Work work)
{
    return timedAfter(runs, [] {}, work);
}

// The process's CPU seconds (user and system) so far.
inline double cpuSeconds()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The CPU seconds the process uses while its event loop runs for the given time.
inline double cpuSecondsWhileRunning(int seconds)
{
    const double start = cpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    return cpuSeconds() - start;
}

// The longest the window thread kept a waiting event in milliseconds, while its event loop runs until `done`
// (or `limitMs` pass): a probe is sent from another thread every millisecond and timed until it is handled.
template <typename Done>
double longestStallWhileRunning(Done done, int limitMs = 30000)
{
    std::atomic<bool> stop = false;
    std::atomic<qint64> longestNs = 0;
    QElapsedTimer clock;
    clock.start();
    std::thread prober([&] {
        while (!stop) {
            const qint64 sent = clock.nsecsElapsed();
            const auto handled = std::make_shared<std::atomic<bool>>(false);
            QMetaObject::invokeMethod(QCoreApplication::instance(), [&, sent, handled] {
                const qint64 waited = clock.nsecsElapsed() - sent;
                if (waited > longestNs) longestNs = waited;
                *handled = true;
            }, Qt::QueuedConnection);
            while (!*handled && !stop) std::this_thread::sleep_for(std::chrono::microseconds(200));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    while (!done() && clock.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    stop = true;
    prober.join();
    QCoreApplication::processEvents();   // the last probe, before what it reads goes
    return longestNs / 1e6;
}

// The process's resident memory now and at its peak, in MiB.
inline std::pair<double, double> residentMiB()
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    double now = 0, peak = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) now = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
        if (line.startsWith("VmHWM:")) peak = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return {now, peak};
}
