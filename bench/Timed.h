#pragma once
// The benchmarks' stopwatch.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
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

// The longest time the window thread was kept from a 1 ms heartbeat: how long it was busy at once.
class BusyWatch {
public:
    BusyWatch()
    {
        beat_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&beat_, &QTimer::timeout, [this] {
            if (since_.isValid()) longest_ = std::max(longest_, since_.nsecsElapsed() / 1e6 - 1);
            since_.start();
        });
        beat_.start(1);
    }
    void reset()
    {
        longest_ = 0;
        since_.invalidate();
    }
    double longest() const { return longest_; }

private:
    QTimer beat_;
    QElapsedTimer since_;
    double longest_ = 0;
};

// The longest the window thread was busy at once, in milliseconds, while its events run until `done` (or `limitMs` pass).
template <typename Done>
double longestStallWhileRunning(Done done, int limitMs = 30000)
{
    BusyWatch busy;
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return busy.longest();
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
