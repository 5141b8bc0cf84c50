#pragma once
// Holds the 10 ms playback tick still while a command asks the user or rewrites
// library records the tick also writes; the tick runs again when it goes.

#include "app/MainWindow.h"

#include <QTimer>

class TickStop {
public:
    explicit TickStop(MainWindow& window) : timer_(*window.tickTimer), wasRunning_(timer_.isActive()) { timer_.stop(); }
    ~TickStop()
    {
        if (wasRunning_) timer_.start();
    }
    TickStop(const TickStop&) = delete;
    TickStop& operator=(const TickStop&) = delete;

private:
    QTimer& timer_;
    bool wasRunning_;
};
