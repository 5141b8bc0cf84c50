#pragma once
// The audio controls: equaliser, balance, bass, 3D, amplifier and speed.

#include "app/ControlsWindow.h"
#include "effects/EffectChains.h"

#include <array>

class QLabel;
class QSlider;
class QToolButton;
class MediaPlayer;
struct Moravelle;

class AudioControls : public ControlsWindow {
    Q_OBJECT
public:
    explicit AudioControls(Moravelle& app);

    // The labels beside the sliders show their values.
    void RefreshSliderLabels();

    void bandSliderChanged(int index);
    void BalanceSliderChanged();
    void BassSliderChanged();
    void TriDSliderChanged();
    void AmpSliderChanged();
    void SpeedSliderMoved();
    void SpeedSliderReleased();
    void ResetEQClicked();
    void equaliserLabelClicked();

    std::array<QSlider*, 10> bandSliders{};   // equaliser bands, 60 Hz to 16 kHz
    QSlider* BalanceSlider;
    QSlider* BassSlider;
    QSlider* TriDSlider;
    QSlider* AmpSlider;
    QSlider* SpeedSlider;
    QLabel* equaliserLabel;
    QLabel* bandLegendLabel;
    QLabel* zeroMarksLabel;
    QToolButton* ResetEQ;
    QLabel* BalanceLabel;
    QLabel* BassLabel;
    QLabel* TriDLabel;
    QLabel* AmpLabel;
    QLabel* SpeedLabel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Moravelle& app_;
};
