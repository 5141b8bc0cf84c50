#pragma once
// The playlist store: one `cat` file per playlist folder under the data folder,
// each line an entry (U+00A0 name U+00A0 field U+00A0 field U+00A0). The first two
// entries of every folder are History and Queued; a folder entry has field 1 "f".
// A playlist lists the library records whose field 4 holds its name.
// Folder names become directories, so every path stays inside the data folder.

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

struct PlaylistEntry {
    QString name, top, selected;   // top "f" marks a folder
    bool isFolder() const { return top == "f"; }
};
PlaylistEntry ParseEntry(const QString& line);
QString EntryLine(const QString& name, const QString& top, const QString& selected);
// (History, 0, 0), (Queued, 0, 0), (My First Playlist, 0, 0).
QStringList FirstRunEntries();

// History: played, not hidden records, newest first; with onlyNewFiles, viewed at most threshold times.
QStringList HistoryOf(const QStringList& library, bool onlyNewFiles, int newFilesThreshold);
// The records whose playlist field is the name (ASCII letters without case), in library order.
QStringList PlaylistOf(const QStringList& library, const QString& name);
// A name that can be a directory of its own: not empty, not "." or "..", no slash, backslash or control character.
bool ValidFolderName(const QString& name);

enum class StoreRefusal {
    None, Declined, HistoryOrQueued, TooDeep, FolderExists, CannotCreate, BadName, NameTaken, CannotRename,
    FolderCannotMove, AtRoot, NothingOrphaned, ReadInPart
};

class PlaylistStore {
public:
    static constexpr int MaxDepth = 10;
    // A `cat` holds a line for each playlist and folder: one for every record of a million-record library,
    // each with a long name, stays below this.
    static constexpr qint64 MaxFileSize = qint64(64) << 20;
    explicit PlaylistStore(const QString& dataFolder = {});

    void setDataFolder(const QString& dataFolder) { dataFolder_ = dataFolder; }
    // Told about a `cat` file that could not be written, with the system's reason.
    std::function<void(const QString& path, const QString& reason)> writeFailed;
    // Told about a `cat` file larger than MaxFileSize, read only that far: the store never writes it,
    // and refuses the changes that would reach beyond its entries (ReadInPart).
    std::function<void(const QString& path)> readInPart;
    // The shown folder, relative to the data folder: "" or "Films/Comedy/". A path that would
    // lead outside the data folder is taken as the root.
    QString folderPath() const { return folderPath_; }
    void setFolderPath(const QString& path);
    int depth() const { return int(folderPath_.count('/')); }

    QStringList entries;   // the shown folder's lines

    // Loads the shown folder's `cat`; false (entries unchanged) when there is none.
    bool load();
    bool save() const;

    // Whether the folder entry at i has its directory and `cat`; opening it shows its entries.
    bool folderThere(int i) const;
    bool openFolder(int i);
    // The root (k = 0) or the first k folders of the shown path.
    void goToPrefix(int k);
    // Remembers the file list's position for entry i and saves the folder.
    void rememberPosition(int i, int top, int selected);

    void createPlaylist();
    // A playlist of this name may be added: a usable name that no entry of the shown folder has.
    StoreRefusal checkNewPlaylistName(const QString& name) const;
    // Appends (name, 0, 0) after that check and saves; the new entry is the last.
    StoreRefusal createPlaylist(const QString& name);
    StoreRefusal createFolder(const QString& name);
    // Renames entry i; a playlist's records in the library follow (field 4 only).
    StoreRefusal rename(int i, const QString& newName, QStringList& library);
    // Deletes entry i; a folder only when `confirm` agrees, with everything below it.
    StoreRefusal remove(int i, const std::function<bool()>& confirm);
    void moveWithin(int from, int to);
    StoreRefusal moveInto(int from, int folderIndex);
    StoreRefusal moveUp(int from, bool toRoot);
    // Adds the playlist names that records carry but no `cat` lists to Recovered/cat (its entries stay) and shows it.
    StoreRefusal recover(const QStringList& library);

private:
    QString catFile(const QString& folderPath) const { return dataFolder_ + folderPath + "cat"; }
    QString directoryOf(const QString& name) const { return dataFolder_ + folderPath_ + name; }
    bool inside(const QString& path) const;
    bool appendTo(const QString& folderPath, const QString& line) const;
    QStringList readCat(const QString& file) const;
    bool writable(const QString& file) const;
    bool shownReadInPart() const;

    QString dataFolder_;   // ends with "/"
    QString folderPath_;
    mutable QSet<QString> partlyRead_;   // `cat` files read only in part
};
