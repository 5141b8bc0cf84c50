#pragma once
// Subtitles of the playing file: reading them, showing the entry that matches
// the position over the picture (or in a window of their own), attaching and
// removing a subtitle file, and looking for one on the web.

#include <QString>
#include <QStringList>

struct Moravelle;

// Both readers empty the list and close the subtitle window first; an empty name
// means the file beside the playing media. LoadSRT refuses a ".sub" name.
// LoadSUB throws SubtitleError on a file it cannot read.
bool LoadSRT(Moravelle& app, const QString& name);
bool LoadSUB(Moravelle& app, const QString& name);

// The entry (its index in the list, a multiple of 3) whose span holds t, or -1;
// `inGap` tells whether t falls after an entry and before the next one starts.
int SubtitleEntryAt(const QStringList& entries, qint64 t, bool& inGap);

void SubtitleDisplayTick(Moravelle& app);       // every 10 ms
void PlaceSubtitleOverlay(Moravelle& app);      // tick duty 17
void ShowSubtitleControls(Moravelle& app);      // tick duty 18
void ToggleSubtitles(Moravelle& app);
void AttachSubtitleFile(Moravelle& app, const QString& droppedFile);
void RemoveSubtitleFile(Moravelle& app);
void SearchSubtitlesOnline(Moravelle& app);

// The subtitle search site; the query holds the playing file's name only.
inline const QString SubtitleSearchSite = QStringLiteral("https://www.opensubtitles.org");
QString SubtitleSearchAddress(const QString& playingFile);
