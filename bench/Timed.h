#pragma once
// The benchmarks' stopwatch.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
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
