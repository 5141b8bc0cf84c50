/*
 * Drives a caller's tick from a QTimer and switches the timer between TickMs and TickMs *
 * BatchTicks, the interval itself being the batching flag. An application-wide event filter resets
 * the quiet count on input and ends batching. onTimeout runs one tick, or a batch, and leaves
 * batching as soon as quiet() stops holding.
 */
#include "playback/TickPacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

TickPacer::TickPacer(QTimer& timer, std::function<void()> tick, std::function<bool()> nothingToTickFor)
    : QObject(&timer), timer_(timer), tick_(std::move(tick)), nothingToTickFor_(std::move(nothingToTickFor))
{
    timer_.setInterval(TickMs);
    connect(&timer_, &QTimer::timeout, this, &TickPacer::onTimeout);
    // Installed on the application, the filter sees events for every object; with no application
    // instance, input never wakes the pacer.
    if (QCoreApplication* application = QCoreApplication::instance()) application->installEventFilter(this);
}

bool TickPacer::batching() const { return timer_.interval() != TickMs; }

bool TickPacer::quiet() const { return ticksSinceInput_ >= QuietTicksBeforeBatching && nothingToTickFor_(); }

void TickPacer::onTimeout()
{
    const int ticks = batching() ? BatchTicks : 1;
    for (int i = 0; i < ticks; ++i) {
        tick_();
        // Capped at the threshold, so the count never grows past it.
        if (ticksSinceInput_ < QuietTicksBeforeBatching) ++ticksSinceInput_;
        // The batch's remaining ticks are not run now; the next timeout comes 10 ms later.
        if (batching() && !quiet()) {   // the rest of this batch's time passes tick by tick
            setBatching(false);
            return;
        }
    }
    if (!batching() && quiet()) setBatching(true);
}

void TickPacer::wake()
{
    ticksSinceInput_ = 0;
    if (batching()) setBatching(false);
}

void TickPacer::setBatching(bool on) { timer_.setInterval(on ? TickMs * BatchTicks : TickMs); }

bool TickPacer::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
        wake();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        // Only top-level windows moving, resizing or changing state count as input.
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) wake();
        break;
    default:
        break;
    }
    // Returning false lets every event go on to its target.
    return false;
}
