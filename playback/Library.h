#pragma once
// The library file `lump` and the plays recorded in it.

#include <QString>
#include <QStringList>

struct Player;

QString LibraryPath(const Player& app);
// Five times a library of a million records: a larger file is read only to here (and never written back).
inline constexpr qint64 MaxLibraryFileSize = qint64(1) << 30;
// Replaces the library with the file's lines (an absent file leaves it empty), and folds in the
// positions the position journal kept after the last save.
void LoadLibrary(Player& app);
// Writes the whole library (in the background; a failure is reported when it happens).
void SaveLibrary(Player& app);

// The player's duration text as stored: "mm:ss" gains "00:" in front.
QString StoredDuration(const QString& playerText);

// Records the play of fileName, applies the settings pinned to it, saves the
// library and rebuilds the skip ranges for this play. A play that is not new counts no view.
void AddToLump(Player& app, const QString& fileName, bool newPlay = true);

// Deletes, away from the window thread, the records of files that are gone while
// their folder is there; the library is saved again when any went.
void PurgeInBackground(Player& app);
// Waits for the purge and the library writes in progress, and applies what they found.
void FinishLibraryWork(Player& app);

// "Last Played: <name> - Viewed: <furthest position>" for the current record,
// in the title, its hint and the editor's status line; nothing for an empty library.
void ShowLastPlayed(Player& app);
