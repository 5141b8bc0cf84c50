#pragma once
// The playlist editor: the playlist folders and their entries on the left, the
// files of the selected entry on the right, and a second set of player controls.

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QMenu;
class QModelIndex;
class QSlider;
class QSplitter;
class QTimer;
class QToolButton;
class FileListModel;
class Panel;
struct Moravelle;

class TPlaylistForm : public QWidget {
    Q_OBJECT
public:
    explicit TPlaylistForm(Moravelle& app);

    // Category pane.
    void ShowEntries();            // CatBox takes the shown folder's entries
    void CatBoxClick();            // lists the selected entry again
    void CatBoxDblClick(int row);
    void CatBoxMiddleClick(int row);
    void CatName();                // commits the inline name edit
    void NewPlaylist1Click();
    void NewFolder1Click();
    void MoveSelectedBackaLevel1Click(bool toRoot);
    void DeletePlaylist1Click();
    void ToolButton12Click();      // recover deleted playlists
    void ToolButton9Click();
    void FolderHCSectionClick(int section);

    // File list.
    void FileBoxClick();
    void FileBoxDblClick();
    void FileBoxMiddleClick(int row);
    void HCSectionClick(int section);
    void FindClick();
    void Edit2Change(const QString& text);
    void SpeedButton19Click();
    void PopupMenuPopup();
    void QueSelectedFiles1Click(bool play);
    void ClearQueuedFiles1Click();
    void Delete1Click();
    void OpenContainingFolder1Click();
    void Timer2Timer();
    // The file list's rows, its item index (-1 for none) and its selected rows.
    QStringList rows() const;
    int itemIndex() const;
    void setItemIndex(int row);
    QList<int> selectedRows() const;
    void selectRows(const QList<int>& rows);

    // Window.
    void SpeedButton14Click(bool fromMainWindow);
    void Timer1Timer();

    QWidget* Panel1;              // title bar
    QLabel* Label5;               // title
    QToolButton* SpeedButton14;   // open on start
    QToolButton* SpeedButton12;   // lock: the main window's layout toggle
    QToolButton* SpeedButton13;   // aspect
    QToolButton* Image6;          // reset to stored positions
    QToolButton* SpeedButton3;    // full screen
    QToolButton* SpeedButton1;    // close
    QWidget* FolderHC;            // path header
    QList<QToolButton*> FolderSections;   // 0 "Root Playlist", 1-10 the folders
    QSplitter* Splitter1;
    QWidget* Panel6;              // category pane
    QListWidget* CatBox;
    QLineEdit* Edit1;             // inline name editor
    QWidget* ToolBar1;
    QWidget* HC;                  // file list header
    QList<QToolButton*> HCSections;   // Filename, Elapsed, Duration, Last Played
    QListView* FileBox;
    FileListModel* FileModel;
    QWidget* Panel7;              // find bar
    QLineEdit* Edit2;
    QMenu* PopupMenu;
    QAction* PlaySelected1;
    QAction* QueSelected1;
    QAction* ClearQueued1;
    QAction* Delete1;
    QAction* OpenContainingFolder1;
    QAction* Find1;
    QTimer* Timer1;               // keeps the splitter in reach
    QTimer* Timer2;               // refreshes the playing file's row

    Panel* Panel4;                // transport row
    QToolButton* SpeedButton4;    // skip back
    QToolButton* SpeedButton6;    // skip forward
    QToolButton* SpeedButton16;   // jump back
    QToolButton* SpeedButton17;   // jump forward
    QToolButton* SpeedButton5;    // play
    QToolButton* SpeedButton7;    // pause
    QToolButton* SpeedButton8;    // previous
    QToolButton* SpeedButton11;   // stop
    QToolButton* SpeedButton9;    // next
    QToolButton* SpeedButton15;   // output device
    QToolButton* Image55;         // speaker: audio effects
    QToolButton* Image34;         // subtitles on/off
    QSlider* FontSizeBar;         // subtitle size, 0-2600
    QLabel* FontSizeLabel;
    QSlider* framepos;            // hundredths of a second
    QSlider* VolBar;              // 0-400, mirrors the main window's
    QLabel* Label6;               // mute mark
    QLabel* Label1;               // elapsed
    QLabel* Label16;              // hundredths of the elapsed second
    QLabel* Label4;               // duration
    QLabel* Label3;               // remaining
    QLabel* Label2;               // status line
    // Options of the file list's menu.
    QAction* SaveToHistory;
    QAction* ShowFileTypes;
    QAction* OnlyNewFiles;
    QAction* IgnoreJump;
    QAction* resetElapsed;
    QAction* elapsed;
    QAction* ClosePlaylist;

    bool CategoryClickedLast = false;
    bool ignoreNextRelease_ = false;   // the release that ends a double-click
    int RenameIndex = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildTitleBar();
    void buildCategoryPane();
    void buildFileList();
    void buildControls();
    void listEntry(int row);
    void layoutPathHeader();
    void rememberPosition();
    int topIndex() const;
    QString shownEntryName() const;
    void refuse(const QString& text);

    Moravelle& app_;
};
