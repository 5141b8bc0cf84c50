#pragma once
// Measures of sound written by mpv's file output as raw 32-bit float samples.

#include <QList>
#include <QString>
#include <QVector>

struct Sound {
    int rate = 48000;
    QList<QVector<float>> channels;
    qsizetype frames() const { return channels.isEmpty() ? 0 : channels[0].size(); }
    double seconds() const { return double(frames()) / rate; }
    // The samples of one channel from `from` seconds on, `length` seconds long.
    QVector<float> part(int channel, double from, double length) const;
};

// Reads interleaved float samples; empty when the file is missing.
Sound readRawFloat(const QString& path, int channels, int rate);

// The level in dB of full scale of the sine at `frequency` (exact for whole cycles in the samples).
double toneDb(const QVector<float>& samples, double frequency, int rate);
double rmsDb(const QVector<float>& samples);
double peak(const QVector<float>& samples);
// The largest difference between `delayed` and `original` when `delayed` is late by the
// lag (up to maxLag samples) that matches them best.
double alignedDifference(const QVector<float>& original, const QVector<float>& delayed, int maxLag);
