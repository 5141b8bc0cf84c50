/*
 * Builds a frameless tool window with ten vertical equaliser sliders and five labelled horizontal
 * sliders, and passes their values to the media player. BuildEffectChain adds the amplifier,
 * equaliser and 3D effects only when effects are enabled, while ApplyBalanceAndBands sets balance
 * and band gains in every case. The value labels change only through RefreshSliderLabels.
 */
#include "effects/AudioControls.h"
#include "platform/MediaPlayer.h"
#include "platform/Widgets.h"

#include <QLabel>

constexpr int EqualizerFftSize = 4;   // the engine's 32-band FFT setting

AudioControls::AudioControls() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName("audioControls");
    setGeometry(0, 0, 538, 266);
    equaliserLabel = makeLabel(this, "equaliserLabel", "Graphic Equalizer", {10, 6, 320, 18}, 12, true);
    // Band i sits at x = 10 + 26·i, so the ten sliders span x = 10 to 254, each running from -100
    // to 100.
    for (int i = 0; i < 10; ++i)
        bandSliders[i] = makeSlider(this, QString("bandSlider%1").arg(i + 1), Qt::Vertical, -100, 100, 0,
                                 {10 + i * 26, 40, 22, 160});
    BalanceSlider = makeSlider(this, "BalanceSlider", Qt::Horizontal, -100, 100, 0, {300, 40, 220, 20});
    BassSlider = makeSlider(this, "BassSlider", Qt::Horizontal, 0, 10000, 0, {300, 80, 220, 20});
    TriDSlider = makeSlider(this, "TriDSlider", Qt::Horizontal, 0, 10000, 0, {300, 120, 220, 20});
    AmpSlider = makeSlider(this, "AmpSlider", Qt::Horizontal, -1000, 5000, 0, {300, 160, 220, 20});
    // Speed runs from 5 to 25 with 10 as the default. The label subtracts 10, so it shows 0 by
    // default and -5 to +15 in all.
    SpeedSlider = makeSlider(this, "SpeedSlider", Qt::Horizontal, 5, 25, 10, {300, 200, 220, 20});
    BalanceLabel = makeLabel(this, "BalanceLabel", QString(), {300, 24, 220, 16});
    BassLabel = makeLabel(this, "BassLabel", QString(), {300, 64, 220, 16});
    TriDLabel = makeLabel(this, "TriDLabel", QString(), {300, 104, 220, 16});
    AmpLabel = makeLabel(this, "AmpLabel", QString(), {300, 144, 220, 16});
    SpeedLabel = makeLabel(this, "SpeedLabel", QString(), {300, 184, 220, 16});
    // This must come after every slider and label is created, since it reads and writes them all.
    RefreshSliderLabels();
}

void AudioControls::RefreshSliderLabels()
{
    BalanceLabel->setText("Balance: " + QString::number(BalanceSlider->value()));
    BassLabel->setText("Bass: " + QString::number(BassSlider->value()));
    AmpLabel->setText("Amplifier: " + QString::number(AmpSlider->value()));
    TriDLabel->setText("3D: " + QString::number(TriDSlider->value()));
    SpeedLabel->setText("Speed: " + QString::number(SpeedSlider->value() - 10));
}

void AudioControls::BuildEffectChain(MediaPlayer& player)
{
    if (!player.Audio_Effects_Enabled()) return;
    player.Audio_Effects_Add(-1, AudioEffect::AE_Amplify, true);
    // Amplifier values map to volume as (v + 1000) × 10: -1000 gives 0, 0 gives 10000 and 5000
    // gives 60000.
    player.Audio_Effects_Amplify(-1, 0, (AmpSlider->value() + 1000) * 10, false);
    player.Audio_Effects_Add(-1, AudioEffect::AE_Equalizer, true);
    player.Audio_Effects_Equalizer(-1, 1, EqualizerFftSize, false);
    player.Audio_Effects_Add(-1, AudioEffect::AE_Sound3D, true);
    player.Audio_Effects_Enable(-1, 4, true);
    player.Audio_Effects_Sound3D(-1, 4, TriDSlider->value());
}

void AudioControls::ApplyBalanceAndBands(MediaPlayer& player)
{
    player.Audio_Balance_Set(0, BalanceSlider->value());
    // The ten band values go to equaliser 1, the one configured in BuildEffectChain.
    for (int i = 0; i < 10; ++i) player.Audio_Effects_Equalizer_Band_Set(-1, 1, i, bandSliders[i]->value());
}
