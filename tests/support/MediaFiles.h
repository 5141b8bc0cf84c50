#pragma once
// Test media made with ffmpeg at test time.

#include <QString>
#include <QStringList>

// Makes (once per run) a clip of the given length and size with a tone, in the folder;
// returns its path, or an empty text when ffmpeg is missing or fails.
QString makeClip(const QString& folder, const QString& name, double seconds, int width, int height);
// Makes (once per run) an H.264 clip of plain colours one after another, each `seconds` long,
// with a keyframe every second and a tone; empty when ffmpeg fails.
QString makeColourClip(const QString& folder, const QString& name, const QStringList& colours, double seconds, int width,
                       int height);

// Makes (once per run) 48 kHz stereo FLAC sound from an ffmpeg expression of t for each channel.
QString makeSound(const QString& folder, const QString& name, double seconds, const QString& left, const QString& right);
// The same sound as an address mpv plays from ffmpeg's generator, made no faster than real time.
QString liveSound(double seconds, const QString& left, const QString& right);
