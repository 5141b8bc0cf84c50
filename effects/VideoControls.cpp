/*
 * A frameless tool window with sliders for brightness, darkness, colour and X/Y zoom, each with a
 * label showing its value. It also holds a checkbox to reset zoom for a new file and a video
 * effects button. Callers reach every control through the public fields. ApplyEffects sends the
 * three picture sliders to the engine when video effects are on; zoom is not part of it.
 */
#include "effects/VideoControls.h"
#include "platform/MediaPlayer.h"
#include "platform/Widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

VideoControls::VideoControls() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName("videoControls");
    setGeometry(400, 260, 400, 240);
    // Picture sliders run 0 to 255, with colour starting at 255 and brightness and darkness at 0.
    // Zoom sliders run 0 to 50 percent.
    BrightnessSlider = makeSlider(this, "BrightnessSlider", Qt::Horizontal, 0, 255, 0, {10, 10, 250, 20});
    DarknessSlider = makeSlider(this, "DarknessSlider", Qt::Horizontal, 0, 255, 0, {10, 40, 250, 20});
    ColourSlider = makeSlider(this, "ColourSlider", Qt::Horizontal, 0, 255, 255, {10, 70, 250, 20});
    ZoomX = makeSlider(this, "ZoomX", Qt::Horizontal, 0, 50, 0, {10, 100, 250, 20});
    ZoomY = makeSlider(this, "ZoomY", Qt::Horizontal, 0, 50, 0, {10, 130, 250, 20});
    ResetZoom = new QCheckBox("Reset zoom to zero for new file", this);
    ResetZoom->setObjectName("ResetZoom");
    ResetZoom->setChecked(true);
    ResetZoom->setGeometry(10, 160, 250, 20);
    videoEffectsButton = new QPushButton("Video effects off", this);
    videoEffectsButton->setObjectName("videoEffectsButton");
    videoEffectsButton->setGeometry(10, 195, 200, 26);
    BrightnessLabel = makeLabel(this, "BrightnessLabel", QString(), {270, 10, 120, 20});
    DarknessLabel = makeLabel(this, "DarknessLabel", QString(), {270, 40, 120, 20});
    ColourLabel = makeLabel(this, "ColourLabel", QString(), {270, 70, 120, 20});
    zoomXLabel = makeLabel(this, "zoomXLabel", QString(), {270, 100, 120, 20});
    zoomYLabel = makeLabel(this, "zoomYLabel", QString(), {270, 130, 120, 20});
    // Only the zoom sliders refresh the labels by themselves. The brightness, darkness and colour
    // labels change only when RefreshSliderLabels is called again.
    for (QSlider* zoom : {ZoomX, ZoomY}) connect(zoom, &QSlider::valueChanged, this, &VideoControls::RefreshSliderLabels);
    // Fills every label once so it shows the starting value, for example "Colour: 255" and "Zoom
    // X: 0%".
    RefreshSliderLabels();
}

void VideoControls::RefreshSliderLabels()
{
    // All five labels are rewritten on each call, whichever slider moved.
    BrightnessLabel->setText("Brightness: " + QString::number(BrightnessSlider->value()));
    DarknessLabel->setText("Darkness: " + QString::number(DarknessSlider->value()));
    ColourLabel->setText("Colour: " + QString::number(ColourSlider->value()));
    zoomXLabel->setText("Zoom X: " + QString::number(ZoomX->value()) + "%");
    zoomYLabel->setText("Zoom Y: " + QString::number(ZoomY->value()) + "%");
}

void VideoControls::ApplyEffects(MediaPlayer& player)
{
    // Nothing reaches the engine while video effects are off.
    if (!player.Video_Effects_Enabled()) return;
    // The three calls differ only in their first argument, the effect and the slider value. Colour
    // is read from ColourSlider and sent as the saturation effect.
    player.Video_Effect_Ex(11, 0, 0, true, VideoEffect::ef_lightness, BrightnessSlider->value(), QString());
    player.Video_Effect_Ex(12, 0, 0, true, VideoEffect::ef_saturation, ColourSlider->value(), QString());
    player.Video_Effect_Ex(14, 0, 0, true, VideoEffect::ef_darkness, DarknessSlider->value(), QString());
}
