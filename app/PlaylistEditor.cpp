/*
 * Runs the playlist editor window. On the left is the category pane, CatBox, listing the store's
 * entries: row 0 is History, row 1 is Queued, then playlists and folders, plus a search results
 * row while a search is listed. Choosing an entry fills the file list, FileModel and FileBox, from
 * records in the library, and each entry remembers its scroll and selected row through the store.
 * Most handlers first commit an open name edit, so the rows are never rebuilt under it. Two timers
 * run: one keeps the left pane at least 100 pixels wide while the window shows, and one refreshes
 * the playing file's rows every five seconds.
 */
#include "app/PlaylistEditor.h"

#include "app/ControlPanelLayout.h"
#include "app/MainWindow.h"
#include "app/FullScreen.h"
#include "app/WindowPlaces.h"
#include "app/Moravelle.h"
#include "platform/Utilities.h"
#include "app/VideoControls.h"
#include "playback/Library.h"
#include "library/Chapters.h"
#include "library/LibraryRecord.h"
#include "library/PlaylistStore.h"
#include "library/SelectedFiles.h"
#include "library/SpokenText.h"
#include "library/Watched.h"
#include "app/FileList.h"
#include "platform/Dialogs.h"
#include "platform/Icons.h"
#include "platform/MediaPlayer.h"
#include "platform/Panel.h"
#include "platform/Pointer.h"
#include "platform/Shell.h"
#include "platform/Widgets.h"
#include "app/DevicePicker.h"
#include "playback/Transport.h"
#include "subtitles/Subtitles.h"

#include <QAction>
#include <QFrame>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

// A tool window: it belongs to the player and has no task bar entry of its own.
PlaylistEditor::PlaylistEditor(Moravelle& app) : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), app_(app)
{
    setObjectName("playlistEditor");
    setWindowTitle("Playlist Editor..");
    setGeometry(0, 0, 764, 348);
    QFont tahoma("Tahoma");
    tahoma.setPixelSize(11);
    setFont(tahoma);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    // The copy starts from the font set above, so the 11-pixel size carries over. Verdana and then
    // DejaVu Sans are used where Tahoma is missing.
    QFont tahomaLike = font();
    tahomaLike.setFamilies({"Tahoma", "Verdana", "DejaVu Sans"});
    setFont(tahomaLike);
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildTitleBar();
    layout->addWidget(titlePanel);
    layout->addWidget(pathHeader);
    paneSplitter = new QSplitter(Qt::Horizontal, this);
    paneSplitter->setObjectName("paneSplitter");
    paneSplitter->setChildrenCollapsible(false);
    // A stretch of 1 gives the splitter all the spare height; the bars above and below keep their
    // own heights.
    layout->addWidget(paneSplitter, 1);
    buildCategoryPane();
    buildFileList();
    buildControls();
    buildLibrarySearch();
    layout->addWidget(controlPanel);
    auto status = new Panel(this, "statusPanel");
    status->setColor(QColor(30, 30, 34));
    status->setFixedHeight(18);
    statusLabel = makeLabel(status, "statusLabel", QString(), {4, 2, 750, 14}, 11, true);
    statusLabel->setStyleSheet("color: white");
    layout->addWidget(status);
    // The two panes start at 182 and 582 pixels, which adds up to the window's 764-pixel width.
    paneSplitter->setSizes({182, 582});

    // Started in showEvent and stopped in hideEvent.
    splitterTimer = new QTimer(this);
    splitterTimer->setInterval(100);
    connect(splitterTimer, &QTimer::timeout, this, &PlaylistEditor::onSplitterTick);   // runs while the window shows
    rowRefreshTimer = new QTimer(this);
    rowRefreshTimer->setInterval(5000);
    connect(rowRefreshTimer, &QTimer::timeout, this, &PlaylistEditor::onRowRefreshTick);
    // Runs from construction onward; the find panel and file moves pause it so rows are not
    // replaced during them.
    rowRefreshTimer->start();
}

// ----- category pane -----

void PlaylistEditor::ShowEntries()
{
    commitNameEdit();   // an edit still open goes to its own entry before the rows are made again
    // The index of the search row is looked up again after the rows are rebuilt, so if it moves
    // (say from 5 to 6 after an entry is added) the selection follows it instead of staying at 5.
    const int row = CatBox->currentRow();
    const bool searchShown = row >= 0 && row == searchRow();
    CatBox->clear();
    CatBox->addItems(app_.store.entries);
    if (searchListed_) CatBox->addItem(EntryLine("Search Results", "0", "0"));   // the search's, whatever the folder
    for (int row = 0; row < CatBox->count(); ++row)   // a screen reader hears the entry's name, not its line
        CatBox->item(row)->setData(Qt::AccessibleTextRole, SpokenEntry(CatBox->item(row)->text()));
    // The old selection is restored only if its row still exists; otherwise nothing is selected.
    if (row >= 0 && row < CatBox->count()) CatBox->setCurrentRow(searchShown ? searchRow() : row);
    app_.state.PlaylistFolderPath = app_.store.folderPath();
}

QString PlaylistEditor::shownEntryName() const
{
    // Empty when no entry is current.
    return CatBox->currentItem() ? ParseEntry(CatBox->currentItem()->text()).name : QString();
}

void PlaylistEditor::refuse(const QString& text) { app_.dialogs().showInfo(text); }

void PlaylistEditor::CatBoxClicked()
{
    // The icon column selects a folder without opening it; so does a key, until the folder is clicked.
    const bool iconColumn = app_.services.pointer->position().x() - x() < 24;
    // Window x is subtracted from the pointer x: with the window at 300 and the pointer at 315,
    // the offset of 15 falls in the 24-pixel icon column.
    const bool heldByKey = keyHeldFolder_ >= 0 && keyHeldFolder_ == CatBox->currentRow();
    showEntry(!iconColumn && !heldByKey);
}

void PlaylistEditor::CatBoxMovedByKey()
{
    const int row = CatBox->currentRow();
    // Moving by key onto a row that is not a folder clears the mark to -1.
    keyHeldFolder_ = row >= 0 && ParseEntry(CatBox->item(row)->text()).isFolder() ? row : -1;
    showEntry(false);
}

void PlaylistEditor::CatBoxEnterPressed()
{
    // Enter always opens, even a folder reached by key.
    keyHeldFolder_ = -1;
    showEntry(true);
}

void PlaylistEditor::showEntry(bool openFolder)
{
    commitNameEdit();
    const int row = CatBox->currentRow();
    // With no row selected nothing changes.
    if (row < 0) return;
    if (!openFolder && ParseEntry(CatBox->item(row)->text()).isFolder()) {
        // A folder only selected lists nothing: the file list's commands cannot reach another entry's files.
        FileModel->setLines({});
        showChaptersOf(-1);
        CatBox->viewport()->update();
        CategoryClickedLast = true;
        return;
    }
    // Only a playlist, History, Queued or the search is listed; an opened folder ends up listing
    // its own History.
    listEntry(row);
    layoutPathHeader();
    CatBox->viewport()->update();
    // FileBoxClicked sets CategoryClickedLast to false, so it must be set back to true after this
    // call.
    FileBoxClicked();
    CategoryClickedLast = true;
}

void PlaylistEditor::listEntry(int row)
{
    PlayerState& state = app_.state;
    PlaylistStore& store = app_.store;
    const PlaylistEntry entry = ParseEntry(CatBox->item(row)->text());
    QStringList lines;
    if (row == 0) {
        lines = HistoryOf(state.LibraryList, ShowNewFiles->isChecked(), state.NewFilesThreshold);
    } else if (row == 1) {
        // The queue holds copies: the rows show their files' records as they are now (marked watched since, say).
        lines = LatestOfRows(state.LibraryList, state.QueuedList);
        queuedShown_.clear();
        // Maps each shown row to its queue index; before any rows are hidden, row i is queue entry
        // i.
        for (int i = 0; i < lines.size(); ++i) queuedShown_ << i;
    } else if (row == searchRow()) {
        lines = searchResults();
    } else if (entry.isFolder() && store.openFolder(row)) {
        // After the folder opens, the entries are rebuilt and its History is listed. Row 0 takes
        // the History branch, so this recursion goes only one level deep.
        ShowEntries();
        CatBox->setCurrentRow(0);
        listEntry(0);
        return;
    } else {
        lines = PlaylistOf(state.LibraryList, entry.name);
    }
    qsizetype hidden = 0;
    if (state.HideWatchedFiles) {
        const QList<int> kept = UnwatchedRows(lines);
        hidden = lines.size() - kept.size();
        lines = RowsAt(lines, kept);
        // Queued rows keep their queue indices when watched files are hidden: a queue of 4 with
        // entries 1 and 2 watched keeps {0,3}, so shown row 1 is queue entry 3.
        if (row == 1) queuedShown_ = kept;
    }
    FileModel->setLines(lines);
    // A list that looks short says why: its watched files are only hidden.
    fileListHeaderSections[0]->setText(hidden > 0 ? "Filename (" + IntToText(hidden) + " watched hidden)" : QString("Filename"));
    // Every list comes back where it was left, so Previous and Next walk on from there.
    const int top = TextToInt(entry.top), selected = TextToInt(entry.selected);
    // A remembered top row that is now outside the list is ignored; setItemIndex likewise clears
    // the current row when the remembered one is out of range.
    if (top >= 0 && top < FileModel->rowCount())
        FileBox->scrollTo(FileModel->index(top), QAbstractItemView::PositionAtTop);
    setItemIndex(selected);
}

void PlaylistEditor::layoutPathHeader()
{
    const QStringList names = app_.store.folderPath().split('/', Qt::SkipEmptyParts);
    // At the root the folder path is empty, so the header shrinks to zero height.
    pathHeader->setFixedHeight(names.isEmpty() ? 0 : 17);
    pathHeaderSections[0]->setVisible(!names.isEmpty());   // Tab skips what cannot be seen
    // Section k shows the k-th folder name. For "Films/Noir", section 1 shows Films, section 2
    // shows Noir, and the rest are hidden with zero width.
    for (int k = 1; k <= PlaylistStore::MaxDepth; ++k) {
        QToolButton* section = pathHeaderSections[k];
        const QString name = names.value(k - 1);
        section->setText(name);
        // The width is the text width plus 28 pixels of padding.
        section->setFixedWidth(name.isEmpty() ? 0 : section->fontMetrics().horizontalAdvance(name) + 28);
        section->setVisible(!name.isEmpty());
    }
}

void PlaylistEditor::pathHeaderSectionClicked(int section)
{
    commitNameEdit();
    // Goes to the folder named by that section, then selects and lists row 0 of it.
    app_.store.goToPrefix(section);
    ShowEntries();
    CatBox->setCurrentRow(0);
    CatBoxClicked();
}

void PlaylistEditor::CatBoxDoubleClicked(int row)
{
    commitNameEdit();   // one edit at a time
    // A double click below the last row does nothing.
    if (row < 0 || row >= CatBox->count()) return;
    if (row == searchRow()) return showLibrarySearch();   // its name is not the user's to change
    const QRect place = CatBox->visualItemRect(CatBox->item(row));
    nameEdit->setGeometry(place.left(), place.top(), CatBox->viewport()->width() - 20, ListRowHeight);
    nameEdit->setText(ParseEntry(CatBox->item(row)->text()).name);
    nameEdit->show();
    nameEdit->setFocus();
    // Keeps the folder, the stored name and the row, so commitNameEdit can find the entry again if
    // the rows change while the edit is open.
    renamed_ = {app_.store.folderPath(), ParseEntry(app_.store.entries.value(row)).name, row};
    ignoreNextRelease_ = true;
}

int PlaylistEditor::renamedRow() const
{
    const PlaylistStore& store = app_.store;
    if (store.folderPath() != renamed_.folder) return -1;
    // The recorded row is tried first; otherwise the first entry with the same name is used, and
    // an entry found nowhere gives -1.
    if (ParseEntry(store.entries.value(renamed_.row)).name == renamed_.name) return renamed_.row;
    for (int i = 0; i < store.entries.size(); ++i)
        if (ParseEntry(store.entries[i]).name == renamed_.name) return i;
    return -1;
}

void PlaylistEditor::commitNameEdit()
{
    if (nameEdit->isHidden()) return;
    // Hidden before anything else: ShowEntries, called at the end, runs commitNameEdit again, and
    // the hidden edit makes that second call return at once.
    nameEdit->hide();
    const int row = renamedRow();
    if (row < 0) return;   // its entry went away meanwhile: the edit is cancelled
    // The text is compared trimmed, so renaming "Jazz" to "Jazz " changes nothing.
    if (nameEdit->text().trimmed() == renamed_.name) return;   // unchanged
    switch (app_.store.rename(row, nameEdit->text(), app_.state.LibraryList)) {
    case StoreRefusal::None:
        // The library is saved only when the rename succeeds; the entries are rebuilt in every
        // case that reaches the switch.
        SaveLibrary(app_);
        break;
    case StoreRefusal::NameTaken: refuse("Name already exists.."); break;
    case StoreRefusal::BadName:
        if (!nameEdit->text().trimmed().isEmpty()) refuse("Could not rename folder..");
        break;   // an emptied name is a cancelled edit
    default: refuse("Could not rename folder.."); break;
    }
    ShowEntries();
}

void PlaylistEditor::CatBoxMiddleClicked(int t)
{
    commitNameEdit();
    PlayerState& state = app_.state;
    PlaylistStore& store = app_.store;
    const int e = CatBox->currentRow();
    // After a click on the pane, a middle click moves the selected entry e to row t; after a click
    // on the file list, it moves the selected files to the playlist at row t.
    if (CategoryClickedLast) {
        if (e < 0 || t >= CatBox->count()) return;   // nothing under the pointer: nothing moves
        // History and Queued neither take a place nor give theirs up.
        if (t == 0 || t == 1 || e < 2 || t == searchRow() || e == searchRow()) return refuse("Cannot Move Playlist Here..");
        const bool movedIsFolder = ParseEntry(store.entries.value(e)).isFolder();
        // Dropping onto a playlist reorders entries within the folder; dropping onto a folder puts
        // the entry inside it.
        if (!ParseEntry(store.entries[t]).isFolder()) store.moveWithin(e, t);
        else if (store.moveInto(e, t) != StoreRefusal::None)
            return refuse(movedIsFolder ? "Cannot move folders.." : "Cannot Move Playlist Here..");
        ShowEntries();
        // Clamped because the move can shorten the list, for example when an entry goes into a
        // folder.
        CatBox->setCurrentRow(qMin(t, CatBox->count() - 1));
        if (!movedIsFolder) CatBoxClicked();
        return;
    }
    if (t >= CatBox->count()) return refuse("Please select a playlist to move files to..");
    const PlaylistEntry target = ParseEntry(CatBox->item(t)->text());
    if (target.isFolder())
        return refuse("To move files to a playlist in a different playlist folder, use Cut and Paste instead.");
    const QList<int> chosen = selectedRows();
    if (chosen.isEmpty()) return refuse("No files selected..");
    if (t == 0 || t == searchRow()) return refuse("Cannot move to here..");
    // Queued gets copies of the chosen records, while any other playlist gets its name written
    // into the records' playlist field.
    if (t == 1) state.QueuedList << RecordsOfRows(state.LibraryList, rowsAt(chosen));
    else SetFieldOfRows(state.LibraryList, rowsAt(chosen), Field::Playlist, target.name);
    CatBox->setCurrentRow(t);
    CatBoxClicked();
}

void PlaylistEditor::createPlaylist()
{
    commitNameEdit();
    app_.store.createPlaylist();
    ShowEntries();
}

void PlaylistEditor::createFolder()
{
    commitNameEdit();
    // The depth is checked before the user is asked for a name.
    if (app_.store.depth() >= PlaylistStore::MaxDepth) return refuse("Cannot nest folder more deeply than 10..");
    const QString name = app_.dialogs().askText("Create new folder..", "Folder Name", QString());
    // An empty answer, or the text "-1", is treated as no answer.
    if (name.isEmpty() || name == "-1") return;
    switch (app_.store.createFolder(name.trimmed())) {
    case StoreRefusal::None: break;
    case StoreRefusal::FolderExists: refuse("This folder is already a part of the current playlist."); break;
    default: refuse("Could not create new folder.  Sorry.."); break;
    }
    ShowEntries();
}

void PlaylistEditor::moveEntryUpOrToRoot(bool toRoot)
{
    commitNameEdit();
    const int row = CatBox->currentRow();
    if (row < 0) return;
    // At the root, History and Queued cannot move; the search row cannot move at any depth.
    if ((row < 2 && app_.store.depth() == 0) || row == searchRow()) return refuse("Already at root playlist folder..");
    switch (app_.store.moveUp(row, toRoot)) {
    case StoreRefusal::None:
        ShowEntries();
        CatBox->setCurrentRow(-1);
        CatBox->clearSelection();
        break;
    case StoreRefusal::AtRoot: refuse("Already at root playlist folder.."); break;
    default: refuse("Cannot move folders.."); break;
    }
}

void PlaylistEditor::deleteEntry()
{
    commitNameEdit();
    const int row = CatBox->currentRow();
    if (row < 0) return;
    if (row == searchRow()) {   // the search ends: its results go
        searchEdit->clear();
        return closeLibrarySearch();
    }
    if (row < 2) return refuse("Cannot delete first two playlists..");
    // The store is handed the confirmation question to ask.
    const StoreRefusal removed = app_.store.remove(row, [this] {
        return app_.mainWindow->MsgDlg("Delete Playlist Folder?", "Do you really want to delete this playlist folder and "
                                                             "all sub folders?\n\nClick YES to banish them to oblivion..");
    });
    // Only a declined removal skips rebuilding; any other result lists the entries again and
    // selects History.
    if (removed == StoreRefusal::Declined) return;
    ShowEntries();
    CatBox->setCurrentRow(0);
    CatBoxClicked();
}

void PlaylistEditor::recoverDeletedPlaylists()
{
    commitNameEdit();
    // An empty library returns without a message.
    if (app_.state.LibraryList.isEmpty()) return;
    if (app_.store.recover(app_.state.LibraryList) == StoreRefusal::NothingOrphaned)
        return refuse("No Deleted Playlists were Found " + app_.state.UserName + "..");
    ShowEntries();
    CatBox->setCurrentRow(0);
    CatBoxClicked();
}

void PlaylistEditor::futureFeatureButtonClicked() { refuse("Planned for a future update.."); }

// ----- file list -----

const QStringList& PlaylistEditor::rows() const { return FileModel->lines(); }

// -1 when no row is current.
int PlaylistEditor::itemIndex() const { return FileBox->currentIndex().isValid() ? FileBox->currentIndex().row() : -1; }

int PlaylistEditor::queuedIndex(int row) const
{
    const int queued = queuedShown_.value(row, -1);
    // Guards against a queue that has shrunk since listing: with shown rows {0,3} and a queue now
    // 3 long, row 1 maps to 3 and gives -1.
    return queued < app_.state.QueuedList.size() ? queued : -1;
}

void PlaylistEditor::setItemIndex(int row)
{
    // While the flag is set, fileBoxCurrentChanged ignores the change; the rollback clears the
    // flag when the function returns.
    const QScopedValueRollback<bool> quiet(settingItemIndex_, true);
    if (row >= 0 && row < FileModel->rowCount())
        FileBox->selectionModel()->setCurrentIndex(FileModel->index(row), QItemSelectionModel::ClearAndSelect);
    else
        FileBox->selectionModel()->clearCurrentIndex();
}

QStringList PlaylistEditor::rowsAt(const QList<int>& chosen) const
{
    const QStringList& listed = rows();
    QStringList texts;
    texts.reserve(chosen.size());
    // Each index must be a valid row, as the rows from selectedRows are.
    for (int row : chosen) texts << listed.at(row);
    return texts;
}

QList<int> PlaylistEditor::selectedRows() const
{
    QList<int> chosen;
    for (const QModelIndex& index : FileBox->selectionModel()->selectedIndexes()) chosen << index.row();
    // Sorted ascending; removeSelectedFiles walks this order backwards.
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

void PlaylistEditor::selectRows(const QList<int>& rowsToSelect)
{
    // Neighbouring rows go in as one range: thousands of single rows make selecting slow.
    QList<int> chosen = rowsToSelect;
    std::sort(chosen.begin(), chosen.end());
    QItemSelection selection;
    for (qsizetype i = 0; i < chosen.size();) {
        qsizetype last = i;
        while (last + 1 < chosen.size() && chosen[last + 1] == chosen[last] + 1) ++last;
        const int first = chosen[i], end = chosen[last];
        // A run that goes outside the list is skipped as a whole.
        if (first >= 0 && end < FileModel->rowCount()) selection.select(FileModel->index(first), FileModel->index(end));
        i = last + 1;
    }
    FileBox->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

int PlaylistEditor::topIndex() const
{
    // Takes the row under the viewport's top-left pixel, or 0 when the list is empty.
    const QModelIndex top = FileBox->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

void PlaylistEditor::rememberPosition()
{
    const int row = CatBox->currentRow();
    if (row < 0) return;
    // The search row is not in the store, so only its line text keeps the position.
    if (row == searchRow()) return CatBox->item(row)->setText(EntryLine("Search Results", IntToText(topIndex()), IntToText(itemIndex())));
    // The store keeps the position, and the row's text is refreshed from the store's updated line.
    app_.store.rememberPosition(row, topIndex(), itemIndex());
    CatBox->item(row)->setText(app_.store.entries[row]);
}

void PlaylistEditor::FileBoxClicked()
{
    commitNameEdit();
    CategoryClickedLast = false;
    // A folder that was opened is not rewritten: the list shows the new folder's History.
    rememberPosition();
    FileBox->viewport()->update();
    showChaptersOf(itemIndex());
}

void PlaylistEditor::fileBoxCurrentChanged()
{
    // Changes made by setItemIndex or showFoundRow, and a cleared current row, do not count as
    // clicks.
    if (settingItemIndex_ || !FileBox->currentIndex().isValid()) return;
    FileBoxClicked();
    clickActed_ = true;
}

void PlaylistEditor::showChaptersOf(int row)
{
    ChapBox->clear();
    // An invalid row, such as the -1 used for a folder that is only selected, hides the chapter
    // panel.
    if (row < 0 || row >= FileModel->rowCount()) {
        ChapPanel->hide();
        return;
    }
    const QStringList f = SplitRecord(rows()[row]);
    // New marks go into the record of the file that plays: only its row may make them.
    const bool playing = app_.state.FileLoaded && f[Field::FileName] == app_.state.CurrentFile;
    // The playing file's own chapters are listed with the user's, marked as the file's and never stored.
    for (const PanelChapter& chapter :
         PanelChapters(ChapterEntries(f[Field::Chapters]), playing ? app_.state.FileChapters : QStringList())) {
        auto item = new QListWidgetItem(chapter.entry, ChapBox);
        item->setData(Qt::AccessibleTextRole, SpokenChapter(chapter.entry));
        if (!chapter.fromFile) continue;
        item->setData(FileChapterRole, true);
        item->setToolTip("The file's own chapter: it cannot be renamed or cut");
    }
    ChapPanel->setVisible(ChapBox->count() > 0);
    // The marker buttons are enabled only on the row of the file that is playing.
    for (QWidget* maker : std::initializer_list<QWidget*>{skipFromHereButton, skipToHereButton, addChapterButton})
        maker->setEnabled(playing);
}

void PlaylistEditor::showFileChaptersChanged() { showChaptersOf(itemIndex()); }

void PlaylistEditor::FileBoxDoubleClicked()
{
    const int row = itemIndex();
    if (row < 0) return;
    PlayerState& state = app_.state;
    const QStringList f = SplitRecord(rows()[row]);
    // Both the pending and listed files are set to the clicked row's file.
    state.PendingFile = f[Field::FileName];
    state.ListedFile = state.PendingFile;   // the list plays on after it
    // Under the Elapsed column the file resumes; anywhere else it starts from 0.
    const FileListColumns columns = FileColumnsAt(FileBox->viewport()->width());
    const int pointer = FileBox->viewport()->mapFromGlobal(app_.services.pointer->position()).x();
    // The pointer is taken in viewport coordinates; only between the Elapsed and Duration column
    // edges is the stored elapsed time used as the resume point.
    if (pointer >= columns.elapsed && pointer < columns.duration) state.ResumePosition = TextToInt(f[Field::Elapsed]);
    // When playing from Queued, the played file leaves the queue and the list is rebuilt.
    if (const int queued = queuedIndex(row); CatBox->currentRow() == 1 && queued >= 0) {
        state.QueuedList.removeAt(queued);
        CatBoxClicked();
    }
}

void PlaylistEditor::FileBoxMiddleClicked(int target)
{
    PlayerState& state = app_.state;
    // The refresh is stopped so it cannot rewrite rows while a record moves.
    rowRefreshTimer->stop();
    const QString current = state.LibraryList.value(state.CurrentRecord);
    const int row = itemIndex();
    const QStringList listed = rows();
    if (row >= 0 && target >= 0 && target < listed.size() &&
        MoveRecordOfRow(state.LibraryList, listed[row], listed[target])) {
        CatBoxClicked();
        // The current record is found again by its text, because moving shifts indices; if it is
        // not found, indexOf gives -1, which becomes 0.
        state.CurrentRecord = qMax(0, int(state.LibraryList.indexOf(current)));
    }
    rowRefreshTimer->start();
}

void PlaylistEditor::fileListHeaderSectionClicked(int section)
{
    // Only header section 1 responds to a click; it toggles the preserve-elapsed option.
    if (section == 1) preserveMaxElapsed->setChecked(!preserveMaxElapsed->isChecked());
}

void PlaylistEditor::showFindPanel()
{
    if (!findPanel->isHidden()) return;
    findPanel->move(FileBox->viewport()->width() - findPanel->width(), 0);
    findPanel->show();
    // Refreshes pause while the panel is open, so the row indices the finder holds keep pointing
    // at the same lines.
    rowRefreshTimer->stop();
    findEdit->setFocus();
}

void PlaylistEditor::findEditChanged(const QString& text)
{
    // An empty list, or text with no match, clears both the finder and the count.
    if (FileModel->rowCount() == 0 || !finder_.search(rows(), text)) {
        finder_.clear();
        findCountLabel->clear();
        return;
    }
    selectRows(finder_.found());
    showFoundRow(finder_.current());
}

void PlaylistEditor::findNext() { showFoundRow(finder_.next()); }

// The match in view and at the item index, the matches still selected.
void PlaylistEditor::showFoundRow(int row)
{
    findCountLabel->setText(finder_.countText());
    if (row < 0 || row >= FileModel->rowCount()) return;
    const QModelIndex index = FileModel->index(row);
    {
        const QScopedValueRollback<bool> quiet(settingItemIndex_, true);
        // NoUpdate moves only the current row, so every match stays selected; the flag keeps this
        // from counting as a click.
        FileBox->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
    FileBox->scrollTo(index);
}

void PlaylistEditor::closeFindButtonClicked()
{
    findPanel->hide();
    finder_.clear();
    findCountLabel->clear();
    // Row refreshes resume when the panel closes.
    rowRefreshTimer->start();
    FileBox->setFocus();   // the keys go back to the list
}

void PlaylistEditor::fileListMenuAboutToShow()
{
    const qsizetype selected = selectedRows().size();
    for (QAction* item : {removeSelectedAction, playSelectedAction, queueSelectedAction, clearQueuedAction,
                          openContainingFolderAction, selectedToCurrentAspectAction, unlinkSelectedAction,
                          markWatchedAction, markUnwatchedAction})
        item->setEnabled(selected > 0);
    // Acts on the current row, not the selection, so it needs only a current row.
    pseudonym->setEnabled(itemIndex() >= 0);
    if (CatBox->currentRow() == searchRow()) removeSelectedAction->setEnabled(false);   // the results are no list of their own
    // Linking needs at least two selected files.
    linkSelectedAction->setEnabled(selected > 1);
    removeSelectedAction->setText("Remove Selected from \"" + shownEntryName() + "\"");
}

void PlaylistEditor::queueSelectedFiles(bool play)
{
    PlayerState& state = app_.state;
    const QList<int> chosen = selectedRows();
    if (chosen.isEmpty()) return;
    if (play) {
        // Play Selected stops playback and empties the queue first, so the queue holds only the
        // chosen files; the rows are then added in list order.
        app_.player().stop();
        state.QueuedList.clear();
        state.FileLoaded = false;
    }
    const QStringList listed = rows();
    for (int row : chosen) state.QueuedList << listed[row];
    CatBox->setCurrentRow(1);
    CatBoxClicked();
}

void PlaylistEditor::clearQueuedFiles()
{
    app_.state.QueuedList.clear();
    CatBox->setCurrentRow(1);
    CatBoxClicked();
}

void PlaylistEditor::removeSelectedFiles()
{
    PlayerState& state = app_.state;
    const QList<int> chosen = selectedRows();
    if (chosen.isEmpty()) return;
    const int shown = CatBox->currentRow();
    if (shown == searchRow()) return;
    if (shown == 1) {
        // Removes from the highest row down: with rows {1,3}, the queue entry for row 3 goes
        // before the one for row 1, so the earlier queue indices are not shifted.
        for (auto row = chosen.rbegin(); row != chosen.rend(); ++row)
            if (const int queued = queuedIndex(*row); queued >= 0) state.QueuedList.removeAt(queued);
    } else if (shown >= 0) {
        // Rows shown from History are removed with the flag set; any other playlist passes false.
        RemoveRowsFrom(state.LibraryList, rowsAt(chosen), shown == 0);
    }
    CatBoxClicked();
}

void PlaylistEditor::openContainingFolder()
{
    const int row = itemIndex();
    if (row < 0) return;
    ShowInFolder(SplitRecord(rows()[row])[Field::FileName], *app_.services.shell, app_.dialogs());
}

void PlaylistEditor::onRowRefreshTick()
{
    const PlayerState& state = app_.state;
    const int row = itemIndex();
    const int top = topIndex();
    const int visibleRows = FileBox->viewport()->height() / ListRowHeight;
    // Refreshes only when a file is loaded, no rename is open, the list has rows and the current
    // row is within the visible page.
    if (!state.FileLoaded || nameEdit->isVisible() || FileModel->rowCount() == 0 || row < top || row > top + visibleRows)
        return;
    // Wrapping the path in field separators matches the whole file name field, not a longer path
    // that merely contains it.
    const QString key = FieldSeparator + state.CurrentFile + FieldSeparator;
    const QString latest = state.LibraryList.value(state.CurrentRecord);
    const QStringList listed = rows();
    for (int i = 0; i < listed.size(); ++i)
        if (listed[i].contains(key)) FileModel->setLine(i, latest);   // selection and position stay
}

// ----- window -----

void PlaylistEditor::openOnStartButtonClicked(bool fromMainWindow)
{
    bool& onStart = app_.state.OpenEditorOnStart;
    // A call from the main window only refreshes the tooltip; a click here also flips the option.
    if (!fromMainWindow) onStart = !onStart;
    openOnStartButton->setToolTip(QString("Open Playlist Editor on Start.\n\nCurrently ") + (onStart ? "On." : "Off."));
}

int PlaylistEditor::leftPaneWidth() const
{
    // Before the first show, the splitter has no real sizes yet, so the stored width is returned.
    return shownOnce_ ? paneSplitter->sizes().value(0, leftPaneWidth_) : leftPaneWidth_;
}

void PlaylistEditor::setLeftPaneWidth(int width)
{
    // Never narrower than the category panel's minimum; applied at once only if the window has
    // already been shown.
    leftPaneWidth_ = qMax(categoryPanel->minimumWidth(), width);
    if (shownOnce_) applyLeftPaneWidth();
}

void PlaylistEditor::applyLeftPaneWidth()
{
    const QList<int> sizes = paneSplitter->sizes();
    if (sizes.size() != 2) return;
    const int total = sizes[0] + sizes[1];
    // The file list keeps at least 100 pixels: with a total of 764 and a stored width of 700, the
    // left pane gets 664.
    const int left = qMax(categoryPanel->minimumWidth(), qMin(leftPaneWidth_, total - 100));   // the file list stays in reach
    paneSplitter->setSizes({left, total - left});
}

void PlaylistEditor::onSplitterTick()
{
    const QList<int> sizes = paneSplitter->sizes();
    // A left pane under 100 is pushed back to 100: sizes {80, 684} become {100, 664}.
    if (sizes.size() == 2 && sizes[0] < 100) paneSplitter->setSizes({100, sizes[0] + sizes[1] - 100});
}

void PlaylistEditor::placeBesideMainWindow()
{
    const MainWindow& main = *app_.mainWindow;
    move(PlaceBeside(main.geometry(), size(), main.screen()->availableGeometry()).topLeft());
    // After this the window is moved again only if it ends up wholly inside the main window.
    placed = true;
}

void PlaylistEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Never opened wholly behind the main window, where nothing shows that it is open.
    const MainWindow& main = *app_.mainWindow;
    // When the main window is full screen, the editor stays where it is.
    if (!IsFullScreen(main) && (!placed || main.geometry().contains(geometry()))) placeBesideMainWindow();
    // The panes have their widths only once the window is laid out: the stored width is taken then.
    if (!shownOnce_) {
        shownOnce_ = true;
        applyLeftPaneWidth();
    }
    splitterTimer->start();
}

void PlaylistEditor::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    splitterTimer->stop();
}

void PlaylistEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The right-hand controls are laid out again for the control panel's new width.
    LayOutRightSide({framepos, audioEffectsIcon, videoEffectsIcon, muteLabel, VolBar, outputDeviceButton, subtitlesIcon,
                     FontSizeBar, FontSizeLabel},
                    controlPanel->width());
}
