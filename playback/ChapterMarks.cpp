#include "playback/ChapterMarks.h"

#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "library/Chapters.h"
#include "library/LibraryRecord.h"
#include "app/PlaylistEditor.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "playback/TickStop.h"

#include <QSlider>

void CreateChapterEntry(Moravelle& app, ChapterMark mark)
{
    PlayerState& state = app.state;
    MainWindow& form = *app.mainWindow;
    if (!state.FileLoaded) return form.Flash("No Media Playing..");
    if (state.CurrentRecord < 0 || state.CurrentRecord >= state.LibraryList.size())
        return form.Flash("This file's name cannot be kept in the library..");
    // Nothing moves on while the user names the place.
    const bool wasPaused = state.Paused;
    app.player().pause();
    QString label;
    {
        TickStop still(form);
        label = mark == ChapterMark::SkipFrom ? SkipFromLabel
                : mark == ChapterMark::SkipTo ? SkipToLabel
                                              : app.dialogs().askText("Create Chapter Entry..", "Give this position a name..", QString());
        if (label == "-1") label.clear();
        if (!label.isEmpty() && !FitsInRecord(label)) {
            app.dialogs().showInfo("A chapter name cannot hold line breaks or control characters..");
            label.clear();
        }
        if (!label.isEmpty()) {
            const QString entry = ChapterEntry(form.framepos->value(), label);
            RewriteRecord(state.LibraryList, state.CurrentRecord, [&](QStringList& f) {
                f[Field::Chapters] = ChaptersField(WithChapter(ChapterEntries(f[Field::Chapters]), entry));
            });
            form.Flash("Chapter: " + label + " Created..");
        }
        if (!wasPaused) app.player().resume();   // a paused film stays paused
    }
    PlaylistEditor& editor = *app.playlistEditor;
    editor.CatBoxClicked();
    editor.FileBoxClicked();
    if (label == SkipToLabel) form.Flash("Skip Changes come into effect next time media is played..");
}

void ApplySkipRanges(Moravelle& app)
{
    QSlider* bar = app.mainWindow->framepos;
    const qint64 position = bar->value();
    const qint64 target = SkipTarget(app.state.SkipList, position);
    if (target == position) return;
    bar->setValue(int(target));
    app.player().setPosition(target * 10);
}
