/*
 * Keeps the playing file's own chapters in the state, numbered from 1 in the engine's order, and
 * shows their positions on the view; forgetting them empties the list and shows it empty. Stepping
 * merges them with the user's named entries from the playing file's record, takes each entry's
 * position, and seeks to the one chosen for the current position, flashing its label or a notice
 * when there is none.
 */
#include "playback/FileChapters.h"

#include "library/Chapters.h"
#include "library/LibraryRecord.h"
#include "platform/MediaPlayer.h"
#include "player/Player.h"
#include "player/PlayerView.h"
#include "playback/Transport.h"

namespace {

void showFileChapters(Player& app)
{
    QList<qint64> marks;
    for (const QString& entry : app.state.FileChapters) marks << ChapterPositionOf(entry);
    app.view().showFileChapters(marks);
}

// The user's named entries of the playing file's record; skip marks are no chapters to go to.
QStringList ownNamedChapters(const PlayerState& state)
{
    const QStringList fields = SplitRecord(state.LibraryList.value(state.CurrentRecord));
    // The current record may belong to another file or to none; its entries count only while it
    // names the playing file.
    if (fields[Field::FileName] != state.CurrentFile) return {};
    QStringList named;
    for (const QString& entry : ChapterEntries(fields[Field::Chapters]))
        if (!ChapterRow(entry).skipMark) named << entry;
    return named;
}

} // namespace

void ReadFileChapters(Player& app)
{
    QStringList entries;
    int number = 0;
    for (const MediaChapter& chapter : app.player().chapters())
        entries << FileChapterEntry(chapter.startMs, chapter.title, ++number);
    app.state.FileChapters = entries;
    showFileChapters(app);
}

void ForgetFileChapters(Player& app)
{
    app.state.FileChapters.clear();
    showFileChapters(app);
}

void StepChapter(Player& app, bool forward)
{
    PlayerState& state = app.state;
    if (!state.FileLoaded) return app.view().flash("No Media Playing..");
    // The named entries go in first and the file's second; starts is built in the same order, so
    // the chosen index points into both lists.
    const QList<PanelChapter> chapters = PanelChapters(ownNamedChapters(state), state.FileChapters);
    if (chapters.isEmpty()) return app.view().flash("No chapters in this file..");
    QList<qint64> starts;
    for (const PanelChapter& chapter : chapters) starts << ChapterPositionOf(chapter.entry);
    const int target = ChapterStepTarget(starts, app.player().position() / 10, forward);
    if (target < 0) return app.view().flash(forward ? "No further chapter.." : "No earlier chapter..");
    SeekTo(app, starts[target]);
    app.view().flash("Chapter: " + ChapterLabel(chapters[target].entry));
}
