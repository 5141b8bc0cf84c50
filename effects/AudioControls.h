#pragma once
// The audio controls: equaliser, balance, bass, 3D, amplifier and speed.

#include <QWidget>
#include <array>

class QLabel;
class QSlider;
class MediaPlayer;

class AudioControls : public QWidget {
    Q_OBJECT
public:
    AudioControls();

    // The effect chain a file opens with (amplifier, equaliser, 3D), when effects are on.
    void BuildEffectChain(MediaPlayer& player);
    // Balance and the ten bands, applied after every start whether effects are on or not.
    void ApplyBalanceAndBands(MediaPlayer& player);

    std::array<QSlider*, 10> bandSliders{};   // equaliser bands, 60 Hz to 16 kHz
    QSlider* BalanceSlider;
    QSlider* BassSlider;
    QSlider* TriDSlider;
    QSlider* AmpSlider;
    QSlider* SpeedSlider;
    QLabel* equaliserLabel;
    QLabel* BalanceLabel;
    QLabel* BassLabel;
    QLabel* TriDLabel;
    QLabel* AmpLabel;
    QLabel* SpeedLabel;

    // The labels beside the sliders show their values.
    void RefreshSliderLabels();
};
