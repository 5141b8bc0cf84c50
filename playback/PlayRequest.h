#pragma once
// The one road by which a file gets played: a command writes the file's name
// into the request, the tick serves it in its sixth tick by opening the file.

#include <QString>
#include <QStringList>

struct Player;

// The open dialog's filter from the two "|.ext|.ext|" extension lists.
QString OpenDialogFilter(const QString& videoExtensions, const QString& audioExtensions);
// The tick's step for a pending request: five "Loading: " ticks, then the open.
void ServePendingFile(Player& app);
// Stops what plays and opens f with the current audio and video settings; false when it did not open.
// A play that is not new (the same file opened again) counts no view.
bool PlayFile(Player& app, const QString& f, bool newPlay = true);
// Nothing plays any more: times and bars at zero, the hover read-out gone, the last-played status.
void ShowNothingPlaying(Player& app);
// The media played to its end: decides what is requested next.
void EndOfMedia(Player& app);
// The Play button: resumes a loaded file, else reopens the last one where it was left.
void PlayOrResume(Player& app);
// Files dropped on the picture: the first is played, or attached when it is a subtitle file.
void DropFiles(Player& app, const QStringList& files);

// A file opened from outside the player (the command line, a second start, the open dialog, a drop,
// the desktop's media controls): requested to go on where it was left, unless that is switched off.
void RequestOpenedFile(Player& app, const QString& f);
// Such a file put at the end of the queue; it too goes on where it was left when it plays.
void QueueOpenedFile(Player& app, const QString& f);
// Previous and Next: the line `step` rows from the item index of the editor's list is requested and
// becomes the item index; false when there is no such line.
bool StepThroughList(Player& app, int step);
