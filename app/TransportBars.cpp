#include "app/TransportBars.h"

#include "app/Moravelle.h"
#include "platform/ShadowLabel.h"
#include "platform/Utilities.h"
#include "platform/Widgets.h"
#include "playback/Transport.h"

#include <QLabel>
#include <QSlider>

void SeekToPixel(Moravelle& app, QSlider* bar, int x)
{
    bar->setValue(x * unitsPerPixel(bar));
    SeekPlayerTo(app, bar->value());
}

void ShowSeekHover(QSlider* bar, int x, QLabel* time, QLabel* remaining, ShadowLabel* overlay)
{
    const int at = x * unitsPerPixel(bar);
    setTextColour(time, Qt::red);
    time->setText(SecsToTime(at / 100));
    setTextColour(remaining, QColor(0, 128, 0));
    remaining->setText(SecsToTime(bar->maximum() / 100 - at / 100));
    if (overlay) overlay->setText(remaining->text());
}

void SetVolumeAtPixel(Moravelle& app, const QSlider* bar, int x, bool announce)
{
    SetVolume(app, qBound(0, x * unitsPerPixel(bar), bar->maximum()), announce);
}
