#pragma once
// The playlist editor: the playlist folders and their entries on the left, the
// files of the selected entry on the right, and a second set of player controls.

#include "app/WindowFrame.h"
#include "library/RowFinder.h"
#include <QWidget>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QMenu;
class QModelIndex;
class QSlider;
class QSplitter;
class QTimer;
class QPushButton;
class QToolButton;
class DropTarget;
class FileListModel;
class FolderScan;
class LibrarySearch;
class Panel;
struct Moravelle;

class PlaylistEditor : public QWidget {
    Q_OBJECT
public:
    explicit PlaylistEditor(Moravelle& app);

    // Category pane.
    void ShowEntries();            // CatBox takes the shown folder's entries
    void CatBoxClicked();            // lists the selected entry again
    void CatBoxMovedByKey();         // a key highlighted another entry: it is listed, a folder only selected
    void CatBoxEnterPressed();       // Enter lists the highlighted entry, and opens a folder
    void CatBoxDoubleClicked(int row);
    void CatBoxMiddleClicked(int row);
    void commitNameEdit();                // commits the inline name edit to the entry it was opened on
    void createPlaylist();
    void createFolder();
    void moveEntryUpOrToRoot(bool toRoot);
    void deleteEntry();
    void recoverDeletedPlaylists();
    void futureFeatureButtonClicked();
    void pathHeaderSectionClicked(int section);

    // File list.
    void FileBoxClicked();
    void FileBoxDoubleClicked();
    void FileBoxMiddleClicked(int row);
    void fileListHeaderSectionClicked(int section);
    void showFindPanel();
    void findEditChanged(const QString& text);
    void closeFindButtonClicked();
    // Enter in the find bar: the next match comes into view.
    void findNext();
    // The search over the whole library (Ctrl+Shift+F, the title bar's magnifier): the box over the
    // category list with the last query selected; its results are listed under "Search Results".
    void showLibrarySearch();
    void librarySearchChanged(const QString& text);
    // Esc: the box closes; the results stay listed unless the query was emptied.
    void closeLibrarySearch();
    // Enter: the result at the item index plays, the first one unless another was chosen.
    void playSearchResult();
    // The row of "Search Results" in the category list, -1 while it is not listed.
    int searchRow() const;
    void fileListMenuAboutToShow();
    void queueSelectedFiles(bool play);
    void clearQueuedFiles();
    void removeSelectedFiles();
    void openContainingFolder();
    void onRowRefreshTick();

    // Import by drag and drop.
    void foldersDropped(const QStringList& items);   // on the category pane: a new playlist
    void filesDropped(const QStringList& files);     // on the file list: into the shown playlist
    void addFiles();    // chosen in the open dialog, as if dropped on the file list
    void addFolder();   // chosen in the folder dialog, as if dropped on the entries
    bool importRunning() const { return folderScan_ || folderImport_; }

    // Chapter panel.
    void ChapBoxClicked();
    void ChapBoxDoubleClicked();
    void skipMarkButtonClicked(bool skipTo);
    void addChapterButtonClicked();
    void cutChapterButtonClicked();
    void renameChapterButtonClicked();
    // The panel lists the selected row's chapters again: the playing file's own came or went.
    void showFileChaptersChanged();

    // Commands on the selected files.
    void giveSelectedPseudonym();
    void linkSelectedFiles();
    void unlinkSelectedFiles();
    // The skip ranges of the file the chapter panel shows, in place of the selected files' own.
    void copySkipRangesToSelected();
    void changeSelectedViewCounts(bool askCount);   // reset to "New Files", or set a count
    void markSelectedWatched(bool watched);          // as played to the end, or as never played
    void askNewFilesThreshold();
    void pinAspectOrZoomToSelected(bool zoom);
    void pinAudioEffectsToSelected(const QString& pin);   // "1" on, "2" off, empty: as they are
    void pinNightModeToSelected(const QString& pin);      // the same for night mode
    // The file list's rows, its item index (-1 for none) and its selected rows.
    const QStringList& rows() const;
    int itemIndex() const;
    void setItemIndex(int row);
    QList<int> selectedRows() const;
    void selectRows(const QList<int>& rows);

    // Window.
    void openOnStartButtonClicked(bool fromMainWindow);
    // The width of the left pane: the one to take at the first show until the editor has shown.
    int leftPaneWidth() const;
    void setLeftPaneWidth(int width);
    void onSplitterTick();

    QWidget* titlePanel;              // title bar
    QLabel* titleLabel;
    QToolButton* openOnStartButton;
    QToolButton* lockButton;   // lock: the main window's layout toggle
    QToolButton* aspectButton;
    QToolButton* resetPositionsButton;          // reset to stored positions
    QToolButton* fullScreenButton;
    QToolButton* closeButton;
    QToolButton* searchLibraryButton;
    QWidget* pathHeader;
    QList<QToolButton*> pathHeaderSections;   // 0 "Root Playlist", 1-10 the folders
    QSplitter* paneSplitter;
    QWidget* categoryPanel;
    QListWidget* CatBox;
    QLineEdit* nameEdit = nullptr;   // inline name editor
    QWidget* categoryToolBar;
    QWidget* fileListHeader;
    QList<QToolButton*> fileListHeaderSections;   // Filename, Elapsed, Duration, Last Played
    QListView* FileBox = nullptr;
    FileListModel* FileModel;
    QWidget* findPanel;              // find bar
    QLineEdit* findEdit;
    QLabel* findCountLabel;          // which match of how many is in view
    QWidget* searchPanel;            // the library search's box, over the category list
    QLineEdit* searchEdit;
    QLabel* searchCountLabel;        // how many records match
    QAction* searchLibraryAction;    // Ctrl+Shift+F
    // More results than this are listed once the typing pauses, their count at once: listing a million rows takes long.
    int searchRowsAtOnce = 100000;
    QMenu* fileListMenu;
    QAction* addFilesAction;
    QAction* addFolderAction;
    QAction* playSelectedAction;
    QAction* queueSelectedAction;
    QAction* clearQueuedAction;
    QAction* removeSelectedAction;
    QAction* openContainingFolderAction;
    QAction* findAction;
    QAction* linkSelectedAction;
    QAction* unlinkSelectedAction;
    QAction* pseudonym;
    QAction* ResetSelectedtoNotViewed;
    QAction* SetSelectedFilesViewCount;
    QAction* markWatchedAction;
    QAction* markUnwatchedAction;
    QAction* newFilesThresholdAction;
    QAction* selectedToCurrentAspectAction;
    QAction* selectedToCurrentZoomAction;
    QMenu* audioEffectsMenu;   // the speaker icon's right-click menu
    QAction* audioControlsAction;
    QAction* enableEffectsForSelectedAction;
    QAction* disableEffectsForSelectedAction;
    QAction* defaultEffectsForSelectedAction;
    QAction *nightModeForSelectedAction, *noNightModeForSelectedAction, *defaultNightModeForSelectedAction;
    DropTarget* folderDropTarget;   // folders onto the category list
    DropTarget* DropFileTarget;     // files onto the file list

    QFrame* ChapPanel;   // the selected file's chapters, at the file list's bottom right
    QListWidget* ChapBox;
    QToolButton* skipFromHereButton;
    QToolButton* skipToHereButton;
    QPushButton* addChapterButton;
    QPushButton* cutChapterButton;
    QPushButton* renameChapterButton;
    QTimer* splitterTimer;               // keeps the splitter in reach
    QTimer* rowRefreshTimer;               // refreshes the playing file's row

    Panel* controlPanel;                // transport row
    QToolButton* skipBackButton;
    QToolButton* skipForwardButton;
    QToolButton* jumpBackButton;
    QToolButton* jumpForwardButton;
    QToolButton* playButton;
    QToolButton* pauseButton;
    QToolButton* previousButton;
    QToolButton* stopButton;
    QToolButton* nextButton;
    QToolButton* outputDeviceButton;
    QToolButton* audioEffectsIcon;         // speaker: audio effects
    QToolButton* videoEffectsIcon;         // film: video effects
    QToolButton* subtitlesIcon;
    QSlider* FontSizeBar;         // subtitle size, 0-2600
    QLabel* FontSizeLabel;
    QSlider* framepos;            // hundredths of a second
    QSlider* VolBar;              // 0-400, mirrors the main window's
    QLabel* muteLabel;               // mute mark
    QLabel* elapsedLabel;               // preserveMaxElapsed
    QLabel* hundredthsLabel;              // hundredths of the preserveMaxElapsed second
    QLabel* durationLabel;
    QLabel* remainingTimeLabel;
    QLabel* statusLabel;               // status line
    // Options of the file list's menu.
    QAction* SavetoHistory;
    QAction* ShowFileTypes;
    QAction* ShowNewFiles;
    QAction* HideWatchedFiles;
    QAction* IgnoreJump;
    QAction* resetElapsed;
    QAction* preserveMaxElapsed;
    QAction* ClosePlaylist;

    bool CategoryClickedLast = false;
    bool placed = false;   // given a place by the settings or moved there; else it opens beside the main window
    // Next to the main window where it fits on the screen, covering as little of it as it can.
    void placeBesideMainWindow();
    MoveOnDrag drag_;   // a press on the title that may become a window move
    bool ignoreNextRelease_ = false;   // the release that ends a double-click

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void buildTitleBar();
    void buildCategoryPane();
    void buildFileList();
    void buildControls();
    void buildChapterPanel();
    void buildLibrarySearch();
    // The records that match the search's query, as lines of the library; none while the index is made.
    QStringList searchResults();
    // "Search Results" joins the category list, or leaves it and the entry shown before is listed again.
    void listSearchEntry();
    void unlistSearchEntry();
    // Lists the results of the query as typed: "Search Results" shown, the first result at the item index.
    void showSearchResults();
    void placeChapterPanel();
    void showChaptersOf(int row);
    // Lists the selected entry as a click does; a folder opens only with openFolder.
    void showEntry(bool openFolder);
    // A move of the file list's item index by the user acts as a click.
    void fileBoxCurrentChanged();
    // Where a row of the Queued list is in the queue (watched files may be left out); -1 when it is not there.
    int queuedIndex(int row) const;
    // The row the name edit belongs to now, -1 when its entry is no longer shown.
    int renamedRow() const;
    // The texts of these rows of the file list.
    QStringList rowsAt(const QList<int>& chosen) const;
    void applyLeftPaneWidth();
    // Lists the shown entry again with the same row at the item index, and shows its chapters.
    void relistKeepingRow();
    // Lists the shown entry again and selects the given rows.
    void relistSelecting(const QList<int>& rows);
    // The library index of the record of the file list row, -1 when there is none.
    int recordOfRow(int row) const;
    // Sets a field of the selected rows' records with the tick's record write held back, lists the
    // entry again with the same rows selected, and returns how many records were rewritten.
    int setFieldOfSelected(int field, const QString& value);
    void finishFolderScan(const QString& playlist);
    void takeImportStep();
    void listEntry(int row);
    void layoutPathHeader();
    void rememberPosition();
    int topIndex() const;
    QString shownEntryName() const;
    void refuse(const QString& text);
    void showFoundRow(int row);

    Moravelle& app_;
    struct {
        QString folder, name;   // the entry the name edit was opened on: its folder and its name
        int row = -1;           // where it was then (names may repeat)
    } renamed_;
    int keyHeldFolder_ = -1;           // a folder highlighted by a key: a refresh does not open it
    bool settingItemIndex_ = false;    // the item index is set by the editor itself, which runs the click
    bool clickActed_ = false;          // the press of this click moved the item index and acted already
    RowFinder finder_;                 // the find bar's matches
    QList<int> queuedShown_;           // the queue's indices of the rows the Queued list shows
    int leftPaneWidth_ = 182;
    bool shownOnce_ = false;
    FolderScan* folderScan_ = nullptr;   // the dropped folders being read
    std::shared_ptr<struct FolderImport> folderImport_;   // their files going into the library
    LibrarySearch* librarySearch_ = nullptr;
    bool searchListed_ = false;   // "Search Results" follows the folder's entries
    int shownBeforeSearch_ = 0;   // the entry shown when the search took the list
    bool searchCounted_ = false;  // the rows listed are the search's: the count follows them
    QTimer* searchPause_ = nullptr;   // lists many results once the typing pauses
};
