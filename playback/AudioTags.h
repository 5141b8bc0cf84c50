#pragma once
// What an audio file says of itself: title, artist and album from its tags, and the file of its
// cover art. A film keeps its file name: its container's title is often an encoder's note.

#include <QString>

class QImage;
struct Player;
struct PlayerState;

// The tags and cover file of the file just opened into the state; none for a file with a film picture.
void ReadAudioTags(Player& app, const QString& file);
// A file's cover written as <folder><hash of the file's path>.jpg at its own size; empty when it cannot be.
QString WriteCoverArt(const QImage& cover, const QString& file, const QString& folder);
// A cover inside the open audio file is written once to the cache and named as its cover file,
// so the desktop can show it; nothing while the engine has not decoded it yet.
void KeepEmbeddedCover(Player& app);
// What the title calls a file: "title - artist - album" from its tags (the file's name standing
// for a missing title), else the file's name.
QString ShownName(const PlayerState& state, const QString& file);
