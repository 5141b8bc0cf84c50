/*
 * A frameless tool window with sliders for brightness, darkness, colour and X/Y zoom, each with a
 * label beside it, plus a checkbox to reset zoom and a button. All controls are public fields for
 * callers to read and wire up. ApplyEffects passes the brightness, colour and darkness slider
 * values to the engine, and only when video effects are enabled.
 */
#include "effects/VideoForm.h"
#include "platform/MediaPlayer.h"
#include "platform/Widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

TVideoForm::TVideoForm() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName("VideoForm");
    setGeometry(400, 260, 400, 240);
    // Brightness and darkness start at 0 and colour at 255, all on a 0–255 range. Zoom sliders
    // allow 0–50 percent.
    BrightnessSlider = makeSlider(this, "BrightnessSlider", Qt::Horizontal, 0, 255, 0, {10, 10, 250, 20});
    DarknessSlider = makeSlider(this, "DarknessSlider", Qt::Horizontal, 0, 255, 0, {10, 40, 250, 20});
    ColourSlider = makeSlider(this, "ColourSlider", Qt::Horizontal, 0, 255, 255, {10, 70, 250, 20});
    ZoomX = makeSlider(this, "ZoomX", Qt::Horizontal, 0, 50, 0, {10, 100, 250, 20});
    ZoomY = makeSlider(this, "ZoomY", Qt::Horizontal, 0, 50, 0, {10, 130, 250, 20});
    ResetZoom = new QCheckBox("Reset zoom to zero for new file", this);
    ResetZoom->setObjectName("ResetZoom");
    ResetZoom->setChecked(true);
    ResetZoom->setGeometry(10, 160, 250, 20);
    Button2 = new QPushButton("Video effects off", this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(10, 195, 200, 26);
    BrightnessLabel = makeLabel(this, "BrightnessLabel", QString(), {270, 10, 120, 20});
    DarknessLabel = makeLabel(this, "DarknessLabel", QString(), {270, 40, 120, 20});
    ColourLabel = makeLabel(this, "ColourLabel", QString(), {270, 70, 120, 20});
    RxLabel3 = makeLabel(this, "RxLabel3", QString(), {270, 100, 120, 20});
    RxLabel4 = makeLabel(this, "RxLabel4", QString(), {270, 130, 120, 20});
    // Moving a zoom slider rewrites the labels. The other three sliders have no such connection
    // here, so their labels lag until RefreshSliderLabels runs.
    for (QSlider* zoom : {ZoomX, ZoomY}) connect(zoom, &QSlider::valueChanged, this, &TVideoForm::RefreshSliderLabels);
    // Called once so the labels show the starting values before any slider moves.
    RefreshSliderLabels();
}

void TVideoForm::RefreshSliderLabels()
{
    BrightnessLabel->setText("Brightness: " + QString::number(BrightnessSlider->value()));
    DarknessLabel->setText("Darkness: " + QString::number(DarknessSlider->value()));
    ColourLabel->setText("Colour: " + QString::number(ColourSlider->value()));
    // The zoom labels carry a percent sign, for example "Zoom Y: 0%".
    RxLabel3->setText("Zoom X: " + QString::number(ZoomX->value()) + "%");
    RxLabel4->setText("Zoom Y: " + QString::number(ZoomY->value()) + "%");
}

void TVideoForm::ApplyEffects(MediaPlayer& mp)
{
    // Returns before any engine call when video effects are off.
    if (!mp.Video_Effects_Enabled()) return;
    // Each call carries its own first argument (11, 12, 14), the effect kind and the current
    // slider value. Darkness goes last.
    mp.Video_Effect_Ex(11, 0, 0, true, VideoEffect::ef_lightness, BrightnessSlider->value(), QString());
    mp.Video_Effect_Ex(12, 0, 0, true, VideoEffect::ef_saturation, ColourSlider->value(), QString());
    mp.Video_Effect_Ex(14, 0, 0, true, VideoEffect::ef_darkness, DarknessSlider->value(), QString());
}
