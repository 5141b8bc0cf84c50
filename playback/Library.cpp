#include "playback/Library.h"

#include "effects/EffectsToggles.h"
#include "library/LibraryRecord.h"
#include "library/MovedFiles.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "platform/TextFile.h"
#include "playback/PictureGeometry.h"
#include "playback/PositionJournal.h"
#include "player/Player.h"
#include "player/PlayerView.h"
#include "subtitles/Subtitles.h"

#include <QCoreApplication>
#include <QFileInfo>

constexpr int LibraryWorkWaitMs = 3000;

QString LibraryPath(const Player& app) { return app.state.DataFolder + "lump"; }

void LoadLibrary(Player& app)
{
    const QString path = LibraryPath(app);
    bool cut = false;
    app.state.LibraryList = readTextLines(path, MaxLibraryFileSize, cut);
    // A file read in part is never written back: its records beyond the limit would be lost.
    app.state.LibraryUnreadable = cut || (app.state.LibraryList.isEmpty() && QFileInfo(path).size() > 0);
    if (cut)
        app.fileReadInPart("library file", path, MaxLibraryFileSize);
    else if (app.state.LibraryUnreadable)
        app.dialogs().showInfo("The library file " + path + " cannot be read. It will not be written over in this run.");
    app.positionJournal->foldIntoLibrary();
}

void SaveLibrary(Player& app)
{
    if (!app.state.LibraryUnreadable) app.libraryWriter.write(LibraryPath(app), app.state.LibraryList);
}

QString StoredDuration(const QString& playerText)
{
    return playerText.size() == 5 ? "00:" + playerText : playerText;
}

namespace {

QString durationOf(MediaPlayer& player)
{
    if (player.videoStreamCount() > 0) return StoredDuration(player.videoDuration(0));
    if (player.audioStreamCount() > 0) return StoredDuration(player.audioDuration(0));
    return "???";
}

// The pins of a known file, in their order.
// The file's size and the hash of its ends, by which its record is found again after a move.
void markFile(QStringList& fields, const FileMark& mark)
{
    if (!mark.known()) return;
    fields[Field::FileSize] = mark.size;
    fields[Field::FileHash] = mark.hash;
}

void applyPins(Player& app, const QStringList& fields)
{
    PlayerState& state = app.state;
    PlayerView& view = app.view();
    if (!fields[Field::AspectPin].isEmpty()) {
        state.AspectMode = quint16(qBound(0, TextToInt(fields[Field::AspectPin]), AspectModeCount - 1));
        view.showPictureLayout();
        view.flash("Overiding Aspect Ratio.  Now set to " + AspectName(state.AspectMode));
    }
    if (const QString zoom = fields[Field::ZoomPin]; !zoom.isEmpty()) {
        // A pin beyond the zoom range of 0-50 is taken at its end.
        state.ZoomX = qBound(0, TextToInt(zoom), 50);
        const int bar = zoom.indexOf('|');
        state.ZoomY = qBound(0, bar < 0 ? 0 : TextToInt(zoom.mid(bar + 1, 2)), 50);
        view.showZoom();
        view.showPictureLayout();
        view.flash("Zoom set to " + zoom);
    }
    const bool effectsOn = app.player().audioEffectsEnabled();
    const QString effects = fields[Field::AudioEffectsPin];
    if ((effects == "1" && !effectsOn) || (effects == "2" && effectsOn)) ToggleAudioEffects(app);
    const QString night = fields[Field::NightModePin];
    if ((night == "1" && !state.NightMode) || (night == "2" && state.NightMode)) ToggleNightMode(app);
    if (const QString attached = fields[Field::Subtitle]; !attached.isEmpty() && attached != "1") {
        LoadAttachedSubtitles(app, attached);
        view.showSubtitleFileAttached(true);
    }
    const QString link = fields[Field::Link];
    state.LinkedNextFile = link == LinkMark + QString("END") ? QString() : QString(link).remove(LinkMark);
}

} // namespace

void PurgeInBackground(Player& app)
{
    // The result comes back on the window thread through the pool, which outlives its tasks.
    QThreadPool* pool = &app.libraryTasks;
    pool->start([&app, pool, snapshot = app.state.LibraryList] {
        const QSet<QString> missing = MissingFiles(snapshot);
        if (missing.isEmpty()) return;
        // A file renamed or moved among the library's folders keeps its record.
        const QHash<QString, QString> moved = FindMovedFiles(snapshot, missing);
        QMetaObject::invokeMethod(pool, [&app, missing, moved] {
            PlayerState& state = app.state;
            const QStringList renamed = RenameMovedRecords(state.LibraryList, moved);
            QSet<QString> gone = missing;
            for (const QString& old : renamed) gone.remove(old);
            if (!renamed.isEmpty()) app.view().flash(MovedFilesNotice(renamed));
            const int current = RemoveRecordsOf(state.LibraryList, gone, state.CurrentRecord);
            // While a file plays its record alone is current: never another file's.
            const int ofCurrentFile = FindRecordByName(state.LibraryList, state.CurrentFile);
            state.CurrentRecord = current >= 0 || state.FileLoaded ? current : qMax(0, ofCurrentFile);
            SaveLibrary(app);
        }, Qt::QueuedConnection);
    });
}

void FinishLibraryWork(Player& app)
{
    // A purge stuck on an offline share must not keep the program from ending; its result can go.
    if (!app.libraryTasks.waitForDone(LibraryWorkWaitMs)) return;
    QCoreApplication::sendPostedEvents(&app.libraryTasks);
    app.libraryWriter.flush();
}

void AddToLump(Player& app, const QString& fileName, bool newPlay)
{
    PlayerState& state = app.state;
    state.MovedFrom.clear();
    if (!RecordableName(fileName)) {
        // The data files cannot hold this name: the file plays, and no record is current meanwhile.
        state.CurrentRecord = -1;
        state.SkipList.clear();
        state.LinkedNextFile.clear();
        app.view().flash("This file's name cannot be kept in the library..");
        return;
    }
    const QString duration = durationOf(app.player());
    const QString hidden = state.SaveToHistory ? QString() : "1";
    const QString stamp = TimeStamp(app.services.clock->now());
    QString chapters;
    const FileMark mark = MarkOfFile(fileName);
    int found = FindRecordByName(state.LibraryList, fileName);
    QString movedFrom;
    if (found < 0 && (found = FindMovedRecord(state.LibraryList, mark.size, [&] { return mark.hash; })) >= 0) {
        movedFrom = RenameRecord(state.LibraryList, found, fileName);
        FollowRenames(state.LibraryList, {{movedFrom, fileName}});
    }
    state.MovedFrom = movedFrom;
    if (found >= 0) {
        QStringList fields;
        RewriteRecord(state.LibraryList, found, [&](QStringList& f) {
            f[Field::LastPlayed] = stamp;
            if (f[Field::Duration] == "no duration") f[Field::Duration] = duration;
            f[Field::HiddenFromHistory] = hidden;
            if (!state.SubtitleList.isEmpty()) f[Field::Subtitle] = "1";
            if (newPlay) f[Field::ViewCount] = IntToText(TextToInt(f[Field::ViewCount]) + 1);
            markFile(f, mark);   // kept up to date: the file may have been written over since
            fields = f;
        });
        state.CurrentRecord = found;
        chapters = fields[Field::Chapters];
        applyPins(app, fields);
        if (!movedFrom.isEmpty()) app.view().flash(MovedFilesNotice({movedFrom}));
    } else {
        const QString sep = FieldSeparator;
        state.LibraryList << stamp + sep + fileName + sep + "0" + sep + duration + sep + "none" + sep + sep + hidden +
                                 sep + sep + sep + sep + sep + sep + sep + "1" + sep;
        state.CurrentRecord = int(state.LibraryList.size()) - 1;
        if (mark.known()) RewriteRecord(state.LibraryList, state.CurrentRecord, [&](QStringList& f) { markFile(f, mark); });
        PurgeInBackground(app);
        state.LinkedNextFile.clear();
    }
    SaveLibrary(app);   // a failure is reported; the play stays recorded in memory for the next save
    // The skip ranges come from the record just played, whatever the editor shows.
    state.SkipList = SkipRangesOf(chapters);
}

void ShowLastPlayed(Player& app)
{
    const PlayerState& state = app.state;
    if (state.CurrentRecord < 0 || state.CurrentRecord >= state.LibraryList.size()) return;
    const QStringList fields = SplitRecord(state.LibraryList[state.CurrentRecord]);
    const QString text = "Last Played: " + NameOfPath(fields[Field::FileName]) + " - Viewed: " +
                         SecsToTime(TextToInt(fields[Field::Elapsed]) / 100);
    app.view().showTitle(text);
    app.view().showTitleHint(text);
}
