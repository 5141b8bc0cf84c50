#include "playback/PlayRequest.h"

#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "desktop/ShutDown.h"
#include "effects/AudioControls.h"
#include "effects/VideoControls.h"
#include "library/Library.h"
#include "library/LibraryRecord.h"
#include "subtitles/Subtitles.h"
#include "library/editor/PlaylistEditor.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "platform/Shell.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QSlider>

namespace {

// Ticks a request shows "Loading: " before it is opened in the next one.
constexpr int LoadingTicks = 5;
constexpr int BassRampTicks = 50;

QString filterPart(const QString& title, QString extensions)
{
    extensions.remove(0, 1);
    ReplaceAll("|", ";", extensions);
    ReplaceAll(".", "*.", extensions);
    return title + "|" + extensions;
}

void showLabel5(Moravelle& app, const QString& text)
{
    app.mainWindow->statusLabel->setText(text);
    app.playlistEditor->statusLabel->setText(text);
}

// Everything of an open after the existence check; any failure throws.
void openFile(Moravelle& app, const QString& f)
{
    PlayerState& state = app.state;
    MediaPlayer& player = app.player();
    MainWindow& form = *app.mainWindow;
    player.Stop();
    state.SkipList.clear();
    form.removeSubtitleFileAction->setVisible(false);
    VideoControls& video = *app.videoControls;
    if (video.ResetZoom->isChecked()) {
        video.ZoomX->setValue(0);
        video.ZoomY->setValue(0);
        form.layoutPicture();
    }
    form.playerView->raise();
    player.setScreen_Video_Renderer_Deinterlace_UseDefault(true);
    player.setScreen_Zoom_Ratio(0);
    player.setScreen_Zoom_ShiftX(0);
    player.setScreen_Zoom_ShiftY(0);
    player.Audio_Effects_Clear(-1);
    player.Video_Effects_Clear();
    if (player.Audio_Effects_Enabled()) app.audioControls->BuildEffectChain(player);
    if (player.Video_Effects_Enabled()) video.ApplyEffects(player);
    player.setAudio_Play(true);
    player.setScreen_Stretch(true);
    player.setFilenameOrURL(f);
    if (player.Info_Video_Streams_Count() > 0) {
        state.VideoHeight = quint16(player.Info_Video_Height(0));
        state.VideoWidth = quint16(player.Info_Video_Width(0));
    }
    state.Paused = false;
    if (!LoadSRT(app, QString())) LoadSUB(app, QString());   // a subtitle file beside the media
    player.Play();
    if (player.Audio_Effects_Enabled()) state.BassRamp = BassRampTicks;
    app.audioControls->ApplyBalanceAndBands(player);
    const int hundredths = int(player.Duration_Time() / 10);
    form.framepos->setMaximum(hundredths);
    app.playlistEditor->framepos->setMaximum(hundredths);
    player.Audio_Volume_Set(0, form.VolBar->value() + 600);
    form.statusLabel->setText("Playing: " + NameOfPath(f));
    form.statusLabel->setToolTip(QString());
    app.playlistEditor->statusLabel->setText(form.statusLabel->text());
    state.FileLoaded = true;
    state.CurrentFile = f;
    AddToLump(app, f);
    if (state.StartPaused) {
        player.Pause();
        state.Paused = true;
        state.StartPaused = false;
    }
}

} // namespace

QString OpenDialogFilter(const QString& videoExtensions, const QString& audioExtensions)
{
    return filterPart("Video Files", videoExtensions) + "|" + filterPart("Audio Files", audioExtensions) +
           "|All Files|*.*;";
}

void ServePendingFile(Moravelle& app)
{
    PlayerState& state = app.state;
    if (state.PendingFile.isEmpty()) return;
    showLabel5(app, "Loading: " + NameOfPath(state.PendingFile));
    if (++state.LoadDelay <= LoadingTicks) return;
    const QString f = state.PendingFile;
    state.PendingFile.clear();
    PlayFile(app, f);
    state.LoadDelay = 0;
    if (app.playlistEditor->CatBox->currentRow() == 0) app.playlistEditor->CatBoxClicked();
    if (state.ResumePosition > 0) {
        app.player().Position_Set_Time(state.ResumePosition * 10);
        state.ResumePosition = 0;
    }
}

void PlayFile(Moravelle& app, const QString& f)
{
    if (!QFileInfo::exists(f)) {
        app.dialogs().showInfo("Sorry " + app.state.UserName + ", cannot locate file..\n\n" + f);
        return;
    }
    try {
        openFile(app, f);
    } catch (const std::exception&) {
        try {
            app.player().Stop();
        } catch (const std::exception&) {
        }
        app.state.FileLoaded = false;
        app.dialogs().showInfo("Whoops... Something has gone wrong here..\n\nPossibly a format that Moravelle "
                               "objects to.\n\nTry renaming the file with a different extension.");
    }
}

void EndOfMedia(Moravelle& app)
{
    PlayerState& state = app.state;
    MainWindow& form = *app.mainWindow;
    state.FileLoaded = false;
    if (!state.LinkedNextFile.isEmpty()) {
        state.PendingFile = state.LinkedNextFile;
    } else if (form.repeatAction->isChecked()) {
        state.PendingFile = state.CurrentFile;
    } else if (state.QueuedList.isEmpty() && form.ShutDownWindows->isChecked()) {
        RunFile(ShutDownCommand, *app.services.shell, app.dialogs());
        form.close();
    }
}

void PlayOrResume(Moravelle& app)
{
    PlayerState& state = app.state;
    if (state.FileLoaded) {
        app.player().Resume();
        state.Paused = false;
        return;
    }
    if (state.LibraryList.isEmpty()) return;
    const QStringList fields = SplitRecord(state.LibraryList.value(state.CurrentRecord));
    state.PendingFile = fields[Field::FileName];
    state.ResumePosition = TextToInt(fields[Field::Elapsed]);
}

void DropFiles(Moravelle& app, const QStringList& files)
{
    if (files.isEmpty()) return;
    const QString& first = files.first();
    if (QFileInfo(first).suffix().compare("srt", Qt::CaseInsensitive) == 0)
        app.mainWindow->attachSubtitleFile(first);
    else
        app.state.PendingFile = first;
}
