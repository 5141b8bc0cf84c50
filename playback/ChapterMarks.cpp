#include "playback/ChapterMarks.h"

#include "library/Chapters.h"
#include "library/LibraryRecord.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "player/Player.h"
#include "player/PlayerView.h"
#include "playback/TickStop.h"

void CreateChapterEntry(Player& app, ChapterMark mark)
{
    PlayerState& state = app.state;
    PlayerView& view = app.view();
    if (!state.FileLoaded) return view.flash("No Media Playing..");
    if (state.CurrentRecord < 0 || state.CurrentRecord >= state.LibraryList.size())
        return view.flash("This file's name cannot be kept in the library..");
    // Nothing moves on while the user names the place.
    const bool wasPaused = state.Paused;
    app.player().pause();
    QString label;
    {
        TickStop still(app);
        label = mark == ChapterMark::SkipFrom ? SkipFromLabel
                : mark == ChapterMark::SkipTo ? SkipToLabel
                                              : app.dialogs().askText("Create Chapter Entry..", "Give this position a name..", QString());
        if (label == "-1") label.clear();
        if (!label.isEmpty() && !FitsInRecord(label)) {
            app.dialogs().showInfo("A chapter name cannot hold line breaks or control characters..");
            label.clear();
        }
        if (!label.isEmpty()) {
            const QString entry = ChapterEntry(state.SeekPosition, label);
            RewriteRecord(state.LibraryList, state.CurrentRecord, [&](QStringList& f) {
                f[Field::Chapters] = ChaptersField(WithChapter(ChapterEntries(f[Field::Chapters]), entry));
            });
            view.flash("Chapter: " + label + " Created..");
        }
        if (!wasPaused) app.player().resume();   // a paused film stays paused
    }
    view.showChapterAdded();
    if (label == SkipToLabel) view.flash("Skip Changes come into effect next time media is played..");
}

void ApplySkipRanges(Player& app)
{
    PlayerState& state = app.state;
    const qint64 position = state.SeekPosition;
    const qint64 target = SkipTarget(state.SkipList, position);
    if (target == position) return;
    state.SeekPosition = int(qBound(qint64(0), target, qint64(state.SeekLength)));
    app.view().showSeekPosition(state.SeekPosition);
    app.player().setPosition(target * 10);
}
