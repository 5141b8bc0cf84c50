#pragma once
// The right-hand controls of a bottom control panel (the main window's and the editor's) keep
// their distance from its right edge as it widens; the seek bar takes what is left.

class QSlider;
class QWidget;

struct ControlPanelRightSide {
    QSlider* seekBar;
    QWidget* audioEffects;
    QWidget* videoEffects;
    QWidget* mute;
    QWidget* volume;
    QWidget* outputDevice;
    QWidget* subtitles;
    QWidget* fontSize;
    QWidget* fontSizeLabel;
    QWidget* playlist = nullptr;   // the main window's only
};

void LayOutRightSide(const ControlPanelRightSide& controls, int panelWidth);
