// The effect operations of the mpv engine: they record what was asked and change
// the running filters in place; a new file starts with filters carrying it all.
#include "platform/MpvMediaPlayer.h"
#include "platform/MpvView.h"

#include <QMap>

void MpvMediaPlayer::setSpeed(double speed)
{
    effects_.speed = speed;
    // mpv keeps the speed from file to file and corrects the pitch itself.
    if (mpv_) setProperty("speed", QString::number(speed));
}

void MpvMediaPlayer::setBalance(int, int balance)
{
    effects_.balance = balance;
    applyAudioEffects();
}

void MpvMediaPlayer::setAudioEffectsEnabled(bool on)
{
    effects_.audioOn = on;
    applyAudioEffects();
}

void MpvMediaPlayer::clearAudioEffects(int)
{
    std::fill(std::begin(effects_.active), std::end(effects_.active), false);
    applyAudioEffects();
}

void MpvMediaPlayer::addAudioEffect(int, AudioEffect type, bool enabled)
{
    effects_.active[int(type)] = enabled;
    applyAudioEffects();
}

void MpvMediaPlayer::enableAudioEffect(int, int id, bool enable)
{
    static const QMap<int, AudioEffect> byId = {{0, AudioEffect::Amplify}, {1, AudioEffect::Equalizer},
                                                {4, AudioEffect::Sound3D}, {5, AudioEffect::TrueBass}};
    if (!byId.contains(id)) return;
    effects_.active[int(byId[id])] = enable;
    applyAudioEffects();
}

void MpvMediaPlayer::setAmplify(int, int, int volume, bool)
{
    effects_.amplify = volume;
    applyAudioEffects();
}

// firequalizer sizes its own transform.
void MpvMediaPlayer::setEqualizer(int, int, int, bool) {}

void MpvMediaPlayer::setEqualizerBand(int, int, int index, int value)
{
    if (index < 0 || index >= 10) return;
    effects_.bands[index] = value;
    applyAudioEffects();
}

void MpvMediaPlayer::setSound3D(int, int, int volume)
{
    effects_.sound3D = volume;
    applyAudioEffects();
}

void MpvMediaPlayer::setTrueBass(int, int, int frequency, bool, int volume)
{
    effects_.bassFrequency = frequency;
    effects_.bassVolume = volume;
    applyAudioEffects();
}

void MpvMediaPlayer::setNightMode(bool on)
{
    effects_.night = on;
    applyAudioEffects();
}

void MpvMediaPlayer::setVideoEffectsEnabled(bool on)
{
    effects_.videoOn = on;
    applyPictureEffects();
}

void MpvMediaPlayer::clearVideoEffects()
{
    effects_.lightness = effects_.darkness = 0;
    effects_.saturation = 255;
    applyPictureEffects();
}

void MpvMediaPlayer::addVideoEffect(int, qint64, qint64, bool enabled, VideoEffect effect, double amount, const QString&)
{
    const double neutral[] = {0, 255, 0};   // by VideoEffect
    double* values[] = {&effects_.lightness, &effects_.saturation, &effects_.darkness};
    *values[int(effect)] = enabled ? amount : neutral[int(effect)];
    applyPictureEffects();
}

// The software renderer draws without mpv's picture adjustments (and so does no renderer at all).
bool MpvMediaPlayer::pictureByFilter() const
{
    return !(options_.render && view_ && view_->usesOpenGL());
}

// The filters a new file starts with, carrying every value changed while the last one played.
void MpvMediaPlayer::startEffects()
{
    setProperty("af", audioChain_.start(audioFilters(effects_)));
    setProperty("vf", pictureChain_.start(pictureByFilter() ? pictureFilters(effects_) : QList<Filter>()));
    applyPictureEffects();
}

void MpvMediaPlayer::applyAudioEffects()
{
    if (opened_) run(audioChain_.update(audioFilters(effects_)));
}

void MpvMediaPlayer::applyPictureEffects()
{
    if (!mpv_) return;   // the next open applies them
    if (pictureByFilter()) {
        if (opened_) run(pictureChain_.update(pictureFilters(effects_)));
        return;
    }
    const PictureProperties picture = pictureProperties(effects_);
    setProperty("brightness", QString::number(picture.brightness));
    setProperty("saturation", QString::number(picture.saturation));
}

// mpv answers every filter command with an error even when the filter took it: the answer is no news.
void MpvMediaPlayer::run(const QList<QStringList>& commands)
{
    for (const QStringList& args : commands) command(args);
}
