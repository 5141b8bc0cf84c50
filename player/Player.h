#pragma once
// The player's core: its shared state, its settings, the playlist store and the outside
// services it uses. The core decides; what it wants shown goes through the view.

#include "library/PlaylistStore.h"
#include "platform/BackgroundWriter.h"
#include "platform/Services.h"
#include "player/PlayerState.h"
#include "player/Settings.h"

#include <QSet>
#include <QThreadPool>

class Dialogs;
class MediaPlayer;
class PlayerView;
class PositionJournal;
class SeekPreview;
class Updater;

struct Player {
    explicit Player(const Services& services);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    MediaPlayer& player() const { return *services.player; }
    Dialogs& dialogs() const { return *services.dialogs; }
    PlayerView& view() const { return *view_; }

    // A file that could not be written is told once for each reason the system gives ("Read-only
    // file system" fails every file alike); once a write succeeds again a new failure is told anew.
    // The player goes on without the file and tries again at its next save.
    // `file` names it as the message does: "the settings file /home/me/.local/share/...".
    void writeFailed(const QString& file, const QString& reason);
    void writeSucceeded() { toldWriteFailures_.clear(); }
    // A data file far larger than any of its kind was read only to its first `limit` bytes and is
    // never written back: told once for each file in a run. `kind` names it: "subtitle file".
    void fileReadInPart(const QString& kind, const QString& path, qint64 limit);

    Services services;
    PlayerState state;
    Settings settings;   // read at the first show, written at close; lines nothing owns yet pass through
    BackgroundWriter libraryWriter;   // the library file is written away from the window thread
    QThreadPool libraryTasks;         // the purge of records of deleted files
    PlaylistStore store;              // the playlist folders; the editor shows one of them

    PlayerView* view_ = nullptr;                  // the windows, once they exist
    PositionJournal* positionJournal = nullptr;   // the playing file's position between full saves
    Updater* updateChecker = nullptr;             // the update check, once the windows exist
    SeekPreview* seekPreview = nullptr;           // the seek bars' pictures, once the windows exist

private:
    QSet<QString> toldWriteFailures_;
    QSet<QString> toldReadInPart_;
};
