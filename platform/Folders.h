#pragma once
// Where the player keeps its data and where it was started from. Both end in "/".

#include <QString>
#include <QStringList>
#include <optional>

// $XDG_DATA_HOME/quillfiles/ (default ~/.local/share/quillfiles/), created with its parents.
QString dataFolder();
// The folder of the program's helpers (the file-type helper, sub_correction): <prefix>/libexec/moravelle/
// when the program is installed, else the running program file's own folder (a build tree).
QString programFolder();
// $XDG_CACHE_HOME/<program>/ (default ~/.cache/...), for files the player can make again.
QString cacheFolder();
// The user's desktop folder, or "No Desktop Folder found.".
QString desktopFolder();
// Folders by the shell's numbers (0 desktop, 5 documents, 13 music, 14 videos,
// 26 application data, 39 pictures); empty text for others.
QString specialFolder(int folder, bool canCreate);
// Deletes the folder and everything in it, silently.
void deleteFolder(const QString& path);
// The names in a folder, read without looking at each entry; nullopt when it cannot be read.
std::optional<QStringList> folderEntryNames(const QString& folder);
