#pragma once
// Test media made with ffmpeg at test time.

#include <QString>

// Makes (once per run) a clip of the given length and size with a tone, in the folder;
// returns its path, or an empty text when ffmpeg is missing or fails.
QString makeClip(const QString& folder, const QString& name, double seconds, int width, int height);
