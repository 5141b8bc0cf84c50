/*
 * Runs a frameless playlist editor window: a category list on the left, a file list on the right,
 * and a copy of the main window's transport, seek, volume and subtitle controls along the bottom.
 * Category rows come from app_.store. Clicking a row fills FileModel from state.LibraryList: row 0
 * holds History, row 1 holds the queue, folders open in place, and other rows show playlists. Each
 * row's text stores the list's scroll and selection positions, so a list reopens where it was
 * left. Most mouse input reaches the private handlers through eventFilter. Timer1 keeps the left
 * pane at least 100 px wide, and Timer2 refreshes the rows of the playing file.
 */
#include "library/editor/PlaylistForm.h"

#include "app/MainForm.h"
#include "app/Moravelle.h"
#include "effects/VideoForm.h"
#include "library/Library.h"
#include "library/LibraryRecord.h"
#include "library/PlaylistStore.h"
#include "library/editor/FileList.h"
#include "platform/Dialogs.h"
#include "platform/Icons.h"
#include "platform/MediaPlayer.h"
#include "platform/Panel.h"
#include "platform/Pointer.h"
#include "platform/Shell.h"
#include "platform/Widgets.h"
#include "playback/DevicePickerForm.h"
#include "playback/Transport.h"
#include "subtitles/Subtitles.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Icons on the light tool bar, find bar and control panel use this dark tint; title bar icons use
// TitleColour against the dark gradient.
const QColor IconColour(40, 40, 48);
const QColor TitleColour(225, 225, 225);

// Each call creates a new button parented to parent, with its icon tinted in the given colour.
QToolButton* iconButton(QWidget* parent, const QString& name, const QString& icon, const QColor& colour,
                        const QString& hint)
{
    return makeToolButton(parent, name, Icon(icon, colour), hint);
}

// The light face of the headers and the tool bar on the black window.
QPalette lightPalette()
{
    QPalette light;
    light.setColor(QPalette::Window, QColor(228, 228, 232));
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::ButtonText, Qt::black);
    light.setColor(QPalette::Button, QColor(228, 228, 232));
    return light;
}

} // namespace

// The window has no native frame, so dragging it is done by startSystemMove in mousePressEvent and
// in eventFilter for the title bar. app_.Form1 must already exist, because buildControls connects
// to it.
TPlaylistForm::TPlaylistForm(Moravelle& app) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), app_(app)
{
    setObjectName("PlaylistForm");
    setWindowTitle("Playlist Editor..");
    setGeometry(0, 0, 764, 348);
    QFont tahoma("Tahoma");
    tahoma.setPixelSize(11);
    setFont(tahoma);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    // Copying font() keeps the 11 pixel size set above; the family list gives fallbacks when
    // Tahoma is missing.
    QFont tahomaLike = font();
    tahomaLike.setFamilies({"Tahoma", "Verdana", "DejaVu Sans"});
    setFont(tahomaLike);
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // buildTitleBar creates Panel1 and FolderHC, so it must run before they are added to the
    // layout.
    buildTitleBar();
    layout->addWidget(Panel1);
    layout->addWidget(FolderHC);
    // Splitter1 must exist before buildCategoryPane and buildFileList run, because they parent
    // their panes to it. Their call order makes the category pane the left side.
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName("Splitter1");
    Splitter1->setChildrenCollapsible(false);
    layout->addWidget(Splitter1, 1);
    buildCategoryPane();
    buildFileList();
    buildControls();
    layout->addWidget(Panel4);
    auto status = new Panel(this, "Panel5");
    status->setColor(QColor(30, 30, 34));
    status->setFixedHeight(18);
    // The status label has a fixed place inside its panel and is not managed by a layout.
    Label2 = makeLabel(status, "Label2", QString(), {4, 2, 750, 14}, 11, true);
    Label2->setStyleSheet("color: white");
    layout->addWidget(status);
    // 182 + 582 = 764, the window width set above; 182 also matches Panel6's minimum width.
    Splitter1->setSizes({182, 582});

    // Timer1 fires every 100 ms to enforce the splitter minimum. Timer2 fires every 5 s to refresh
    // the playing file's rows; FileBoxMiddleClick and FindClick stop it while they work.
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TPlaylistForm::Timer1Timer);
    Timer1->start();
    Timer2 = new QTimer(this);
    Timer2->setInterval(5000);
    connect(Timer2, &QTimer::timeout, this, &TPlaylistForm::Timer2Timer);
    Timer2->start();
}

void TPlaylistForm::buildTitleBar()
{
    Panel1 = new Panel(this, "Panel1");
    static_cast<Panel*>(Panel1)->setGradient(QColor(70, 70, 78), QColor(25, 25, 30));
    Panel1->setFixedHeight(22);
    // Presses on Panel1 and Label5 go to eventFilter, where a left press starts a system move of
    // the window.
    Panel1->installEventFilter(this);
    auto row = new QHBoxLayout(Panel1);
    row->setContentsMargins(6, 1, 2, 1);
    row->setSpacing(0);
    Label5 = makeLabel(Panel1, "Label5", "Playlist Editor", {}, 12, true);
    Label5->setStyleSheet("color: white");
    Label5->installEventFilter(this);
    row->addWidget(Label5, 1);
    // The initial tooltip says Off; SpeedButton14Click rewrites it from the stored setting.
    SpeedButton14 = iconButton(Panel1, "SpeedButton14", "editor-on-start", TitleColour,
                               "Open Playlist Editor on Start.\r\n\r\nCurrently Off.");
    SpeedButton12 = iconButton(Panel1, "SpeedButton12", "lock", TitleColour, "Lock/Unlock the control panels");
    SpeedButton13 = iconButton(Panel1, "SpeedButton13", "aspect", TitleColour, QString());
    Image6 = iconButton(Panel1, "Image6", "restore-places", TitleColour, "Reset to Stored Position");
    SpeedButton3 = iconButton(Panel1, "SpeedButton3", "fullscreen", TitleColour, "Fullscreen/Normal\r\n\r\nShortcut: ESC");
    SpeedButton1 = iconButton(Panel1, "SpeedButton1", "close", TitleColour, QString());
    for (QToolButton* button : {SpeedButton14, SpeedButton12, SpeedButton13, Image6, SpeedButton3, SpeedButton1})
        row->addWidget(button);
    // Passing false makes SpeedButton14Click flip the setting before it updates the tooltip.
    connect(SpeedButton14, &QToolButton::clicked, this, [this] { SpeedButton14Click(false); });
    connect(SpeedButton12, &QToolButton::clicked, this, [this] { app_.Form1->ToggleLayout(); });
    connect(SpeedButton13, &QToolButton::clicked, this, [this] { app_.Form1->SpeedButton13Click(); });
    connect(Image6, &QToolButton::clicked, this, [this] { app_.Form1->ResettoStoredPositions1Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { app_.Form1->mpMouseDoubleClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, &QWidget::close);
    // Filtered so that a right press can go to Form1's SpeedButton13RightClick; a left click uses
    // the clicked connection above.
    SpeedButton13->installEventFilter(this);

    FolderHC = new QWidget(this);
    FolderHC->setObjectName("FolderHC");
    FolderHC->setAutoFillBackground(true);
    auto sections = new QHBoxLayout(FolderHC);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(0);
    // Creates MaxDepth + 1 sections. Section 0 is the root; sections 1 to MaxDepth get folder
    // names from layoutPathHeader. k is captured by value, so each button reports its own depth to
    // FolderHCSectionClick.
    for (int k = 0; k <= PlaylistStore::MaxDepth; ++k) {
        auto section = new QToolButton(FolderHC);
        section->setAutoRaise(true);
        QFont bold = section->font();
        bold.setBold(true);
        section->setFont(bold);
        section->setFixedHeight(17);
        // Only the root section has a fixed caption and width; the others start empty and are
        // sized in layoutPathHeader.
        if (k == 0) {
            section->setText("Root Playlist");
            section->setFixedWidth(85);
        }
        connect(section, &QToolButton::clicked, this, [this, k] { FolderHCSectionClick(k); });
        sections->addWidget(section);
        FolderSections << section;
    }
    sections->addStretch(1);
    // A height of 0 hides the path header until layoutPathHeader finds a folder path that is not
    // empty.
    FolderHC->setFixedHeight(0);
    FolderHC->setPalette(lightPalette());
}

void TPlaylistForm::buildCategoryPane()
{
    Panel6 = new QWidget(Splitter1);
    Panel6->setObjectName("Panel6");
    // Timer1Timer also corrects the splitter when the left pane drops below 100 px.
    Panel6->setMinimumWidth(182);
    auto column = new QVBoxLayout(Panel6);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    CatBox = new QListWidget(Panel6);
    CatBox->setObjectName("CatBox");
    CatBox->setFrameShape(QFrame::NoFrame);
    CatBox->setItemDelegate(new EntryDelegate(CatBox));
    CatBox->setUniformItemSizes(true);
    CatBox->setMouseTracking(true);
    // Mouse events arrive at the viewport, not the list, so the filter sits there. It handles
    // middle-click moves, double-click renames, release clicks and the icon tooltip.
    CatBox->viewport()->installEventFilter(this);
    CatBox->setAcceptDrops(true);
    column->addWidget(CatBox, 1);
    // Edit1 is a child of the viewport, so CatBoxDblClick can place it with viewport coordinates
    // from visualItemRect. Pressing Return commits through CatName; CatName also runs at the start
    // of most other clicks.
    Edit1 = new QLineEdit(CatBox->viewport());
    Edit1->setObjectName("Edit1");
    Edit1->setFrame(false);
    Edit1->hide();
    connect(Edit1, &QLineEdit::returnPressed, this, &TPlaylistForm::CatName);

    ToolBar1 = new QWidget(Panel6);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setPalette(lightPalette());
    ToolBar1->setAutoFillBackground(true);
    auto tools = new QHBoxLayout(ToolBar1);
    tools->setContentsMargins(2, 2, 2, 2);
    tools->setSpacing(2);
    struct Tool { const char* name; const char* icon; const char* hint; std::function<void()> action; };
    // Each entry gives the object name, icon, tooltip and action for one tool button, in display
    // order; ToolButton9 has no tooltip.
    const Tool toolList[] = {
        {"ToolButton1", "new-playlist", "New Playlist", [this] { NewPlaylist1Click(); }},
        {"ToolButton2", "new-folder", "New Playlist Folder", [this] { NewFolder1Click(); }},
        {"ToolButton3", "up-level", "Move Playlist Folder Back a Level", [this] { MoveSelectedBackaLevel1Click(false); }},
        {"ToolButton4", "to-root", "Move Playlist Folder Back to Root", [this] { MoveSelectedBackaLevel1Click(true); }},
        {"ToolButton5", "delete", "Delete Item", [this] { DeletePlaylist1Click(); }},
        {"ToolButton12", "recover", "Recover Deleted Playlists", [this] { ToolButton12Click(); }},
        {"ToolButton9", "aspect", "", [this] { ToolButton9Click(); }},
    };
    for (const Tool& tool : toolList) {
        QToolButton* button = iconButton(ToolBar1, tool.name, tool.icon, IconColour, tool.hint);
        // Each button keeps its own copy of the std::function from the table, which captures only
        // this.
        connect(button, &QToolButton::clicked, this, tool.action);
        tools->addWidget(button);
    }
    tools->addStretch(1);
    column->addWidget(ToolBar1);
}

void TPlaylistForm::buildFileList()
{
    auto pane = new QWidget(Splitter1);
    pane->setObjectName("Panel3");
    auto column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    HC = new QWidget(pane);
    HC->setObjectName("HC");
    HC->setFixedHeight(18);
    HC->setPalette(lightPalette());
    HC->setAutoFillBackground(true);
    auto sections = new QHBoxLayout(HC);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(0);
    // A width of 0 makes the column stretch. The order matters: index 1 is Elapsed for
    // HCSectionClick, and eventFilter uses the left edges of sections 1 and 2.
    const std::pair<const char*, int> headers[] = {{"Filename", 0}, {"Elapsed", 55}, {"Duration", 55}, {"Last Played", 170}};
    for (int i = 0; i < 4; ++i) {
        auto section = new QToolButton(HC);
        section->setText(headers[i].first);
        section->setAutoRaise(true);
        section->setFixedHeight(18);
        if (headers[i].second) section->setFixedWidth(headers[i].second);
        else section->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(section, &QToolButton::clicked, this, [this, i] { HCSectionClick(i); });
        sections->addWidget(section);
        HCSections << section;
    }
    column->addWidget(HC);
    // Mouse tracking lets MouseMove events reach eventFilter with no button held, so the Elapsed
    // hint can follow the pointer.
    HC->setMouseTracking(true);
    HC->installEventFilter(this);
    for (QToolButton* section : std::as_const(HCSections)) {
        section->setMouseTracking(true);
        section->installEventFilter(this);
    }

    FileModel = new FileListModel(this);
    FileBox = new QListView(pane);
    FileBox->setObjectName("FileBox");
    FileBox->setModel(FileModel);
    FileBox->setUniformItemSizes(true);
    FileBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FileBox->setFrameShape(QFrame::NoFrame);
    // The delegate receives a function rather than a fixed context. The function reads the current
    // file, the Show File Types option and the month names from app state each time it is called.
    FileBox->setItemDelegate(new FileRowDelegate(
        [this] {
            FileRowContext context;
            context.currentFile = app_.state.CurrentFile;
            // ShowFileTypes is assigned further down this method; the lambda reads it only when
            // invoked.
            context.showFileTypes = ShowFileTypes->isChecked();
            context.monthNames = &app_.state.MonthNames;
            context.fileExists = [this](const QString& f) { return FileModel->fileExists(f); };
            return context;
        },
        FileBox));
    FileBox->viewport()->installEventFilter(this);
    FileBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FileBox, &QListView::clicked, this, &TPlaylistForm::FileBoxClick);
    connect(FileBox, &QListView::doubleClicked, this, &TPlaylistForm::FileBoxDblClick);
    column->addWidget(FileBox, 1);

    // The find bar is a child of FileBox, so it floats over the list. FindClick moves it to the
    // top right of the viewport and shows it.
    Panel7 = new QWidget(FileBox);
    Panel7->setObjectName("Panel7");
    Panel7->setAutoFillBackground(true);
    auto find = new QHBoxLayout(Panel7);
    find->setContentsMargins(2, 2, 2, 2);
    Edit2 = new QLineEdit(Panel7);
    Edit2->setObjectName("Edit2");
    auto close = new QToolButton(Panel7);
    close->setObjectName("SpeedButton19");
    close->setIcon(Icon("close", IconColour));
    find->addWidget(Edit2);
    find->addWidget(close);
    Panel7->resize(200, 26);
    Panel7->hide();
    connect(Edit2, &QLineEdit::textChanged, this, &TPlaylistForm::Edit2Change);
    connect(close, &QToolButton::clicked, this, &TPlaylistForm::SpeedButton19Click);

    PopupMenu = new QMenu(this);
    QMenu* options = PopupMenu->addMenu("Options");
    OnlyNewFiles = addCheckItem(options, "ShowNewFiles", "Only Show New Files in History", true);
    ClosePlaylist = addCheckItem(options, "ClosePlaylist", "Close Playlist on Full Screen", true);
    SaveToHistory = addCheckItem(options, "SavetoHistory", "Save to History", true);
    IgnoreJump = addCheckItem(options, "IgnoreJump", "Ignore Jump", false);
    elapsed = addCheckItem(options, "elapsed", "Preserve Maximum Elapsed Time", true);
    resetElapsed = addCheckItem(options, "resetElapsed", "Reset Elapsed to Zero after File Viewed", true);
    ShowFileTypes = addCheckItem(options, "ShowFileTypes", "Show File Types", true);
    // Toggling either option rebuilds the shown list through CatBoxClick; the other options are
    // only read elsewhere.
    connect(OnlyNewFiles, &QAction::triggered, this, &TPlaylistForm::CatBoxClick);
    connect(ShowFileTypes, &QAction::triggered, this, &TPlaylistForm::CatBoxClick);
    PopupMenu->addSeparator();
    PlaySelected1 = PopupMenu->addAction("Play Selected", this, [this] { QueSelectedFiles1Click(true); });
    QueSelected1 = PopupMenu->addAction("Que Selected", this, [this] { QueSelectedFiles1Click(false); });
    ClearQueued1 = PopupMenu->addAction("Clear Queued", this, &TPlaylistForm::ClearQueuedFiles1Click);
    // The caption is replaced in PopupMenuPopup with the name of the shown entry.
    Delete1 = PopupMenu->addAction("Remove from", QKeySequence::Delete, this, &TPlaylistForm::Delete1Click);
    PopupMenu->addSeparator();
    OpenContainingFolder1 = PopupMenu->addAction("Open Containing Folder", QKeySequence("Ctrl+O"), this,
                                                 &TPlaylistForm::OpenContainingFolder1Click);
    Find1 = PopupMenu->addAction("Find", QKeySequence("Ctrl+F"), this, &TPlaylistForm::FindClick);
    // Adding these actions to FileBox keeps their shortcuts working while the list has focus, even
    // when the menu is closed.
    for (QAction* action : {Delete1, OpenContainingFolder1, Find1}) {
        action->setShortcutContext(Qt::WidgetShortcut);   // the file list's keys, not the whole window's
        FileBox->addAction(action);
    }
    connect(PopupMenu, &QMenu::aboutToShow, this, &TPlaylistForm::PopupMenuPopup);
    connect(FileBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(FileBox->viewport()->mapToGlobal(at)); });
}

void TPlaylistForm::buildControls()
{
    // Controls here use fixed positions and no layout; resizeEvent moves the right-hand group as
    // the panel widens.
    Panel4 = new Panel(this, "Panel4");
    Panel4->setGradient(QColor(225, 225, 230), QColor(170, 170, 178));
    Panel4->setFixedHeight(45);
    TForm1& main = *app_.Form1;
    // Every control button sits at y 23 in Panel4, at the given x.
    auto button = [this](const QString& name, const QString& icon, const QString& hint, int x) {
        QToolButton* made = iconButton(Panel4, name, icon, IconColour, hint);
        made->move(x, 23);
        return made;
    };
    SpeedButton5 = button("SpeedButton5", "play", "Play", 4);
    SpeedButton7 = button("SpeedButton7", "pause", "Pause", 26);
    SpeedButton8 = button("SpeedButton8", "previous", "Previous file in playlist", 48);
    SpeedButton11 = button("SpeedButton11", "stop", QString(), 70);
    SpeedButton9 = button("SpeedButton9", "next", "Next file in playlist", 92);
    SpeedButton4 = button("SpeedButton4", "skip-back", "Skip backwards", 120);
    SpeedButton6 = button("SpeedButton6", "skip-forward", "Skip forwards", 142);
    SpeedButton16 = button("SpeedButton16", "jump-back", "Jump Back", 164);
    SpeedButton17 = button("SpeedButton17", "jump-forward", "Jump Forward", 186);
    // Transport buttons call TForm1 directly, so this panel acts the same as the main window's
    // controls.
    connect(SpeedButton5, &QToolButton::clicked, &main, &TForm1::SpeedButton5Click);
    connect(SpeedButton7, &QToolButton::clicked, &main, &TForm1::SpeedButton7Click);
    connect(SpeedButton8, &QToolButton::clicked, &main, &TForm1::SpeedButton8Click);
    connect(SpeedButton11, &QToolButton::clicked, &main, &TForm1::SpeedButton11Click);
    connect(SpeedButton9, &QToolButton::clicked, &main, &TForm1::SpeedButton9Click);
    // Index tag - 1 maps tags 1 to 4 onto skip back, skip forward, jump back and jump forward.
    // Each tag is passed to TForm1 on press and on click.
    const QToolButton* skips[] = {SpeedButton4, SpeedButton6, SpeedButton16, SpeedButton17};
    for (int tag = 1; tag <= 4; ++tag) {
        connect(skips[tag - 1], &QToolButton::pressed, &main, [&main, tag] { main.SpeedButton6MouseDown(tag); });
        connect(skips[tag - 1], &QToolButton::released, &main, &TForm1::SpeedButton6MouseUp);
        connect(skips[tag - 1], &QToolButton::clicked, &main, [&main, tag] { main.SkipClick(tag); });
    }
    // The seek slider starts with range 0..0; eventFilter handles all its mouse input.
    framepos = makeSlider(Panel4, "framepos", Qt::Horizontal, 0, 0, 0, {4, 3, 505, 18});
    Image55 = iconButton(Panel4, "Image55", "speaker", IconColour, QString());
    Image55->move(516, 2);
    connect(Image55, &QToolButton::clicked, &main, &TForm1::Image55Click);
    Label6 = makeLabel(Panel4, "Label6", QString(), {520, 4, 14, 16}, 11, true);
    Label6->setStyleSheet("color: red");
    // Volume runs 0..400 and starts at 400.
    VolBar = makeSlider(Panel4, "VolBar", Qt::Horizontal, 0, 400, 400, {540, 3, 65, 18});
    SpeedButton15 = iconButton(Panel4, "SpeedButton15", "output-device", IconColour, "Select Audio Output Device..");
    SpeedButton15->move(610, 2);
    connect(SpeedButton15, &QToolButton::clicked, this, [this] { app_.Form5->ToggleNear(*this); });
    Image34 = iconButton(Panel4, "Image34", "subtitles", IconColour, "Toggle Subtitles On/Off");
    Image34->move(654, 2);
    // The subtitle button, font size slider and font size label start hidden.
    Image34->hide();
    // A left click triggers Form1's Subtitles1 action; other buttons are caught in eventFilter to
    // choose a font.
    connect(Image34, &QToolButton::clicked, app_.Form1->Subtitles1, &QAction::trigger);
    Image34->installEventFilter(this);
    FontSizeBar = makeSlider(Panel4, "FontSizeBar", Qt::Horizontal, 0, 2600, 400, {654, 26, 42, 14});
    FontSizeBar->hide();
    FontSizeLabel = makeLabel(Panel4, "FontSizeLabel", "14", {630, 26, 20, 14});
    FontSizeLabel->hide();
    Label1 = makeLabel(Panel4, "Label1", "00:00:00", {214, 26, 52, 16});
    Label16 = makeLabel(Panel4, "Label16", ".00", {266, 26, 24, 16});
    Label4 = makeLabel(Panel4, "Label4", "00:00:00", {396, 26, 52, 16});
    Label3 = makeLabel(Panel4, "Label3", "00:00:00", {456, 26, 52, 16});
    Panel4->installEventFilter(this);
    Panel4->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Panel4, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { app_.Form1->PopupMenu1->popup(Panel4->mapToGlobal(at)); });
    // These widgets get their mouse input in eventFilter rather than through their own handling.
    // NoFocus keeps keyboard focus on the lists. Tracking lets framepos show a seek time while
    // hovering.
    for (QWidget* watched : std::initializer_list<QWidget*>{framepos, VolBar, Label6, FontSizeBar}) {
        watched->installEventFilter(this);
        watched->setMouseTracking(true);
        watched->setFocusPolicy(Qt::NoFocus);
    }
}

// ----- category pane -----

void TPlaylistForm::ShowEntries()
{
    // Rebuilds CatBox from store.entries and keeps the current row if it still exists. For
    // example, row 5 with only 4 entries left gives no current row. It then publishes the store's
    // folder path to state.
    const int row = CatBox->currentRow();
    CatBox->clear();
    CatBox->addItems(app_.store.entries);
    if (row >= 0 && row < CatBox->count()) CatBox->setCurrentRow(row);
    app_.state.PlaylistFolderPath = app_.store.folderPath();
}

QString TPlaylistForm::shownEntryName() const
{
    // Returns an empty string when no category is current.
    return CatBox->currentItem() ? ParseEntry(CatBox->currentItem()->text()).name : QString();
}

void TPlaylistForm::refuse(const QString& text) { app_.dialogs().showInfo(text); }

// A pending rename is committed first, so the editor never stays open over a list change.
void TPlaylistForm::CatBoxClick()
{
    CatName();
    const int row = CatBox->currentRow();
    if (row < 0) return;
    const bool folder = ParseEntry(CatBox->item(row)->text()).isFolder();
    // Pointer x minus the window's left edge gives the pointer's offset from the window, and the
    // category pane is the leftmost pane. A click in the first 24 px of a folder row selects the
    // folder without opening it, so a middle click can then move it.
    if (folder && app_.services.pointer->position().x() - x() < 24) {
        CatBox->viewport()->update();   // the icon column selects a folder without opening it
        CategoryClickedLast = true;
        return;
    }
    listEntry(row);
    layoutPathHeader();
    CatBox->viewport()->update();
    // FileBoxClick saves the new list's position into the entry and clears CategoryClickedLast, so
    // the flag must be set again after it.
    FileBoxClick();
    CategoryClickedLast = true;
}

void TPlaylistForm::listEntry(int row)
{
    PlayerState& state = app_.state;
    PlaylistStore& store = app_.store;
    const PlaylistEntry entry = ParseEntry(CatBox->item(row)->text());
    // Rows 0 and 1 are fixed: History, filtered by the new-files option and threshold, and the
    // queue.
    if (row == 0) {
        FileModel->setLines(HistoryOf(state.LibraryList, OnlyNewFiles->isChecked(), state.NewFilesThreshold));
    } else if (row == 1) {
        FileModel->setLines(state.QueuedList);
    } else if (entry.isFolder() && store.openFolder(row)) {
        ShowEntries();
        CatBox->setCurrentRow(0);
        listEntry(0);
        return;
    } else {
        FileModel->setLines(PlaylistOf(state.LibraryList, entry.name));
    }
    // Every list comes back where it was left, so Previous and Next walk on from there.
    const int top = TextToInt(entry.top), selected = TextToInt(entry.selected);
    // A stored top outside the new list leaves the scroll position unchanged; setItemIndex clears
    // the current row when selected is out of range.
    if (top >= 0 && top < FileModel->rowCount())
        FileBox->scrollTo(FileModel->index(top), QAbstractItemView::PositionAtTop);
    setItemIndex(selected);
}

void TPlaylistForm::layoutPathHeader()
{
    // Empty parts are skipped. For example, "Music/Rock" gives two names: sections 1 and 2 show
    // them, and sections 3 and up get width 0.
    const QStringList names = app_.store.folderPath().split('/', Qt::SkipEmptyParts);
    FolderHC->setFixedHeight(names.isEmpty() ? 0 : 17);
    for (int k = 1; k <= PlaylistStore::MaxDepth; ++k) {
        QToolButton* section = FolderSections[k];
        // QStringList::value returns an empty string past the end, which collapses every unused
        // section.
        const QString name = names.value(k - 1);
        section->setText(name);
        // The width is the text advance plus 28 px of padding.
        section->setFixedWidth(name.isEmpty() ? 0 : section->fontMetrics().horizontalAdvance(name) + 28);
    }
}

void TPlaylistForm::FolderHCSectionClick(int section)
{
    // Section 0 returns to the root; section k goes to the k-th folder of the current path. The
    // refreshed list then shows row 0, History.
    app_.store.goToPrefix(section);
    ShowEntries();
    CatBox->setCurrentRow(0);
    CatBoxClick();
}

void TPlaylistForm::CatBoxDblClick(int row)
{
    // The row from eventFilter can lie below the last item, so it is checked here.
    if (row < 0 || row >= CatBox->count()) return;
    const QRect place = CatBox->visualItemRect(CatBox->item(row));
    // The editor covers the row's place in viewport coordinates and leaves 20 px on the right.
    Edit1->setGeometry(place.left(), place.top(), CatBox->viewport()->width() - 20, ListRowHeight);
    Edit1->setText(ParseEntry(CatBox->item(row)->text()).name);
    Edit1->show();
    Edit1->setFocus();
    RenameIndex = row;
    // The release that ends this double click would otherwise run CatBoxClick, whose CatName call
    // would commit and hide the editor at once.
    ignoreNextRelease_ = true;
}

void TPlaylistForm::CatName()
{
    // The editor is hidden before the store is called, so calls from other handlers return at
    // once.
    if (!Edit1->isVisible()) return;
    Edit1->hide();
    // Text that matches the current name after trimming is not treated as a rename; the store
    // still receives the untrimmed text.
    if (Edit1->text().trimmed() == ParseEntry(app_.store.entries.value(RenameIndex)).name) return;   // unchanged
    // The rename takes LibraryList too. The library is saved only when the store reports no
    // refusal.
    switch (app_.store.rename(RenameIndex, Edit1->text(), app_.state.LibraryList)) {
    case StoreRefusal::None:
        SaveLibrary(app_);
        break;
    case StoreRefusal::NameTaken: refuse("Name already exists.."); break;
    default: refuse("Could not rename folder.."); break;
    }
    ShowEntries();
}

void TPlaylistForm::CatBoxMiddleClick(int t)
{
    PlayerState& state = app_.state;
    PlaylistStore& store = app_.store;
    const int e = CatBox->currentRow();
    // Two modes. After a category click, the selected entry e moves onto row t: into t when t is a
    // folder, otherwise to t's place. After a file click, the selected files move to playlist t.
    if (CategoryClickedLast) {
        if (e < 0 || t >= CatBox->count()) return;   // nothing under the pointer: nothing moves
        // Rows 0 and 1 are History and the queue, and no entry can move there.
        if (t == 0 || t == 1) {
            refuse("Cannot Move Playlist Here..");
            return;
        }
        // Read before the move, because moving changes the entry indices.
        const bool movedIsFolder = ParseEntry(store.entries.value(e)).isFolder();
        if (ParseEntry(store.entries[t]).isFolder()) store.moveInto(e, t);
        else store.moveWithin(e, t);
        ShowEntries();
        // Moving into a folder removes a row, so t is clamped. For example, t 6 with 6 rows left
        // becomes 5.
        CatBox->setCurrentRow(qMin(t, CatBox->count() - 1));
        // A moved playlist is listed again; a moved folder only stays selected.
        if (!movedIsFolder) CatBoxClick();
        return;
    }
    if (t >= CatBox->count()) return refuse("Please select a playlist to move files to..");
    const PlaylistEntry target = ParseEntry(CatBox->item(t)->text());
    if (target.isFolder())
        return refuse("To move files to a playlist in a different playlist folder, use Cut and Paste instead.");
    const QList<int> chosen = selectedRows();
    if (chosen.isEmpty()) return refuse("No files selected..");
    if (t == 0) return refuse("Cannot move to here..");
    const QStringList listed = rows();
    // Each selected line is looked up in LibraryList, and lines with no record are skipped. For
    // the queue a copy of the record is appended; otherwise the record's Playlist field is
    // rewritten to the target name.
    for (int row : chosen) {
        const int found = FindRecordByLine(state.LibraryList, listed[row]);
        if (found < 0) continue;
        if (t == 1) state.QueuedList << state.LibraryList[found];
        else RewriteRecord(state.LibraryList, found, [&](QStringList& f) { f[Field::Playlist] = target.name; });
    }
    CatBox->setCurrentRow(t);
    CatBoxClick();
}

void TPlaylistForm::NewPlaylist1Click()
{
    app_.store.createPlaylist();
    ShowEntries();
}

void TPlaylistForm::NewFolder1Click()
{
    // The store's depth is checked before asking for a name.
    if (app_.store.depth() >= PlaylistStore::MaxDepth) return refuse("Cannot nest folder more deeply than 10..");
    const QString name = app_.dialogs().askText("Create new folder..", "Folder Name", QString());
    // Both an empty answer and "-1" are taken as cancel.
    if (name.isEmpty() || name == "-1") return;
    switch (app_.store.createFolder(name.trimmed())) {
    case StoreRefusal::None: break;
    case StoreRefusal::FolderExists: refuse("This folder is already a part of the current playlist."); break;
    default: refuse("Could not create new folder.  Sorry.."); break;
    }
    ShowEntries();
}

void TPlaylistForm::MoveSelectedBackaLevel1Click(bool toRoot)
{
    const int row = CatBox->currentRow();
    if (row < 0) return;
    // toRoot comes from ToolButton4; ToolButton3 moves up one level. On success no category stays
    // selected.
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

void TPlaylistForm::DeletePlaylist1Click()
{
    const int row = CatBox->currentRow();
    if (row < 0) return;
    // History and the queue, rows 0 and 1, cannot be removed.
    if (row < 2) return refuse("Cannot delete first two playlists..");
    // The store asks for confirmation through this callback. Declined is the only outcome that
    // skips the refresh; any other result reloads the list and shows History.
    const StoreRefusal removed = app_.store.remove(row, [this] {
        return app_.Form1->MsgDlg("Delete Playlist Folder?", "Do you really want to delete this playlist folder and "
                                                             "all sub folders?\n\nClick YES to banish them to oblivion..");
    });
    if (removed == StoreRefusal::Declined) return;
    ShowEntries();
    CatBox->setCurrentRow(0);
    CatBoxClick();
}

void TPlaylistForm::ToolButton12Click()
{
    // With an empty library there is nothing to recover, and no message is shown.
    if (app_.state.LibraryList.isEmpty()) return;
    if (app_.store.recover(app_.state.LibraryList) == StoreRefusal::NothingOrphaned)
        return refuse("No Deleted Playlists were Found " + app_.state.UserName + "..");
    ShowEntries();
    CatBox->setCurrentRow(0);
    CatBoxClick();
}

void TPlaylistForm::ToolButton9Click() { refuse("Planned for a future update.."); }

// ----- file list -----

QStringList TPlaylistForm::rows() const { return FileModel->lines(); }

// Gives -1 when the list has no current row.
int TPlaylistForm::itemIndex() const { return FileBox->currentIndex().isValid() ? FileBox->currentIndex().row() : -1; }

void TPlaylistForm::setItemIndex(int row)
{
    // An out-of-range row clears the current index instead of selecting something else.
    if (row >= 0 && row < FileModel->rowCount())
        FileBox->selectionModel()->setCurrentIndex(FileModel->index(row), QItemSelectionModel::ClearAndSelect);
    else
        FileBox->selectionModel()->clearCurrentIndex();
}

// Sorted ascending; Delete1Click walks this list from the end when it removes from the queue.
QList<int> TPlaylistForm::selectedRows() const
{
    QList<int> chosen;
    for (const QModelIndex& index : FileBox->selectionModel()->selectedIndexes()) chosen << index.row();
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

// Out-of-range rows are dropped, and the new selection replaces the old one.
void TPlaylistForm::selectRows(const QList<int>& chosen)
{
    QItemSelection selection;
    for (int row : chosen)
        if (row >= 0 && row < FileModel->rowCount()) selection.select(FileModel->index(row), FileModel->index(row));
    FileBox->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

int TPlaylistForm::topIndex() const
{
    // The item under the viewport's top-left pixel is the first visible row; an empty list gives
    // 0.
    const QModelIndex top = FileBox->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

void TPlaylistForm::rememberPosition()
{
    const int row = CatBox->currentRow();
    if (row < 0) return;
    // The store writes the top and selected rows into its entry; copying the text back to the item
    // lets listEntry parse them later.
    app_.store.rememberPosition(row, topIndex(), itemIndex());
    CatBox->item(row)->setText(app_.store.entries[row]);
}

void TPlaylistForm::FileBoxClick()
{
    // Commits a pending category rename before focus moves to the files.
    CatName();
    CategoryClickedLast = false;
    // A folder that was opened is not rewritten: the list shows the new folder's History.
    rememberPosition();
    FileBox->viewport()->update();
}

void TPlaylistForm::FileBoxDblClick()
{
    const int row = itemIndex();
    if (row < 0) return;
    PlayerState& state = app_.state;
    const QStringList f = SplitRecord(rows()[row]);
    // PendingFile is only recorded here; the file is not opened in this method.
    state.PendingFile = f[Field::FileName];
    // right is the window's right edge minus the width of the list's vertical scroll bar, if one
    // is shown.
    const int right = x() + width() - (FileBox->width() - FileBox->viewport()->width());
    const int pointer = app_.services.pointer->position().x();
    // Pointer x between 225 and 165 px left of that edge makes playback resume from the record's
    // Elapsed field. For example, with the window at x 0, 764 px wide and no scroll bar, the band
    // is x 539..599.
    if (pointer >= right - 225 && pointer <= right - 165) state.ResumePosition = TextToInt(f[Field::Elapsed]);
    // Playing from the queue removes the played entry from the queue and redraws the list.
    if (CatBox->currentRow() == 1 && row < state.QueuedList.size()) {
        state.QueuedList.removeAt(row);
        CatBoxClick();
    }
}

void TPlaylistForm::FileBoxMiddleClick(int target)
{
    PlayerState& state = app_.state;
    // Timer2 is stopped so the periodic refresh cannot rewrite rows while the library reorders.
    Timer2->stop();
    // The playing record is remembered by its text, so CurrentRecord can be found again after the
    // indices shift.
    const QString current = state.LibraryList.value(state.CurrentRecord);
    const int row = itemIndex();
    const QStringList listed = rows();
    const int from = row < 0 ? -1 : FindRecordByLine(state.LibraryList, listed[row]);
    const int to = target < 0 || target >= listed.size() ? -1 : FindRecordByLine(state.LibraryList, listed[target]);
    if (from >= 0 && to >= 0 && from != to) {
        // Index `to` is before the target when coming from below, after it when coming from above.
        state.LibraryList.insert(to, state.LibraryList.takeAt(from));
        CatBoxClick();
        // indexOf gives -1 when the record is gone or current was empty, and qMax turns that into
        // 0.
        state.CurrentRecord = qMax(0, int(state.LibraryList.indexOf(current)));
    }
    Timer2->start();
}

void TPlaylistForm::HCSectionClick(int section)
{
    // Only the Elapsed header (index 1) reacts; it toggles the Preserve Maximum Elapsed Time
    // option.
    if (section == 1) elapsed->setChecked(!elapsed->isChecked());
}

void TPlaylistForm::FindClick()
{
    // When the bar is already open, the call does nothing.
    if (!Panel7->isHidden()) return;
    Panel7->move(FileBox->viewport()->width() - Panel7->width(), 0);
    Panel7->show();
    // The refresh stays stopped until the find bar is closed by SpeedButton19Click.
    Timer2->stop();
    Edit2->setFocus();
}

void TPlaylistForm::Edit2Change(const QString& text)
{
    // At least two characters are needed; shorter text leaves the previous selection as it was.
    if (FileModel->rowCount() == 0 || text.size() <= 1) return;
    QList<int> found;
    const QStringList listed = rows();
    for (int row = 0; row < listed.size(); ++row)
        if (FindText(text, SplitRecord(listed[row])[Field::FileName], 1) > 0) found << row;
    selectRows(found);
}

void TPlaylistForm::SpeedButton19Click()
{
    Panel7->hide();
    Timer2->start();
}

void TPlaylistForm::PopupMenuPopup()
{
    const bool any = !selectedRows().isEmpty();
    // With nothing selected, all five file actions are disabled.
    for (QAction* item : {Delete1, PlaySelected1, QueSelected1, ClearQueued1, OpenContainingFolder1}) item->setEnabled(any);
    Delete1->setText("Remove Selected from \"" + shownEntryName() + "\"");
}

void TPlaylistForm::QueSelectedFiles1Click(bool play)
{
    PlayerState& state = app_.state;
    const QList<int> chosen = selectedRows();
    if (chosen.isEmpty()) return;
    // Play replaces the queue instead of appending to it. The player is stopped and FileLoaded is
    // cleared first.
    if (play) {
        app_.mp().Stop();
        state.QueuedList.clear();
        state.FileLoaded = false;
    }
    const QStringList listed = rows();
    // Lines are copied from the shown list in ascending row order; the queue is then shown.
    for (int row : chosen) state.QueuedList << listed[row];
    CatBox->setCurrentRow(1);
    CatBoxClick();
}

void TPlaylistForm::ClearQueuedFiles1Click()
{
    app_.state.QueuedList.clear();
    CatBox->setCurrentRow(1);
    CatBoxClick();
}

void TPlaylistForm::Delete1Click()
{
    PlayerState& state = app_.state;
    const QList<int> chosen = selectedRows();
    if (chosen.isEmpty()) return;
    const int shown = CatBox->currentRow();
    const QStringList listed = rows();
    if (shown == 1) {
        // The queue is trimmed from the highest row down, so earlier indices stay valid. For
        // example, rows {1, 3} remove 3 and then 1.
        for (auto row = chosen.rbegin(); row != chosen.rend(); ++row)
            if (*row < state.QueuedList.size()) state.QueuedList.removeAt(*row);
    } else {
        for (int row : chosen) {
            const int found = FindRecordByLine(state.LibraryList, listed[row]);
            if (found < 0) continue;
            RewriteRecord(state.LibraryList, found, [shown](QStringList& f) {
                // Removing from History only hides the record. Removing from a playlist sets the
                // Playlist field to "none", and the record stays in the library.
                if (shown == 0) f[Field::HiddenFromHistory] = "1";
                else f[Field::Playlist] = "none";
            });
        }
    }
    CatBoxClick();
}

void TPlaylistForm::OpenContainingFolder1Click()
{
    const int row = itemIndex();
    if (row < 0) return;
    // Only the current row is used, not the whole selection.
    app_.services.shell->showInFolder(SplitRecord(rows()[row])[Field::FileName]);
}

void TPlaylistForm::Timer2Timer()
{
    const PlayerState& state = app_.state;
    const int row = itemIndex();
    const int top = topIndex();
    const int visibleRows = FileBox->viewport()->height() / ListRowHeight;
    // Refreshing is skipped when no file is loaded, while renaming, when the list is empty, or
    // when the current row is outside the visible rows.
    if (!state.FileLoaded || Edit1->isVisible() || FileModel->rowCount() == 0 || row < top || row > top + visibleRows)
        return;
    // The separators on both sides make the match a whole field, so a file name inside a longer
    // path does not match.
    const QString key = FieldSeparator + state.CurrentFile + FieldSeparator;
    const QString latest = state.LibraryList.value(state.CurrentRecord);
    const QStringList listed = rows();
    for (int i = 0; i < listed.size(); ++i)
        if (listed[i].contains(key)) FileModel->setLine(i, latest);   // selection and position stay
}

// ----- window -----

void TPlaylistForm::SpeedButton14Click(bool fromMainWindow)
{
    bool& onStart = app_.state.OpenEditorOnStart;
    // Only a click from this window flips the setting; a call with true just syncs the tooltip.
    if (!fromMainWindow) onStart = !onStart;
    SpeedButton14->setToolTip(QString("Open Playlist Editor on Start.\n\nCurrently ") + (onStart ? "On." : "Off."));
}

void TPlaylistForm::Timer1Timer()
{
    const QList<int> sizes = Splitter1->sizes();
    // A left pane under 100 px is reset to 100, and the right pane keeps the total. For example,
    // {60, 704} becomes {100, 664}.
    if (sizes.size() == 2 && sizes[0] < 100) Splitter1->setSizes({100, sizes[0] + sizes[1] - 100});
}

void TPlaylistForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The right-hand controls are anchored to Panel4's right edge. For example, at p 764 framepos
    // is 557 px wide, Image55 sits at x 568 and VolBar at x 592.
    const int p = Panel4->width();
    // The seek slider never gets narrower than 20 px.
    framepos->setFixedWidth(qMax(20, p - 207));
    Image55->move(p - 196, Image55->y());
    Label6->move(p - 192, Label6->y());
    VolBar->move(p - 172, VolBar->y());
    SpeedButton15->move(p - 102, SpeedButton15->y());
    Image34->move(p - 58, Image34->y());
    FontSizeBar->move(p - 58, FontSizeBar->y());
    FontSizeLabel->move(p - 80, FontSizeLabel->y());
}

void TPlaylistForm::mousePressEvent(QMouseEvent* event)
{
    // This drags the frameless window by its own background. windowHandle can be null before the
    // window is shown, so it is checked.
    if (event->button() == Qt::LeftButton && windowHandle()) windowHandle()->startSystemMove();
}

bool TPlaylistForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress;
    const bool mouseEvent = press || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease ||
                            type == QEvent::MouseButtonDblClick;
    // Only mouse events are handled; anything else takes the default path.
    if (!mouseEvent) return QWidget::eventFilter(watched, event);
    auto mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const bool left = mouse->buttons() & Qt::LeftButton;
    if (watched == CatBox->viewport()) {
        // Below the last item there is no index, so the row is estimated from the scroll bar value
        // plus the rows down; it can exceed the count, and callers check it.
        const int row = CatBox->indexAt(at).isValid() ? CatBox->indexAt(at).row()
                                                        : CatBox->verticalScrollBar()->value() + at.y() / ListRowHeight;
        if (press && mouse->button() == Qt::MiddleButton) {
            CatBoxMiddleClick(row);
            return true;
        }
        // Consuming the double click keeps the list's own double-click handling from running while
        // the rename editor opens.
        if (type == QEvent::MouseButtonDblClick) {
            CatBoxDblClick(row);
            return true;
        }
        // The click acts on release, so the list has already moved its current row on the press
        // that was passed through.
        if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            if (ignoreNextRelease_) ignoreNextRelease_ = false;
            else CatBoxClick();
        }
        if (type == QEvent::MouseMove)
            CatBox->setToolTip(at.x() < 18 ? "Double-Click Icon to Rename Playlist or Playlist Folder.\n\nSingle-Click "
                                             "icon to select and then use middle mouse button to move."
                                           : QString());
        return false;
    }
    // A middle press on a file moves its library record to the row under the pointer, or does
    // nothing when no row is there.
    if (watched == FileBox->viewport() && press && mouse->button() == Qt::MiddleButton) {
        const QModelIndex under = FileBox->indexAt(at);
        FileBoxMiddleClick(under.isValid() ? under.row() : -1);
        return true;
    }
    if ((watched == framepos || watched == VolBar) && (press || type == QEvent::MouseMove)) {
        // All slider input is consumed, so the sliders' own dragging never runs; a right press
        // does nothing.
        if (press && mouse->button() == Qt::RightButton) return true;
        if (watched == VolBar) {
            if (press) Label6->clear();
            // A press sets the volume at once; a left-button drag passes true for its last
            // argument.
            if (press || left) SetVolumeAtPixel(app_, VolBar, at.x(), !press);
            return true;
        }
        // Without a loaded file the seek bar ignores all input.
        if (!app_.state.FileLoaded) return true;
        // Hovering shows the time under the pointer in Label4 and Label3; a press or a left drag
        // seeks.
        if (!press) ShowSeekHover(framepos, at.x(), Label4, Label3);
        if (press || left) SeekToPixel(app_, framepos, at.x());
        return true;
    }
    if (watched == Label6 && press) {
        ToggleMute(app_, Label6, VolBar);
        return true;
    }
    // A left press on the control panel commits a pending rename; the event still passes on.
    if (watched == Panel4 && press && mouse->button() == Qt::LeftButton) CatName();
    if (watched == FontSizeBar && (press || (type == QEvent::MouseMove && left))) {
        SetSubtitleSizeAtPixel(app_, FontSizeBar, at.x());
        return true;
    }
    // Buttons other than left open the subtitle font choice; a left click passes through to the
    // Subtitles1 connection.
    if (watched == Image34 && press && mouse->button() != Qt::LeftButton) {
        ChooseSubtitleFont(app_);
        return true;
    }
    if (type == QEvent::MouseMove && (watched == HC || HCSections.contains(watched))) {
        // Between the left edges of "Elapsed" and "Duration" the header explains the column.
        const int x = static_cast<QWidget*>(watched)->mapTo(HC, at).x();
        const bool overElapsed = x >= HCSections[1]->x() && x < HCSections[2]->x();
        const QString hint = overElapsed ? QString("Double-clicking the file in this column will\nplay the file from the "
                                                   "elapsed time.\n\nClick to toggle 'Preserve Maximum Elapsed Time' "
                                                   "Currently ") + (elapsed->isChecked() ? "On" : "Off")
                                         : QString();
        HC->setToolTip(hint);
        for (QToolButton* section : std::as_const(HCSections)) section->setToolTip(hint);
        return false;
    }
    if (watched == SpeedButton13 && press && mouse->button() == Qt::RightButton) {
        app_.Form1->SpeedButton13RightClick();
        return true;
    }
    // Left presses on the title bar or its caption start a system move of the frameless window.
    if ((watched == Panel1 || watched == Label5) && press && mouse->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
