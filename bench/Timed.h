#pragma once
// The benchmarks' stopwatch.
#include <QElapsedTimer>
#include <algorithm>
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
