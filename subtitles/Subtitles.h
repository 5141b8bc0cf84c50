#pragma once
// Subtitles of the playing file: reading them, showing the entry that matches
// the position over the picture (or in a window of their own), attaching and
// removing a subtitle file, and looking for one on the web.

#include <QString>
#include <QStringList>

struct Player;

// Both readers empty the list and close the subtitle window first; an empty name
// means the file beside the playing media. LoadSRT refuses a ".sub" name.
// LoadSUB throws SubtitleError on a file it cannot read.
bool LoadSRT(Player& app, const QString& name);
bool LoadSUB(Player& app, const QString& name);

// The subtitles beside a media file as it opens: an SRT or SUB file is read, other formats (and a
// VobSub pair) go to the engine. A file that cannot be read leaves the film without subtitles and says so.
void LoadSubtitlesBeside(Player& app, const QString& mediaFile);
// The subtitle file pinned to a record, with the same leniency.
void LoadAttachedSubtitles(Player& app, const QString& subtitleFile);

// The entry (its index in the list, a multiple of 3) whose span holds t, or -1;
// `inGap` tells whether t falls after an entry and before the next one starts.
int SubtitleEntryAt(const QStringList& entries, qint64 t, bool& inGap);

void SubtitleDisplayTick(Player& app);       // every 10 ms
void PlaceSubtitleOverlay(Player& app);      // tick duty 17
void ShowSubtitleControls(Player& app);      // tick duty 18
void ToggleSubtitles(Player& app);
// Tick duty 10's shadow step: the checked shadow item, when it differs from the one applied.
void ApplySubtitleShadow(Player& app);
void AttachSubtitleFile(Player& app, const QString& droppedFile);
void RemoveSubtitleFile(Player& app);
void SearchSubtitlesOnline(Player& app);

// The subtitle search site; the query holds the playing file's name only.
inline const QString SubtitleSearchSite = QStringLiteral("https://www.opensubtitles.org");
QString SubtitleSearchAddress(const QString& playingFile);
