/*
 * Builds the audio controls window and keeps the player in step with it. Each slider change stores
 * its value in the shared player state and sends it to the media player or an effects helper, and
 * the handlers for balance, bass, 3D and the amplifier then refresh the value labels. The
 * equaliser heading acts as a button through an event filter and toggles audio effects. Speed
 * takes effect on release while the slider is dragged, and at once otherwise.
 */
#include "app/AudioControls.h"
#include "app/Moravelle.h"
#include "effects/EffectsToggles.h"
#include "platform/Icons.h"
#include "platform/MediaPlayer.h"
#include "platform/Widgets.h"

#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

AudioControls::AudioControls(Moravelle& app) : ControlsWindow("audioControls"), app_(app)
{
    setFixedSize(538, 266);   // whatever resizes it snaps back
    equaliserLabel = makeLabel(this, "equaliserLabel", "Graphic Equalizer", {10, 6, 300, 18}, 12, true);
    equaliserLabel->setToolTip("Click to toggle on/off");
    equaliserLabel->setCursor(Qt::PointingHandCursor);
    // With the filter, a left-button release on this label toggles audio effects; see eventFilter.
    equaliserLabel->installEventFilter(this);
    ResetEQ = makeToolButton(this, "ResetEQ", Icon("recover", QColor(40, 40, 48)), "Reset Values");
    ResetEQ->move(238, 232);
    connect(ResetEQ, &QToolButton::clicked, this, &AudioControls::ResetEQClicked);
    zeroMarksLabel = makeLabel(this, "zeroMarksLabel", "0     0     0     0     0     0     0     0     0     0",
                               {16, 30, 262, 14});
    // Ten vertical band sliders from -100 to 100, starting at 0 and placed 26 pixels apart: band
    // 10 sits at x = 10 + 9 × 26 = 244.
    for (int i = 0; i < 10; ++i) {
        bandSliders[i] = makeSlider(this, QString("bandSlider%1").arg(i + 1), Qt::Vertical, -100, 100, 0,
                                    {10 + i * 26, 46, 22, 160});
        // Each connection captures its band's index, so one handler serves all ten bands.
        connect(bandSliders[i], &QSlider::valueChanged, this, [this, i] { bandSliderChanged(i); });
    }
    bandLegendLabel = makeLabel(this, "bandLegendLabel", "60  170 310 600  1K   3K   6K  12K  14K 16K", {12, 210, 266, 14});
    auto row = [this](const QString& name, int minimum, int maximum, int value, int y) {
        return makeSlider(this, name, Qt::Horizontal, minimum, maximum, value, {300, y, 220, 20});
    };
    BalanceSlider = row("BalanceSlider", -100, 100, 0, 46);
    BassSlider = row("BassSlider", 0, 10000, 0, 88);
    TriDSlider = row("TriDSlider", 0, 10000, 0, 130);
    AmpSlider = row("AmpSlider", -1000, 5000, 0, 172);
    // Speed is stored in tenths: 5 to 25 gives 0.5 to 2.5 times, and the start value 10 is normal
    // speed.
    SpeedSlider = row("SpeedSlider", 5, 25, 10, 214);
    BalanceLabel = makeLabel(this, "BalanceLabel", QString(), {300, 30, 220, 16});
    BassLabel = makeLabel(this, "BassLabel", QString(), {300, 72, 220, 16});
    TriDLabel = makeLabel(this, "TriDLabel", QString(), {300, 114, 220, 16});
    AmpLabel = makeLabel(this, "AmpLabel", QString(), {300, 156, 220, 16});
    SpeedLabel = makeLabel(this, "SpeedLabel", QString(), {300, 198, 220, 16});
    connect(BalanceSlider, &QSlider::valueChanged, this, &AudioControls::BalanceSliderChanged);
    connect(BassSlider, &QSlider::valueChanged, this, &AudioControls::BassSliderChanged);
    connect(TriDSlider, &QSlider::valueChanged, this, &AudioControls::TriDSliderChanged);
    connect(AmpSlider, &QSlider::valueChanged, this, &AudioControls::AmpSliderChanged);
    connect(SpeedSlider, &QSlider::valueChanged, this, &AudioControls::SpeedSliderMoved);
    connect(SpeedSlider, &QSlider::sliderReleased, this, &AudioControls::SpeedSliderReleased);
    // The sliders got their values before the connections were made, so no handler has filled the
    // labels yet.
    RefreshSliderLabels();
}

void AudioControls::RefreshSliderLabels()
{
    BalanceLabel->setText("Balance: " + QString::number(BalanceSlider->value()));
    BassLabel->setText("Bass: " + QString::number(BassSlider->value()));
    AmpLabel->setText("Amplifier: " + QString::number(AmpSlider->value()));
    TriDLabel->setText("3D: " + QString::number(TriDSlider->value()));
    // Speed is shown relative to normal: a value of 15 reads 5, and a value of 5 reads -5.
    SpeedLabel->setText("Speed: " + QString::number(SpeedSlider->value() - 10));
}

void AudioControls::bandSliderChanged(int index)
{
    // The state is written first, and the player then gets the stored value.
    app_.state.EqualizerBands[index] = bandSliders[index]->value();
    app_.player().setEqualizerBand(-1, 1, index, app_.state.EqualizerBands[index]);
}

void AudioControls::BalanceSliderChanged()
{
    app_.state.Balance = BalanceSlider->value();
    app_.player().setBalance(0, app_.state.Balance);
    RefreshSliderLabels();
}

void AudioControls::BassSliderChanged()
{
    app_.state.Bass = BassSlider->value();
    ApplyTrueBass(app_.player(), app_.state.Bass);
    RefreshSliderLabels();
}

void AudioControls::TriDSliderChanged()
{
    app_.state.Sound3D = TriDSlider->value();
    ApplySound3D(app_.player(), app_.state.Sound3D);
    RefreshSliderLabels();
}

void AudioControls::AmpSliderChanged()
{
    app_.state.Amplifier = AmpSlider->value();
    ApplyAmplifier(app_.player(), app_.state.Amplifier);
    RefreshSliderLabels();
}

void AudioControls::SpeedSliderMoved()
{
    RefreshSliderLabels();
    // The keys, the wheel and the settings move it without a release: those apply at once.
    if (!SpeedSlider->isSliderDown()) SpeedSliderReleased();
}

// A value of 15 sets 1.5 times speed.
void AudioControls::SpeedSliderReleased() { app_.player().setSpeed(SpeedSlider->value() / 10.0); }

void AudioControls::ResetEQClicked()
{
    // Each band that was not already 0 emits valueChanged and so goes through bandSliderChanged to
    // the player; bands already at 0 send nothing.
    for (QSlider* band : bandSliders) band->setValue(0);
}

void AudioControls::equaliserLabelClicked() { ToggleAudioEffects(app_); }

bool AudioControls::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on the label counts, and that event is consumed. Every other
    // event goes to the base filter.
    if (watched == equaliserLabel && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        equaliserLabelClicked();
        return true;
    }
    return ControlsWindow::eventFilter(watched, event);
}
