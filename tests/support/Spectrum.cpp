/*
 * Reads raw interleaved 32-bit float audio into one sample vector per channel, then measures such
 * vectors. readRawFloat builds the Sound whose part slices a channel by seconds; toneDb, rmsDb,
 * peak and alignedDifference each take any sample vector and share no state.
 */
#include "support/Spectrum.h"

#include <QFile>
#include <cmath>
#include <cstring>
#include <limits>

QVector<float> Sound::part(int channel, double from, double length) const
{
    const QVector<float>& samples = channels.value(channel);
    // The start is clamped to the channel; mid stops at the end, so a slice running past it comes
    // back shorter.
    const qsizetype start = qBound<qsizetype>(0, qsizetype(from * rate), samples.size());
    return samples.mid(start, qsizetype(length * rate));
}

Sound readRawFloat(const QString& path, int channels, int rate)
{
    Sound sound;
    sound.rate = rate;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return sound;
    const QByteArray bytes = file.readAll();
    // A partial trailing frame is dropped: with 2 channels, 20 bytes give 2 frames and 16 bytes
    // are copied.
    const qsizetype frames = bytes.size() / qsizetype(sizeof(float) * channels);
    QVector<float> interleaved(frames * channels);
    std::memcpy(interleaved.data(), bytes.constData(), size_t(interleaved.size()) * sizeof(float));
    for (int c = 0; c < channels; ++c) {
        QVector<float> samples(frames);
        for (qsizetype i = 0; i < frames; ++i) samples[i] = interleaved[i * channels + c];
        sound.channels << samples;
    }
    return sound;
}

double toneDb(const QVector<float>& samples, double frequency, int rate)
{
    // Goertzel: the DFT term at one frequency.
    const double coefficient = 2 * std::cos(2 * M_PI * frequency / rate);
    double s1 = 0, s2 = 0;
    for (float x : samples) {
        const double s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    // The squared DFT magnitude becomes a sine peak amplitude, so a sine of amplitude 1 over whole
    // cycles reads 0 dB.
    const double amplitude = 2 * std::sqrt(qMax(0.0, power)) / qMax<qsizetype>(1, samples.size());
    // Silence is floored at -300 dB rather than log of zero.
    return 20 * std::log10(qMax(amplitude, 1e-15));
}

double rmsDb(const QVector<float>& samples)
{
    double sum = 0;
    for (float x : samples) sum += double(x) * x;
    // An empty or silent vector yields -300 dB.
    return 10 * std::log10(qMax(sum / qMax<qsizetype>(1, samples.size()), 1e-30));
}

double peak(const QVector<float>& samples)
{
    double most = 0;
    for (float x : samples) most = qMax(most, double(std::fabs(x)));
    return most;
}

double alignedDifference(const QVector<float>& original, const QVector<float>& delayed, int maxLag)
{
    // The lag is chosen by the summed absolute error over at most the first 4096 samples; if no
    // lag fits, lag 0 is used.
    const qsizetype probe = qMin<qsizetype>(4096, original.size());
    int bestLag = 0;
    double bestError = std::numeric_limits<double>::max();
    for (int lag = 0; lag <= maxLag && lag + probe <= delayed.size(); ++lag) {
        double error = 0;
        for (qsizetype i = 0; i < probe; ++i) error += std::fabs(delayed[lag + i] - original[i]);
        if (error < bestError) {
            bestError = error;
            bestLag = lag;
        }
    }
    // The maximum is then taken over the whole overlap at that lag.
    double most = 0;
    for (qsizetype i = 0; i < original.size() && i + bestLag < delayed.size(); ++i)
        most = qMax(most, double(std::fabs(delayed[i + bestLag] - original[i])));
    return most;
}
