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

// Also lays out the panel's time labels (see LayOutTimeLabels).
void LayOutRightSide(const ControlPanelRightSide& controls, int panelWidth);

// The time labels of a control panel (elapsedLabel, hundredthsLabel, durationLabel and
// remainingTimeLabel, children of `panel`) between the transport buttons and the film icon:
// elapsed time with its hundredths from the left, duration and remaining time from the right.
// Where the room runs out the hundredths go first, then the duration, then the remaining time;
// a label is shown whole or not at all.
void LayOutTimeLabels(QWidget* panel, int panelWidth);
