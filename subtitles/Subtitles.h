#pragma once
// Subtitles of the playing file: reading them, showing the entry that matches
// the position over the picture (or in a window of their own), attaching and
// removing a subtitle file, and looking for one on the web.

#include <QString>
#include <QStringList>

class QSlider;

struct Moravelle;

// Both readers empty the list and close the subtitle window first; an empty name
// means the file beside the playing media. LoadSRT refuses a ".sub" name.
// LoadSUB throws SubtitleError on a file it cannot read.
bool LoadSRT(Moravelle& app, const QString& name);
bool LoadSUB(Moravelle& app, const QString& name);

// The subtitles beside a media file as it opens: an SRT or SUB file is read, other formats (and a
// VobSub pair) go to the engine. A file that cannot be read leaves the film without subtitles and says so.
void LoadSubtitlesBeside(Moravelle& app, const QString& mediaFile);
// The subtitle file pinned to a record, with the same leniency.
void LoadAttachedSubtitles(Moravelle& app, const QString& subtitleFile);

// The entry (its index in the list, a multiple of 3) whose span holds t, or -1;
// `inGap` tells whether t falls after an entry and before the next one starts.
int SubtitleEntryAt(const QStringList& entries, qint64 t, bool& inGap);

void SubtitleDisplayTick(Moravelle& app);       // every 10 ms
void PlaceSubtitleOverlay(Moravelle& app);      // tick duty 17
void ShowSubtitleControls(Moravelle& app);      // tick duty 18
void ToggleSubtitles(Moravelle& app);
// A font size bar (main or editor) at pixel x: size = position div 100 + 10 on both labels and bars.
void SetSubtitleSizeAtPixel(Moravelle& app, const QSlider* bar, int x);
// Both bars and size labels show the labels' size.
void ShowSubtitleSize(Moravelle& app);
void ChooseSubtitleFont(Moravelle& app);
// The "Show Subtitle Window" item: a window of its own at its stored place, or the overlay.
void SubtitleWindowModeToggled(Moravelle& app);
// Tick duty 10's shadow step: the checked shadow item, when it differs from the one applied.
void ApplySubtitleShadow(Moravelle& app);
void AttachSubtitleFile(Moravelle& app, const QString& droppedFile);
void RemoveSubtitleFile(Moravelle& app);
void SearchSubtitlesOnline(Moravelle& app);

// The subtitle search site; the query holds the playing file's name only.
inline const QString SubtitleSearchSite = QStringLiteral("https://www.opensubtitles.org");
QString SubtitleSearchAddress(const QString& playingFile);
