#include "app/ControlPanelLayout.h"

#include <QSlider>

void LayOutRightSide(const ControlPanelRightSide& c, int panelWidth)
{
    const int p = panelWidth;
    const auto atX = [](QWidget* control, int x) {
        if (control) control->move(x, control->y());
    };
    c.seekBar->setFixedWidth(qMax(20, p - 207));
    atX(c.audioEffects, p - 196);
    atX(c.videoEffects, p - 196);
    atX(c.mute, p - 192);
    atX(c.volume, p - 172);
    atX(c.outputDevice, p - 102);
    atX(c.playlist, p - 80);
    atX(c.subtitles, p - 58);
    atX(c.fontSize, p - 58);
    atX(c.fontSizeLabel, p - 80);
}
