#pragma once
// The video controls: brightness, darkness, colour and zoom.

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class MediaPlayer;

class VideoControls : public QWidget {
    Q_OBJECT
public:
    VideoControls();

    // The three picture effects a file opens with, when video effects are on.
    void ApplyEffects(MediaPlayer& player);

    QSlider* BrightnessSlider;
    QSlider* DarknessSlider;
    QSlider* ColourSlider;
    QSlider* ZoomX;   // percent
    QSlider* ZoomY;   // percent
    QLabel* BrightnessLabel;
    QLabel* DarknessLabel;
    QLabel* ColourLabel;
    QLabel* zoomXLabel;
    QLabel* zoomYLabel;

    // The labels beside the sliders show their values.
    void RefreshSliderLabels();
    QCheckBox* ResetZoom;
    QPushButton* videoEffectsButton;
};
