#include "app/Moravelle.h"

#include "app/MainForm.h"
#include "app/flash/FlashForm.h"
#include "app/message/AskLineForm.h"
#include "app/message/MessageForm.h"
#include "effects/AudioForm.h"
#include "effects/VideoForm.h"
#include "library/editor/PlaylistForm.h"
#include "playback/DevicePickerForm.h"
#include "subtitles/ScrambleProgressForm.h"
#include "subtitles/SubLibraryForm.h"
#include "subtitles/SubtitleForm.h"

Moravelle::Moravelle(const Services& services) : services(services)
{
    libraryTasks.setMaxThreadCount(1);
    Form1 = std::make_unique<TForm1>(*this);   // runs its creation step before the others exist
    FlashForm = std::make_unique<TFlashForm>();
    PlaylistForm = std::make_unique<TPlaylistForm>(*this);
    Form5 = std::make_unique<TForm5>(*this);
    Subtitle = std::make_unique<TSubtitle>();
    AudioForm = std::make_unique<TAudioForm>();
    VideoForm = std::make_unique<TVideoForm>();
    ScrambleProgress = std::make_unique<TScrambleProgress>();
    MessageForm = std::make_unique<TMessageForm>();
    SubLibraryForm = std::make_unique<TSubLibraryForm>(*this);
    Form8 = std::make_unique<TForm8>();
}

Moravelle::~Moravelle()
{
    libraryTasks.waitForDone();   // a purge in flight posts to the windows
}
