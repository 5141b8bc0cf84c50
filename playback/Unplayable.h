#pragma once
// Why a file could not be played, in the words a user knows from the file manager.

#include <QString>

// "no such file", "empty file", "not a media file" or "damaged file", from a look at the file
// itself; a failure the file cannot be blamed for keeps the engine's own words.
QString WhyUnplayable(const QString& path, const QString& engineError);
