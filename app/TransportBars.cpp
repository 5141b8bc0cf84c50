/*
 * Turns pixel positions on the seek and volume bars into bar values with unitsPerPixel, where seek
 * values are hundredths of a second. ChapterTicks is a click-through child of a seek bar, kept at
 * the bar's size by an event filter and repainted when the bar's range changes. MarkChapters finds
 * that child by object name, or makes it when there are marks to show.
 */
#include "app/TransportBars.h"

#include "app/Moravelle.h"
#include "platform/ShadowLabel.h"
#include "platform/Utilities.h"
#include "platform/Widgets.h"
#include "playback/Transport.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QSlider>

namespace {

// Ticks along the top and bottom edges of a seek bar; clicks pass through to the bar.
class ChapterTicks : public QWidget {
public:
    explicit ChapterTicks(QSlider* bar) : QWidget(bar), bar_(bar)
    {
        setObjectName("chapterMarks");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(bar->rect());
        bar->installEventFilter(this);
        connect(bar, &QSlider::rangeChanged, this, qOverload<>(&QWidget::update));
    }
    QList<qint64> marks;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) setGeometry(bar_->rect());
        // Returning false lets the bar handle its own resize as well.
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        const int length = bar_->maximum();
        if (length <= 0) return;
        QPainter painter(this);
        const QColor tick(230, 120, 0);
        // Bar length 360000, width 600 and mark 90000 give a tick at x 150.
        for (qint64 mark : marks) {
            if (mark <= 0 || mark >= length) continue;   // a chapter at the very start or end marks nothing
            // The bar's pixel-to-position rule, turned round: the tick stands where a click goes there.
            const int x = int(mark * width() / length);
            painter.fillRect(x, 0, 2, 4, tick);
            painter.fillRect(x, height() - 4, 2, 4, tick);
        }
    }

private:
    QSlider* bar_;
};

} // namespace

void SeekToPixel(Moravelle& app, QSlider* bar, int x)
{
    // setValue clamps to the bar's range, so the seek reads the value back rather than using the
    // raw product.
    bar->setValue(x * unitsPerPixel(bar));
    SeekPlayerTo(app, bar->value());
}

void ShowSeekHover(QSlider* bar, int x, QLabel* time, QLabel* remaining, ShadowLabel* overlay)
{
    const int at = x * unitsPerPixel(bar);
    setTextColour(time, Qt::red);
    time->setText(SecsToTime(at / 100));
    setTextColour(remaining, QColor(0, 128, 0));
    // Remaining time is whole seconds of length minus hover: 12000 and 4550 give 120 - 45 = 75
    // seconds.
    remaining->setText(SecsToTime(bar->maximum() / 100 - at / 100));
    if (overlay) overlay->setText(remaining->text());
}

void SetVolumeAtPixel(Moravelle& app, const QSlider* bar, int x, bool announce)
{
    SetVolume(app, qBound(0, x * unitsPerPixel(bar), bar->maximum()), announce);
}

void MarkChapters(QSlider* bar, const QList<qint64>& hundredths)
{
    auto ticks = static_cast<ChapterTicks*>(bar->findChild<QWidget*>("chapterMarks", Qt::FindDirectChildrenOnly));
    if (!ticks) {
        // No ticks are made just to show no marks.
        if (hundredths.isEmpty()) return;
        ticks = new ChapterTicks(bar);
        ticks->show();
    }
    ticks->marks = hundredths;
    // Raised so the ticks stay above the bar's other children.
    ticks->raise();
    ticks->update();
}
