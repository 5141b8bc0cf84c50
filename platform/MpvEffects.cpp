#include "platform/MpvEffects.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Equaliser band centres in Hz, in band order.
constexpr double BandCentres[10] = {60, 170, 310, 600, 1000, 3000, 6000, 12000, 14000, 16000};
constexpr double BandRangeDb = 12;   // a band slider at 100 raises its band by this much
constexpr double LightnessPerFilterBrightness = 291;   // eq's brightness 1 adds 291 levels to R, G and B

// Night mode: a compressor without look-ahead (no delay against the picture) pins everything above
// -40 dBFS near it and lifts the result 18 dB, so quiet speech and loud bursts end up within a few dB;
// a limiter after it keeps a burst's first milliseconds, before the compressor acts, under full scale.
constexpr const char* NightCompressor = "threshold=0.01:attack=5:release=200";
constexpr const char* NightRatio = "20";
constexpr const char* NightMakeup = "8";
constexpr const char* NightLimit = "0.9";   // -0.9 dBFS

QString number(double value)
{
    const double rounded = std::round(value * 1e4) / 1e4;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'g', 10);   // never "-0"
}

bool isActive(const EffectRequests& requests, AudioEffect effect)
{
    return requests.audioOn && requests.active[int(effect)];
}

// mpv's filter list syntax cuts values at ',' and ':'; brackets keep such a value whole.
QString quoted(const QString& value)
{
    static const QRegularExpression plain("^[A-Za-z0-9_.+-]*$");
    return plain.match(value).hasMatch() ? value : "[" + value + "]";
}

QString equalizerEntries(const EffectRequests& requests)
{
    const bool on = isActive(requests, AudioEffect::Equalizer);
    QStringList entries;
    for (int i = 0; i < 10; ++i) {
        // firequalizer's logarithmic scale counts octaves above 20 Hz.
        const double octave = std::log2(BandCentres[i] / 20);
        const double gain = on ? qBound(-100, requests.bands[i], 100) * BandRangeDb / 100 : 0;
        entries << QString("entry(%1,%2)").arg(number(octave), number(gain));
    }
    return entries.join(';');
}

} // namespace

QString Filter::text() const
{
    QStringList options;
    for (const auto& [key, value] : values) options << key + "=" + quoted(value);
    if (!fixed.isEmpty()) options << fixed;
    return "@" + label + ":" + name + "=" + options.join(':');
}

QList<Filter> audioFilters(const EffectRequests& r)
{
    const double gain = isActive(r, AudioEffect::Amplify) ? qMax(0, r.amplify) / 10000.0 : 1;
    const QString entries = equalizerEntries(r);
    const double width = isActive(r, AudioEffect::Sound3D) ? 1 + 1.5 * qBound(0, r.sound3D, 10000) / 10000.0 : 1;
    const bool bass = isActive(r, AudioEffect::TrueBass);
    const double bassDb = bass ? 20 * std::log10(1 + qBound(0, r.bassVolume, 10000) / 10000.0) : 0;
    const int frequency = bass && r.bassFrequency > 0 ? r.bassFrequency : 200;
    const bool balanced = r.balance == 0;
    return {
        // While on, the effects stay in the chain even when neutral, so that moving them later rebuilds nothing.
        {"amp", "volume", {{"volume", number(gain)}}, {}, r.audioOn, gain == 1},
        {"eq", "firequalizer", {{"gain_entry", entries}}, "scale=loglog", r.audioOn, entries == equalizerEntries(EffectRequests())},
        {"3d", "extrastereo", {{"m", number(width)}}, {}, r.audioOn, width == 1},
        {"bass", "bass", {{"f", number(frequency)}, {"g", number(bassDb)}}, {}, r.audioOn, bassDb == 0},
        // Only while needed: stereotools makes every layout stereo.
        {"bal", "stereotools", {{"balance_out", number(qBound(-100, r.balance, 100) / 100.0)}}, {}, !balanced, balanced},
        // Only while on; switched off in a running chain they stay, at ratio 1 and full scale, which change nothing.
        {"night", "acompressor", {{"ratio", r.night ? NightRatio : "1"}, {"makeup", r.night ? NightMakeup : "1"}}, NightCompressor,
         r.night, !r.night},
        {"nightcap", "alimiter", {{"limit", r.night ? NightLimit : "1"}}, "level=disabled", r.night, !r.night},
    };
}

QList<Filter> pictureFilters(const EffectRequests& r)
{
    const double brightness = r.videoOn ? (r.lightness - r.darkness) / LightnessPerFilterBrightness : 0;
    const double saturation = r.videoOn ? r.saturation / 255 : 1;
    const bool neutral = brightness == 0 && saturation == 1;
    return {{"eq", "eq", {{"brightness", number(brightness)}, {"saturation", number(saturation)}}, {}, !neutral, neutral}};
}

PictureProperties pictureProperties(const EffectRequests& r)
{
    if (!r.videoOn) return {};
    return {int(std::lround((r.lightness - r.darkness) / 2.55)), int(std::lround(100 * r.saturation / 255 - 100))};
}

QString LiveChain::start(const QList<Filter>& filters)
{
    running_.clear();
    changedSinceStart_ = false;
    QStringList texts;
    for (const Filter& filter : filters) {
        if (!filter.needed) continue;
        running_ << filter;
        texts << filter.text();
    }
    return texts.join(',');
}

QList<QStringList> LiveChain::update(const QList<Filter>& filters)
{
    QList<QStringList> commands;
    QStringList added;
    QList<Filter> missing;
    for (const Filter& wanted : filters) {
        auto now = std::find_if(running_.begin(), running_.end(), [&](const Filter& f) { return f.label == wanted.label; });
        if (now == running_.end()) {
            if (wanted.needed && !wanted.neutral) {
                missing << wanted;
                added << wanted.text();
            }
            continue;
        }
        for (int i = 0; i < wanted.values.size(); ++i) {
            if (now->values[i].second == wanted.values[i].second) continue;
            now->values[i].second = wanted.values[i].second;
            commands << QStringList{kind_ + "-command", wanted.label, wanted.values[i].first, wanted.values[i].second};
        }
    }
    if (!missing.isEmpty()) {
        running_ << missing;
        commands << QStringList{kind_, "add", added.join(',')};
    }
    if (!commands.isEmpty()) changedSinceStart_ = true;
    return commands;
}

QList<QStringList> LiveChain::refresh() const
{
    QList<QStringList> commands;
    if (!changedSinceStart_) return commands;
    for (const Filter& filter : running_)
        for (const auto& [key, value] : filter.values) commands << QStringList{kind_ + "-command", filter.label, key, value};
    return commands;
}
