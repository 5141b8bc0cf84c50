#pragma once
// The audio controls: equaliser, balance, bass, 3D, amplifier and speed.

#include <QWidget>
#include <array>

class QLabel;
class QSlider;
class MediaPlayer;

class TAudioForm : public QWidget {
    Q_OBJECT
public:
    TAudioForm();

    // The effect chain a file opens with (amplifier, equaliser, 3D), when effects are on.
    void BuildEffectChain(MediaPlayer& mp);
    // Balance and the ten bands, applied after every start whether effects are on or not.
    void ApplyBalanceAndBands(MediaPlayer& mp);

    std::array<QSlider*, 10> RxSlider{};   // RxSlider1 ... RxSlider10
    QSlider* BalanceSlider;
    QSlider* BassSlider;
    QSlider* TriDSlider;
    QSlider* AmpSlider;
    QSlider* SpeedSlider;
    QLabel* Label1;
    QLabel* BalanceLabel;
    QLabel* BassLabel;
    QLabel* TriDLabel;
    QLabel* AmpLabel;
    QLabel* SpeedLabel;

    // The labels beside the sliders show their values.
    void RefreshSliderLabels();
};
