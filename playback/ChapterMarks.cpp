/*
 * Records chapter marks and skip-range ends in the playing file's library record, and drives skip
 * ranges during playback. A mark is taken at state.SeekPosition while the engine is paused, then
 * written into the record's chapters field. The tick calls ApplySkipRanges or OfferSkip. Both move
 * playback through jumpTo, which updates the shown seek position and the engine together.
 * SkipOfferEnd is the shared state between the offered Skip button and TakeSkipOffer.
 */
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
    // Without a valid record index, the mark would have nowhere to be written.
    if (state.CurrentRecord < 0 || state.CurrentRecord >= state.LibraryList.size())
        return view.flash("This file's name cannot be kept in the library..");
    // Nothing moves on while the user names the place.
    const bool wasPaused = state.Paused;
    app.player().pause();
    QString label;
    {
        // The TickStop object lives only for this block, which spans the question and the resume.
        TickStop still(app);
        label = mark == ChapterMark::SkipFrom ? SkipFromLabel
                : mark == ChapterMark::SkipTo ? SkipToLabel
                                              : app.dialogs().askText("Create Chapter Entry..", "Give this position a name..", QString());
        // An answer of "-1" is treated as no name, so nothing is written.
        if (label == "-1") label.clear();
        if (!label.isEmpty() && !FitsInRecord(label)) {
            app.dialogs().showInfo("A chapter name cannot hold line breaks or control characters..");
            label.clear();
        }
        if (!label.isEmpty()) {
            const QString entry = ChapterEntry(state.SeekPosition, label);
            // The mark is added to the list already in the record's chapters field, and the whole
            // field is written back.
            RewriteRecord(state.LibraryList, state.CurrentRecord, [&](QStringList& f) {
                f[Field::Chapters] = ChaptersField(WithChapter(ChapterEntries(f[Field::Chapters]), entry));
            });
            view.flash("Chapter: " + label + " Created..");
        }
        if (!wasPaused) app.player().resume();   // a paused film stays paused
    }
    // The chapter panel is told in every case, even when no name was given.
    view.showChapterAdded();
    if (label == SkipToLabel) view.flash("Skip Changes come into effect next time media is played..");
}

namespace {
void jumpTo(Player& app, qint64 target)
{
    PlayerState& state = app.state;
    // The shown position is kept between 0 and the seek length. The engine's position is ten times
    // the seek value: a target of 1500 is sent as 15000.
    state.SeekPosition = int(qBound(qint64(0), target, qint64(state.SeekLength)));
    app.view().showSeekPosition(state.SeekPosition);
    app.player().setPosition(target * 10);
}

void offer(Player& app, qint64 end)
{
    // The view is told only when the offered end changes, not on every tick. An end of -1 hides
    // the button.
    if (app.state.SkipOfferEnd == end) return;
    app.state.SkipOfferEnd = end;
    app.view().showSkipButton(end >= 0);
}
} // namespace

void ApplySkipRanges(Player& app)
{
    const qint64 position = app.state.SeekPosition;
    // A position outside every range comes back unchanged, and no jump is made.
    const qint64 target = SkipTarget(app.state.SkipList, position);
    if (target != position) jumpTo(app, target);
}

void OfferSkip(Player& app)
{
    const PlayerState& state = app.state;
    const bool offered = state.FileLoaded && !state.SkipRangesAutomatically && !state.SkipList.isEmpty();
    // The offer is withdrawn with -1 when nothing is loaded, when ranges are skipped
    // automatically, or when there are no ranges.
    offer(app, offered ? SkipOfferEnd(state.SkipList, state.SeekPosition) : -1);
}

void TakeSkipOffer(Player& app)
{
    const qint64 end = app.state.SkipOfferEnd;
    if (end < 0 || !app.state.FileLoaded) return;
    // The offer is withdrawn before the jump, so the button is gone as playback moves.
    offer(app, -1);
    jumpTo(app, end);
}
