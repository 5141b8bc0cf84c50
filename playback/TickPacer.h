#pragma once
// Paces the 10 ms tick. While nothing can change from one tick to the next (the
// caller says when), the ticks run ten at a time every 100 ms: as many ticks a
// second, in the same order, but the program wakes a tenth as often. Any input,
// or a tick after which something can change again, brings back one tick per 10 ms.

#include <QObject>
#include <functional>

class QTimer;

class TickPacer : public QObject {
public:
    static constexpr int TickMs = 10, BatchTicks = 10;
    static constexpr int QuietTicksBeforeBatching = 100;   // a second without input

    TickPacer(QTimer& timer, std::function<void()> tick, std::function<bool()> nothingToTickFor);

    // The timer's timeout: one tick, or a batch while quiet.
    void onTimeout();
    bool batching() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Input: back to a tick every 10 ms.
    void wake();
    bool quiet() const;
    void setBatching(bool on);

    QTimer& timer_;
    std::function<void()> tick_;
    std::function<bool()> nothingToTickFor_;
    int ticksSinceInput_ = 0;
};
