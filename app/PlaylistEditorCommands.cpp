// The playlist editor's handlers for the chapter panel, the commands on the selected
// files and the import of dropped folders and files.
#include "app/PlaylistEditor.h"

#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "app/message/InputBox.h"
#include "app/VideoControls.h"
#include "library/Chapters.h"
#include "library/Import.h"
#include "playback/Library.h"
#include "library/LibraryRecord.h"
#include "library/PlaylistStore.h"
#include "library/SelectedFiles.h"
#include "app/FileList.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "playback/ChapterMarks.h"
#include "playback/PictureGeometry.h"
#include "playback/PlayRequest.h"
#include "playback/TickStop.h"
#include "app/ProgressWindow.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QListView>
#include <QListWidget>
#include <QProgressBar>
#include <QSlider>
#include <QTimer>

namespace {
constexpr int ProgressDelayMs = 500;
constexpr int ProgressUpdateMs = 100;
constexpr int ImportSlice = 5000;   // files put into the library between two turns of the window

bool nothingEntered(const QString& answer) { return answer.isEmpty() || answer == "-1"; }
} // namespace

// Both a negative row (as the item index of -1 for none) and a row past the list's end give -1, so
// callers check only the result. Otherwise the library is searched by the file name field of that
// row's text.
int PlaylistEditor::recordOfRow(int row) const
{
    if (row < 0 || row >= FileModel->rowCount()) return -1;
    return FindRecordByName(app_.state.LibraryList, RecordField(rows()[row], Field::FileName).toString());
}

void PlaylistEditor::relistKeepingRow()
{
    // The item index is saved before listing and restored by number, not by file. If the new
    // listing has other rows, the index lands on whatever row now holds that number.
    // FileBoxClicked then acts as a click would on it.
    const int row = itemIndex();
    const int shown = CatBox->currentRow();
    // A folder selected by its icon is not listed: listing it would open it.
    if (shown >= 0 && !ParseEntry(CatBox->item(shown)->text()).isFolder()) listEntry(shown);
    setItemIndex(row);
    FileBoxClicked();
}

// Like relistKeepingRow, but the given rows are selected and the chapters are shown directly,
// without running the click handler.
void PlaylistEditor::relistSelecting(const QList<int>& chosen)
{
    const int row = itemIndex();
    const int shown = CatBox->currentRow();
    if (shown >= 0 && !ParseEntry(CatBox->item(shown)->text()).isFolder()) listEntry(shown);
    setItemIndex(row);
    selectRows(chosen);
    showChaptersOf(itemIndex());
}

// The rows' texts are taken before the write and the relisting. SetFieldOfRows's count is what
// callers flash, for example "3 files set to …".
int PlaylistEditor::setFieldOfSelected(int field, const QString& value)
{
    PlayerState& state = app_.state;
    const QList<int> chosen = selectedRows();
    const int count = SetFieldOfRows(state.LibraryList, rowsAt(chosen), field, value);
    relistSelecting(chosen);
    state.TickCycle = 0;   // the tick's own write of the playing file's record waits a full cycle after this
    return count;
}

// ----- chapter panel -----

void PlaylistEditor::ChapBoxClicked() { ChapBox->viewport()->update(); }

// Double-clicking a chapter seeks to it. If the row's file is the loaded one, the player moves at
// once. Otherwise the file is left pending with the chapter's position as its resume point.
void PlaylistEditor::ChapBoxDoubleClicked()
{
    PlayerState& state = app_.state;
    const int chapter = ChapBox->currentRow();
    const int row = itemIndex();
    // Both a chapter and a file row must be chosen; otherwise nothing happens.
    if (chapter < 0 || row < 0) return;
    const qint64 position = ChapterPositionOf(ChapBox->item(chapter)->text());
    const QString file = RecordField(rows()[row], Field::FileName).toString();
    if (state.FileLoaded && file == state.CurrentFile) {
        // The chapter position is scaled by ten for the player: a chapter at 1234 is passed as
        // 12340. ResumePosition below keeps the unscaled value.
        app_.player().setPosition(position * 10);
    } else {
        state.PendingFile = file;
        state.ResumePosition = position;
    }
}

void PlaylistEditor::skipMarkButtonClicked(bool skipTo)
{
    // The mark's kind follows the button: the skip-to button makes a SkipTo mark, the other a
    // SkipFrom mark.
    CreateChapterEntry(app_, skipTo ? ChapterMark::SkipTo : ChapterMark::SkipFrom);
}

void PlaylistEditor::addChapterButtonClicked() { CreateChapterEntry(app_, ChapterMark::Named); }

void PlaylistEditor::renameChapterButtonClicked()
{
    const int chapter = ChapBox->currentRow();
    if (chapter < 0) return;
    // Chapters flagged with FileChapterRole come from the file itself and are never written to the
    // record, so they cannot be renamed.
    if (ChapBox->item(chapter)->data(FileChapterRole).toBool())
        return refuse("This chapter is the file's own: it cannot be renamed..");
    const QString answer =
        app_.dialogs().askText("Rename..", "Rename Chapter Entry..", ChapterLabel(ChapBox->item(chapter)->text()));
    if (nothingEntered(answer)) return;
    if (!FitsInRecord(answer)) return refuse("A chapter name cannot hold line breaks or control characters..");
    // The tick is held still from here to the function's end, so the record found below is the one
    // rewritten. The dialog was asked before this point, so no find has to be repeated.
    TickStop still(app_);
    const int found = recordOfRow(itemIndex());
    if (found < 0) return;
    // Only the user's own entries belong to the record.
    QStringList entries;
    // A ChapBox row maps to its place among the user's entries only. For example, rows [file
    // chapter, A, B] with row 2 chosen give renamed = 1. The chosen row passed the FileChapterRole
    // check above, so renamed is always set by the loop.
    int renamed = -1;
    for (int i = 0; i < ChapBox->count(); ++i) {
        if (ChapBox->item(i)->data(FileChapterRole).toBool()) continue;
        if (i == chapter) renamed = int(entries.size());
        entries << ChapBox->item(i)->text();
    }
    entries[renamed] = RenamedChapter(entries[renamed], answer);
    RewriteRecord(app_.state.LibraryList, found, [&](QStringList& f) { f[Field::Chapters] = ChaptersField(entries); });
    relistKeepingRow();
}

void PlaylistEditor::cutChapterButtonClicked()
{
    // Nothing happens on an empty panel. With no chapter selected, the record is rewritten with
    // every user entry kept.
    if (ChapBox->count() == 0) return;
    TickStop still(app_);
    const int found = recordOfRow(itemIndex());
    if (found < 0) return;
    QStringList kept;
    // Selected file chapters are skipped like unselected ones, so the record only ever holds user
    // entries.
    for (int i = 0; i < ChapBox->count(); ++i)   // the file's own chapters are never written, nor cut
        if (!ChapBox->item(i)->isSelected() && !ChapBox->item(i)->data(FileChapterRole).toBool())
            kept << ChapBox->item(i)->text();
    RewriteRecord(app_.state.LibraryList, found, [&](QStringList& f) { f[Field::Chapters] = ChaptersField(kept); });
    relistKeepingRow();
}

// ----- commands on the selected files -----

void PlaylistEditor::giveSelectedPseudonym()
{
    // Unlike the rename, the tick is stopped before the box opens, which is why the record is
    // looked up a second time after the answer.
    TickStop still(app_);
    const int found = recordOfRow(itemIndex());
    if (found < 0) return;
    const QStringList f = SplitRecord(app_.state.LibraryList[found]);
    const QString name = NameOfPath(f[Field::FileName]);
    const QString answer =
        AskLine(*app_.inputBox, app_.dialogs(), "Pseudonym..",
                "Give \"" + name + "\" a pseudonym.\n\nEnter nothing to clear.",
                f[Field::Pseudonym].isEmpty() ? name : f[Field::Pseudonym]);
    // Only "-1" backs out here: an empty answer is written and so clears the pseudonym. The box's
    // default is the current pseudonym, or the file's name when there is none.
    if (answer == "-1") return;
    if (!FitsInRecord(answer)) return refuse("A pseudonym cannot hold line breaks or control characters..");
    // The record is found again: the tick stood still, but the box let other events through.
    RewriteRecord(app_.state.LibraryList, recordOfRow(itemIndex()), [&](QStringList& r) { r[Field::Pseudonym] = answer; });
    relistKeepingRow();
}

// Linking needs a selection. The chosen rows' texts go to LinkRecordsOfRows, and they stay
// selected after the relisting.
void PlaylistEditor::linkSelectedFiles()
{
    const QList<int> chosen = selectedRows();
    if (chosen.isEmpty()) return;
    TickStop still(app_);
    LinkRecordsOfRows(app_.state.LibraryList, rowsAt(chosen));
    relistSelecting(chosen);
}

void PlaylistEditor::unlinkSelectedFiles()
{
    // Unlinking empties the Link field of each selected row's record.
    if (selectedRows().isEmpty()) return;
    TickStop still(app_);
    setFieldOfSelected(Field::Link, QString());
}

// The source is the row at the item index, not the selection. Its whole Chapters field goes to
// CopySkipRangesToRows. With three rows selected, the source among them, two files are written.
void PlaylistEditor::copySkipRangesToSelected()
{
    PlayerState& state = app_.state;
    TickStop still(app_);
    const int source = recordOfRow(itemIndex());
    if (source < 0) return;
    const QString sourceFile = RecordField(state.LibraryList[source], Field::FileName).toString();
    const QString chapters = RecordField(state.LibraryList[source], Field::Chapters).toString();
    // A source without skip ranges only flashes a notice; no record is touched.
    if (SkipRangesOf(chapters).isEmpty()) return app_.mainWindow->Flash("This file has no skip ranges to copy..");
    const QList<int> chosen = selectedRows();
    QStringList targets;   // the file they come from keeps its own
    for (const QString& row : rowsAt(chosen))
        if (RecordField(row, Field::FileName) != sourceFile) targets << row;
    const int count = CopySkipRangesToRows(state.LibraryList, targets, chapters);
    relistSelecting(chosen);
    state.TickCycle = 0;   // the tick's own write of the playing file's record waits a full cycle after this
    app_.mainWindow->Flash("Skip ranges copied to " + IntToText(count) + (count == 1 ? " file" : " files"));
}

void PlaylistEditor::changeSelectedViewCounts(bool askCount)
{
    // The guard is on an empty list, not an empty selection. With no rows selected, the flash
    // reports a count from SetFieldOfRows over no rows.
    if (FileModel->rowCount() == 0) return;
    // Without askCount the count becomes "0", the New Files reset. Otherwise any value from 0 to
    // 1000 inclusive is accepted. A "-1" answer backs out through nothingEntered rather than being
    // refused as out of range.
    QString views = "0";
    if (askCount) {
        const QString answer =
            app_.dialogs().askText("Number of times file(s) Viewed..", "Enter a value from 0 to 1000", "0");
        if (nothingEntered(answer)) return;
        const int value = TextToInt(answer);
        if (value < 0 || value > 1000) return refuse("Value is out of range..");
        views = IntToText(value);
    }
    const int count = setFieldOfSelected(Field::ViewCount, views);
    app_.mainWindow->Flash(askCount ? IntToText(count) + " file views set to " + views
                                    : IntToText(count) + " files set to Not Viewed");
}

void PlaylistEditor::markSelectedWatched(bool watched)
{
    const QList<int> chosen = selectedRows();
    if (chosen.isEmpty()) return;
    PlayerState& state = app_.state;
    const QStringList marked = rowsAt(chosen);
    const int count = watched ? MarkRowsWatched(state.LibraryList, marked) : MarkRowsUnwatched(state.LibraryList, marked);
    if (watched && state.HideWatchedFiles) {
        // The marked rows leave the list: the row that takes the first one's place comes to the item index.
        relistSelecting({});
        // The index goes to the first marked row's number, clamped to the last row. For example,
        // rows {4,5} marked in a list of 8 leave 6 rows, and row 4 now holds what was row 6. An
        // emptied list gives -1, no item index.
        setItemIndex(qMin(chosen.first(), FileModel->rowCount() - 1));
        showChaptersOf(itemIndex());
    } else {
        relistSelecting(chosen);
    }
    state.TickCycle = 0;   // the tick's own write of the playing file's record waits a full cycle after this
    if (!state.FileLoaded) ShowLastPlayed(app_);   // its "Viewed:" time may have changed
    app_.mainWindow->Flash(IntToText(count) + (count == 1 ? " file" : " files") + " marked " +
                           (watched ? "Watched" : "Unwatched"));
}

// The check against 0 to 1000 comes before the quint16 cast, so the stored value always fits. The
// shown entry is then listed again with the new value in force.
void PlaylistEditor::askNewFilesThreshold()
{
    quint16& threshold = app_.state.NewFilesThreshold;
    const QString answer =
        app_.dialogs().askText("New Files are viewed up to..", "Enter a value from 0 to 1000", IntToText(threshold));
    if (nothingEntered(answer)) return;
    const int value = TextToInt(answer);
    if (value < 0 || value > 1000) return refuse("Value out of range..");
    threshold = quint16(value);
    relistKeepingRow();
}

void PlaylistEditor::pinAspectOrZoomToSelected(bool zoom)
{
    if (FileModel->rowCount() == 0) return;
    const PlayerState& state = app_.state;
    // Zoom pins the ZoomPin text of ZoomX and ZoomY. Aspect pins the AspectMode number, and the
    // flash names the mode with AspectName. An empty zoom pin is reported as "Zero..".
    const QString pin = zoom ? ZoomPin(state.ZoomX, state.ZoomY)
                             : IntToText(state.AspectMode);
    const int count = setFieldOfSelected(zoom ? Field::ZoomPin : Field::AspectPin, pin);
    const QString what = zoom ? (pin.isEmpty() ? QString("Zero..") : pin) : AspectName(state.AspectMode);
    app_.mainWindow->Flash(IntToText(count) + " files set to " + what);
}

void PlaylistEditor::pinAudioEffectsToSelected(const QString& pin)
{
    if (FileModel->rowCount() == 0) return;
    // The pin is written as given: "1", "2", or empty to clear it. Any other text is reported as
    // "ignored".
    const int count = setFieldOfSelected(Field::AudioEffectsPin, pin);
    const QString how = pin == "1" ? "enabled" : pin == "2" ? "disabled" : "ignored";
    app_.mainWindow->Flash("Audio effects " + how + " for " + IntToText(count) + " files");
}

void PlaylistEditor::pinNightModeToSelected(const QString& pin)
{
    if (FileModel->rowCount() == 0) return;
    // As with audio effects, any pin other than "1" or "2" is written as given and reported as "as
    // it is".
    const int count = setFieldOfSelected(Field::NightModePin, pin);
    const QString how = pin == "1" ? "on" : pin == "2" ? "off" : "as it is";
    app_.mainWindow->Flash("Night Mode " + how + " for " + IntToText(count) + " files");
}

// ----- import by drag and drop -----

void PlaylistEditor::foldersDropped(const QStringList& items)
{
    // An open name edit is committed first, so the dialogs below do not lose it.
    commitNameEdit();
    if (items.isEmpty()) return;
    // Only the first dropped item is checked for being a folder.
    if (!QFileInfo(items.first()).isDir()) return refuse("This section only accepts dropped folders/directories..");
    // folderScan_ and folderImport_ hold a single import at a time, so a second drop must wait
    // until both are clear.
    if (importRunning()) return refuse("The folders dropped before are still being read. Please wait for them..");
    if (!app_.dialogs().confirm("Would you like to create a playlist derived from all media files contained in the "
                                "dropped folder(s) and subfolders(s)?"))
        return;
    const QString name = app_.dialogs().askText("New Playlist..", "Give this playlist a name..", QString()).trimmed();
    if (nothingEntered(name)) return;
    // The name is checked before the scan and again by createPlaylist when the scan ends, since
    // the read may take long.
    switch (app_.store.checkNewPlaylistName(name)) {
    case StoreRefusal::None: break;
    case StoreRefusal::NameTaken: return refuse(name + "\n\nAlready Exists..");
    default: return refuse("A playlist name cannot hold line breaks or control characters..");
    }
    // The folders are read away from the window; a long read shows its progress, and closing that cancels.
    const PlayerState& state = app_.state;
    // The scan is a child of this editor. The progress timer below is the scan's child, so it goes
    // away with the scan's deleteLater.
    folderScan_ = new FolderScan(items, state.VideoExtensions, state.AudioExtensions, state.LibraryList, this);
    ProgressWindow* progress = app_.progressWindow.get();
    // Closing the progress window cancels the scan. finishFolderScan removes this connection
    // again.
    connect(progress, &ProgressWindow::closed, folderScan_, &FolderScan::cancel);
    connect(folderScan_, &FolderScan::finished, this, [this, name] { finishFolderScan(name); });
    auto progressTimer = new QTimer(folderScan_);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    connect(progressTimer, &QTimer::timeout, folderScan_, [this, scan = folderScan_, progress, started, shown = false]() mutable {
        // A tick left over after finishFolderScan cleared folderScan_ does nothing. The window
        // appears at the first 100 ms tick past the 500 ms delay, so a read finishing sooner never
        // shows it.
        if (scan != folderScan_ || (!shown && started->elapsed() < ProgressDelayMs)) return;
        if (!shown) {
            progress->progressBar->setRange(0, 0);   // how many there are is not known yet
            progress->showOver(*this);
            shown = true;
        }
        progress->setWindowTitle("Reading the dropped folders.. " + IntToText(scan->found()) + " media files found");
    });
    progressTimer->start(ProgressUpdateMs);
    folderScan_->start();
}

// The files of the dropped folders on their way into the library, a slice at a time.
struct FolderImport {
    LibraryImport files;
    QString playlist;
    // leftOut comes from the scan, and is added at the end to the library import's own count of
    // unrecordable names.
    int leftOut = 0;   // names the library cannot hold
};

void PlaylistEditor::finishFolderScan(const QString& playlist)
{
    FolderScan* scan = folderScan_;
    // folderScan_ is cleared first so importRunning does not see this scan. The scan is deleted
    // later, so its result can still be read below.
    folderScan_ = nullptr;
    scan->deleteLater();
    ProgressWindow* progress = app_.progressWindow.get();
    disconnect(progress, nullptr, scan, nullptr);
    if (progress->isVisible()) progress->close();
    // The bar is set back from the busy range (0, 0) to a plain one for the window's next use.
    progress->progressBar->setRange(0, 1);
    if (scan->cancelled()) return;   // closed by the user: nothing changes
    if (app_.store.createPlaylist(playlist) != StoreRefusal::None)
        return refuse(playlist + "\n\nAlready Exists..");   // the name was given to another entry meanwhile
    ShowEntries();
    const FolderScanResult& found = scan->result();
    // An empty result is flashed but still passes through the import, which saves the library and
    // lists the new playlist.
    if (found.files.isEmpty()) app_.mainWindow->Flash("No media files were found in the dropped folders..");
    if (found.linksSkipped > 0)
        app_.mainWindow->Flash(IntToText(found.linksSkipped) + " links leading out of the dropped folders were skipped.");
    // folderImport_ keeps importRunning true until the last slice. The first slice is taken at
    // once.
    folderImport_.reset(new FolderImport{
        LibraryImport(found.files, playlist, app_.services.clock->now(), scan->takeIndex()), playlist, found.unrecordable});
    takeImportStep();
}

void PlaylistEditor::takeImportStep()
{
    PlayerState& state = app_.state;
    FolderImport& import = *folderImport_;
    // While step reports more to do, the next slice is queued with a zero-delay timer.
    if (import.files.step(state.LibraryList, ImportSlice)) {
        QTimer::singleShot(0, this, &PlaylistEditor::takeImportStep);   // the window gets its turn between slices
        return;
    }
    const int leftOut = import.leftOut + import.files.counts().unrecordable;
    const QStringList foundMoved = import.files.counts().foundMoved;
    // Counts and name are copied out before the reset, since the import reference is invalid
    // afterwards.
    const QString playlist = import.playlist;
    folderImport_.reset();
    SaveLibrary(app_);
    // The last entry whose name equals the playlist is selected. If none matches, the current row
    // stays, and the click lists it.
    for (int row = int(app_.store.entries.size()) - 1; row >= 0; --row)
        if (ParseEntry(app_.store.entries[row]).name == playlist) {
            CatBox->setCurrentRow(row);
            break;
        }
    CatBoxClicked();
    if (!foundMoved.isEmpty()) app_.mainWindow->Flash(MovedFilesNotice(foundMoved));
    if (leftOut > 0)
        app_.mainWindow->Flash(IntToText(leftOut) + " files were left out: the library cannot keep their names..");
}

void PlaylistEditor::filesDropped(const QStringList& dropped)
{
    commitNameEdit();
    PlayerState& state = app_.state;
    const int shown = CatBox->currentRow();
    // Rows 0 and 1 and "Search Results" never take files. Only a playlist row gets past the folder
    // check below.
    if (shown == 0 || shown == 1 || shown == searchRow())
        return refuse("Sorry " + state.UserName + " Cannot drop files to this category..");
    if (shown < 0 || dropped.isEmpty()) return;
    const PlaylistEntry entry = ParseEntry(CatBox->item(shown)->text());
    if (entry.isFolder()) return refuse("Please select a playlist to move files to..");
    // A folder is no file to record: the folders become a playlist of their own, as dropped on the entries.
    QStringList files, folders;
    // Dropped folders go through foldersDropped, with its questions and scan. The files are
    // imported into the shown playlist at once, and the library is saved before the list is
    // refreshed.
    for (const QString& item : dropped) (QFileInfo(item).isDir() ? folders : files) << item;
    if (!folders.isEmpty()) foldersDropped(folders);
    if (files.isEmpty()) return;
    const ImportCounts counts = ImportFiles(state.LibraryList, files, entry.name, app_.services.clock->now());
    SaveLibrary(app_);
    CatBoxClicked();
    if (!counts.foundMoved.isEmpty()) app_.mainWindow->Flash(MovedFilesNotice(counts.foundMoved));
    if (counts.unrecordable > 0)
        app_.mainWindow->Flash(IntToText(counts.unrecordable) + " files were left out: the library cannot keep their names..");
}

void PlaylistEditor::addFiles()
{
    commitNameEdit();
    const int shown = CatBox->currentRow();
    // shown < 2 covers no selection as well as the first two rows. filesDropped repeats these
    // checks on the chosen files, and the dialog opens in the current file's folder.
    if (shown < 2 || shown == searchRow() || ParseEntry(CatBox->item(shown)->text()).isFolder())
        return refuse("Please select a playlist to add files to..");
    const PlayerState& state = app_.state;
    const QStringList files = app_.dialogs().openFiles(OpenDialogFilter(state.VideoExtensions, state.AudioExtensions),
                                                       FolderOfPath(state.CurrentFile));
    if (!files.isEmpty()) filesDropped(files);
}

void PlaylistEditor::addFolder()
{
    commitNameEdit();
    // The chosen folder goes through foldersDropped, so it asks for confirmation and a playlist
    // name like a drop.
    const QString folder = app_.dialogs().chooseFolder("Add Folder..", FolderOfPath(app_.state.CurrentFile));
    if (!folder.isEmpty()) foldersDropped({folder});
}
