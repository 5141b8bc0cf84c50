#pragma once
// The video controls: brightness, darkness, colour and zoom.

#include "app/ControlsWindow.h"

enum class VideoEffect;

class QCheckBox;
class QIcon;
class QLabel;
class QPushButton;
class QSlider;
class MediaPlayer;
struct Moravelle;

class VideoControls : public ControlsWindow {
    Q_OBJECT
public:
    explicit VideoControls(Moravelle& app);

    // The labels beside the sliders show their values.
    void RefreshSliderLabels();

    void pictureSliderChanged(VideoEffect effect, int value);   // brightness, darkness or colour moved
    void ZoomXMoved();
    void ZoomYMoved();
    void zoomSliderReleased();
    void pinZoomButtonClicked();
    void videoEffectsButtonClicked();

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
    QCheckBox* ResetZoom;
    QPushButton* pinZoomButton;
    QPushButton* videoEffectsButton;

private:
    Moravelle& app_;
};

// The film icon's two pictures.
QIcon VideoEffectsIcon(bool on);
