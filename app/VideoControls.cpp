/*
 * Builds the video controls window, which holds three picture sliders, two zoom sliders with a
 * value label beside each, a checkbox and two buttons, and ties them to the shared player state in
 * app_. Moving a picture slider stores its value in the state and applies that one effect to the
 * player. Moving a zoom slider only updates the state and the labels. The main window lays the
 * picture out again when a zoom slider is released, or after a key, wheel or page-click step. The
 * pin button stores the current zoom on the playing library record, and RefreshSliderLabels
 * rewrites every label after each change.
 */
#include "app/VideoControls.h"
#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "app/MainWindowStyle.h"
#include "effects/EffectChains.h"
#include "effects/EffectsToggles.h"
#include "platform/Icons.h"
#include "library/LibraryRecord.h"
#include "library/SelectedFiles.h"
#include "platform/MediaPlayer.h"
#include "platform/Widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

VideoControls::VideoControls(Moravelle& app) : ControlsWindow("videoControls"), app_(app)
{
    setGeometry(400, 260, 400, 250);
    allowResize();
    // Every slider runs from 0 to its maximum and sits at x 10, 250 pixels wide, so each row only
    // needs its name, range, start value and top edge, and rows sit 28 pixels apart.
    auto row = [this](const QString& name, int maximum, int value, int y) {
        return makeSlider(this, name, Qt::Horizontal, 0, maximum, value, {10, y, 250, 20});
    };
    BrightnessSlider = row("BrightnessSlider", 255, 0, 28);
    DarknessSlider = row("DarknessSlider", 255, 0, 56);
    // The colour slider starts at its maximum of 255, while brightness and darkness start at 0.
    ColourSlider = row("ColourSlider", 255, 255, 84);
    // Both zoom sliders run from 0 to 50 percent.
    ZoomX = row("ZoomX", 50, 0, 112);
    ZoomY = row("ZoomY", 50, 0, 140);
    BrightnessLabel = makeLabel(this, "BrightnessLabel", QString(), {270, 28, 120, 20});
    DarknessLabel = makeLabel(this, "DarknessLabel", QString(), {270, 56, 120, 20});
    ColourLabel = makeLabel(this, "ColourLabel", QString(), {270, 84, 120, 20});
    zoomXLabel = makeLabel(this, "zoomXLabel", QString(), {270, 112, 120, 20});
    zoomYLabel = makeLabel(this, "zoomYLabel", QString(), {270, 140, 120, 20});
    ResetZoom = new QCheckBox("Reset zoom to zero for new file", this);
    ResetZoom->setObjectName("ResetZoom");
    // The checkbox starts from the stored state, and each toggle is written straight back to it.
    ResetZoom->setChecked(app.state.ResetZoomForNewFile);
    connect(ResetZoom, &QCheckBox::toggled, this, [this](bool on) { app_.state.ResetZoomForNewFile = on; });
    ResetZoom->setGeometry(10, 166, 250, 20);
    pinZoomButton = new QPushButton("Pin zoom settings to current video", this);
    pinZoomButton->setObjectName("pinZoomButton");
    pinZoomButton->setGeometry(10, 190, 250, 24);
    videoEffectsButton = new QPushButton("Video effects off", this);
    videoEffectsButton->setObjectName("videoEffectsButton");
    videoEffectsButton->setGeometry(10, 218, 250, 24);
    // Each picture slider is paired with the effect it drives, so one loop can connect all three.
    const std::pair<QSlider*, VideoEffect> pictureSliders[] = {
        {BrightnessSlider, VideoEffect::Lightness}, {DarknessSlider, VideoEffect::Darkness}, {ColourSlider, VideoEffect::Saturation}};
    for (const auto& picture : pictureSliders) {
        const VideoEffect effect = picture.second;
        // The effect is captured by value, so each slider's lambda keeps its own effect after the
        // loop moves on.
        connect(picture.first, &QSlider::valueChanged, this, [this, effect](int value) { pictureSliderChanged(effect, value); });
    }
    connect(ZoomX, &QSlider::valueChanged, this, &VideoControls::ZoomXMoved);
    connect(ZoomY, &QSlider::valueChanged, this, &VideoControls::ZoomYMoved);
    for (QSlider* zoom : {ZoomX, ZoomY}) {
        connect(zoom, &QSlider::sliderReleased, this, &VideoControls::zoomSliderReleased);
        // Keys, the wheel and page clicks move it without a release; the value lands after this signal.
        connect(zoom, &QSlider::actionTriggered, this, [this](int action) {
            // A drag (SliderMove) is left to sliderReleased. The queued call lets ZoomXMoved or
            // ZoomYMoved store the new value before the picture is laid out again.
            if (action != QAbstractSlider::SliderMove)
                QMetaObject::invokeMethod(this, &VideoControls::zoomSliderReleased, Qt::QueuedConnection);
        });
    }
    connect(pinZoomButton, &QPushButton::clicked, this, &VideoControls::pinZoomButtonClicked);
    connect(videoEffectsButton, &QPushButton::clicked, this, &VideoControls::videoEffectsButtonClicked);
    // The sliders got their start values before any connection existed, so the labels are empty
    // until this first fill.
    RefreshSliderLabels();
}

void VideoControls::RefreshSliderLabels()
{
    BrightnessLabel->setText("Brightness: " + QString::number(BrightnessSlider->value()));
    DarknessLabel->setText("Darkness: " + QString::number(DarknessSlider->value()));
    ColourLabel->setText("Colour: " + QString::number(ColourSlider->value()));
    zoomXLabel->setText("Zoom X: " + QString::number(ZoomX->value()) + "%");
    zoomYLabel->setText("Zoom Y: " + QString::number(ZoomY->value()) + "%");
}

void VideoControls::pictureSliderChanged(VideoEffect effect, int value)
{
    // PictureEffectValue yields a place in the state that can be assigned. The value must be
    // stored there before ApplyVideoEffect reads the state.
    PictureEffectValue(app_.state, effect) = value;
    ApplyVideoEffect(app_.player(), app_.state, effect);
    RefreshSliderLabels();
}

void VideoControls::ZoomXMoved()
{
    // The picture is not laid out again here; zoomSliderReleased does that once the move ends.
    app_.state.ZoomX = ZoomX->value();
    RefreshSliderLabels();
}

void VideoControls::ZoomYMoved()
{
    app_.state.ZoomY = ZoomY->value();
    RefreshSliderLabels();
}

void VideoControls::zoomSliderReleased() { app_.mainWindow->layoutPicture(); }

void VideoControls::pinZoomButtonClicked()
{
    PlayerState& state = app_.state;
    // When CurrentRecord is below 0 or past the end of LibraryList, there is no record to pin to,
    // so the click does nothing.
    if (state.CurrentRecord < 0 || state.CurrentRecord >= state.LibraryList.size()) return;   // nothing played yet
    const QString pin = ZoomPin(state.ZoomX, state.ZoomY);
    SetRecordField(state.LibraryList, state.CurrentRecord, Field::ZoomPin, pin);
    // An empty pin is still written to the record, and the notice then says the setting was
    // removed rather than stored.
    app_.mainWindow->Flash(pin.isEmpty() ? "Zoom setting for this file removed.." : "Zoom setting for this file now stored..");
}

void VideoControls::videoEffectsButtonClicked() { ToggleVideoEffects(app_); }

QIcon VideoEffectsIcon(bool on) { return Icon(on ? "video" : "video-off", PanelIconColour); }
