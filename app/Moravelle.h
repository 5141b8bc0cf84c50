#pragma once
// One running player: its shared state, the outside services it uses and its
// eleven windows, created once in their fixed order and kept for the run.

#include "app/PlayerState.h"
#include "app/Settings.h"
#include "library/PlaylistStore.h"
#include "platform/BackgroundWriter.h"
#include "platform/Services.h"

#include <QThreadPool>
#include <memory>

class TForm1;
class TFlashForm;
class TPlaylistForm;
class TForm5;
class TSubtitle;
class TAudioForm;
class TVideoForm;
class TScrambleProgress;
class TMessageForm;
class TSubLibraryForm;
class TForm8;
class MediaPlayer;
class Dialogs;

struct Moravelle {
    explicit Moravelle(const Services& services);
    ~Moravelle();
    Moravelle(const Moravelle&) = delete;
    Moravelle& operator=(const Moravelle&) = delete;

    MediaPlayer& mp() const { return *services.player; }
    Dialogs& dialogs() const { return *services.dialogs; }

    Services services;
    PlayerState state;
    Settings settings;   // read at the first show, written at close; lines nothing owns yet pass through
    BackgroundWriter libraryWriter;   // the library file is written away from the window thread
    QThreadPool libraryTasks;         // the purge of records of deleted files
    PlaylistStore store;              // the playlist folders; the editor shows one of them

    // In order of creation; destroyed in reverse.
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TFlashForm> FlashForm;
    std::unique_ptr<TPlaylistForm> PlaylistForm;
    std::unique_ptr<TForm5> Form5;
    std::unique_ptr<TSubtitle> Subtitle;
    std::unique_ptr<TAudioForm> AudioForm;
    std::unique_ptr<TVideoForm> VideoForm;
    std::unique_ptr<TScrambleProgress> ScrambleProgress;
    std::unique_ptr<TMessageForm> MessageForm;
    std::unique_ptr<TSubLibraryForm> SubLibraryForm;
    std::unique_ptr<TForm8> Form8;
};
