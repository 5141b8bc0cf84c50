// The playlist editor's title bar, category pane, file list and mirrored controls, and how their mouse events reach the handlers.
#include "app/PlaylistEditor.h"

#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "desktop/ShutDown.h"
#include "app/AudioControls.h"
#include "effects/EffectsToggles.h"
#include "app/VideoControls.h"
#include "playback/Library.h"
#include "library/LibraryRecord.h"
#include "library/PlaylistStore.h"
#include "app/FileList.h"
#include "app/TransportBars.h"
#include "platform/Dialogs.h"
#include "platform/DropTarget.h"
#include "platform/Icons.h"
#include "platform/MediaPlayer.h"
#include "platform/Panel.h"
#include "platform/Pointer.h"
#include "platform/Shell.h"
#include "platform/Widgets.h"
#include "app/DevicePicker.h"
#include "playback/Transport.h"
#include "app/SubtitleWindow.h"

#include <QAction>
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
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

namespace {

// The dark tint for icons drawn on the light tool bar and control panel, while TitleColour below
// tints the title bar's buttons against its dark gradient.
const QColor IconColour(40, 40, 48);
const QColor TitleColour(225, 225, 225);

// Tints the named icon in the given colour and passes it, with the object name and tooltip text,
// to makeToolButton, so every icon button in the editor is built the same way.
QToolButton* iconButton(QWidget* parent, const QString& name, const QString& icon, const QColor& colour,
                        const QString& hint)
{
    return makeToolButton(parent, name, Icon(icon, colour), hint);
}

// The light face of the headers and the tool bar on the black window.
QPalette lightPalette()
{
    // Widgets using this palette show its grey face only where autoFillBackground is also set, as
    // the path header, category tool bar, file list header and find panel each do.
    QPalette light;
    light.setColor(QPalette::Window, QColor(228, 228, 232));
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::ButtonText, Qt::black);
    light.setColor(QPalette::Button, QColor(228, 228, 232));
    return light;
}

// The file list's header sections over the columns the rows are drawn in; the last reaches the header's end.
void PlaceHeaderSections(const QList<QToolButton*>& sections, int listWidth, int headerWidth)
{
    // Section edges come from the row column positions for the list's width; for example, elapsed
    // 300, duration 380, last played 460, list 600 and header 620 give sections spanning 0–300,
    // 300–380, 380–460 and 460–620. The qMax(0, …) keeps a width from going negative if two edges
    // cross, the loop stops at four because the five edges bound four sections, and 18 matches the
    // header's fixed height.
    const FileListColumns at = FileColumnsAt(listWidth);
    const int edges[] = {0, at.elapsed, at.duration, at.lastPlayed, qMax(headerWidth, listWidth)};
    for (int i = 0; i < sections.size() && i < 4; ++i)
        sections[i]->setGeometry(edges[i], 0, qMax(0, edges[i + 1] - edges[i]), 18);
}

} // namespace

// Builds the dark draggable strip across the top and the hidden path header under it. The panel
// and label get this editor's event filter so a press and move on either drags the window, and a
// double-click on the label reaches EditorTitleDoubleClicked. The row's buttons mostly forward to
// the main window's own handlers, so clicks here act exactly as they do there.
void PlaylistEditor::buildTitleBar()
{
    titlePanel = new Panel(this, "titlePanel");
    static_cast<Panel*>(titlePanel)->setGradient(QColor(70, 70, 78), QColor(25, 25, 30));
    titlePanel->setFixedHeight(22);
    titlePanel->installEventFilter(this);
    auto row = new QHBoxLayout(titlePanel);
    row->setContentsMargins(6, 1, 2, 1);
    row->setSpacing(0);
    titleLabel = makeLabel(titlePanel, "titleLabel", "Playlist Editor", {}, 12, true);
    titleLabel->setStyleSheet("color: white");
    titleLabel->installEventFilter(this);
    row->addWidget(titleLabel, 1);
    // The tooltip is set to the Off wording when the button is built.
    openOnStartButton = iconButton(titlePanel, "openOnStartButton", "editor-on-start", TitleColour,
                               "Open Playlist Editor on Start.\r\n\r\nCurrently Off.");
    lockButton = iconButton(titlePanel, "lockButton", "lock", TitleColour, "Lock/Unlock the control panels");
    aspectButton = iconButton(titlePanel, "aspectButton", "aspect", TitleColour, QString());
    resetPositionsButton = iconButton(titlePanel, "resetPositionsButton", "restore-places", TitleColour, "Reset to Stored Position");
    fullScreenButton = iconButton(titlePanel, "fullScreenButton", "fullscreen", TitleColour, "Fullscreen/Normal\r\n\r\nShortcut: ESC");
    closeButton = iconButton(titlePanel, "closeButton", "close", TitleColour, "Close the Playlist Editor");
    for (QToolButton* button : {openOnStartButton, lockButton, aspectButton, resetPositionsButton, fullScreenButton, closeButton})
        row->addWidget(button);
    connect(openOnStartButton, &QToolButton::clicked, this, [this] { openOnStartButtonClicked(false); });
    connect(lockButton, &QToolButton::clicked, this, [this] { app_.mainWindow->ToggleLayout(); });
    connect(aspectButton, &QToolButton::clicked, this, [this] { app_.mainWindow->aspectButtonClicked(); });
    connect(resetPositionsButton, &QToolButton::clicked, this, [this] { app_.mainWindow->resetToStoredPositions(); });
    connect(fullScreenButton, &QToolButton::clicked, this, [this] { app_.mainWindow->playerDoubleClicked(); });
    connect(closeButton, &QToolButton::clicked, this, &QWidget::close);
    // The filter lets a right press on this button fit the window to the picture, while a left
    // click still reaches aspectButtonClicked.
    aspectButton->installEventFilter(this);

    pathHeader = new QWidget(this);
    pathHeader->setObjectName("pathHeader");
    pathHeader->setAutoFillBackground(true);
    auto sections = new QHBoxLayout(pathHeader);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(0);
    // One section per folder level from 0 to MaxDepth inclusive; each passes its own level k to
    // pathHeaderSectionClicked. Only level 0 gets text and a fixed width here.
    for (int k = 0; k <= PlaylistStore::MaxDepth; ++k) {
        auto section = new QToolButton(pathHeader);
        section->setAutoRaise(true);
        QFont bold = section->font();
        bold.setBold(true);
        section->setFont(bold);
        section->setFixedHeight(17);
        if (k == 0) {
            section->setText("Root Playlist");
            section->setFixedWidth(85);
        }
        connect(section, &QToolButton::clicked, this, [this, k] { pathHeaderSectionClicked(k); });
        sections->addWidget(section);
        section->hide();   // shown with a folder's path
        pathHeaderSections << section;
    }
    sections->addStretch(1);
    // A height of zero collapses the header, so it takes no room even though its sections exist.
    pathHeader->setFixedHeight(0);
    pathHeader->setPalette(lightPalette());
}

// Builds the left pane: the playlist and folder list, the inline rename edit over it and the tool
// bar under it. It parents itself on paneSplitter, so that splitter must exist before this runs.
// Mouse events on the list's viewport go through eventFilter, which turns presses, releases and
// double-clicks into the CatBox handlers.
void PlaylistEditor::buildCategoryPane()
{
    categoryPanel = new QWidget(paneSplitter);
    categoryPanel->setObjectName("categoryPanel");
    categoryPanel->setMinimumWidth(182);
    auto column = new QVBoxLayout(categoryPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto entries = new EntryList(categoryPanel);
    CatBox = entries;
    CatBox->setObjectName("CatBox");
    CatBox->setFrameShape(QFrame::NoFrame);
    CatBox->setItemDelegate(new EntryDelegate(CatBox));
    CatBox->setUniformItemSizes(true);
    CatBox->setMouseTracking(true);
    CatBox->viewport()->installEventFilter(this);
    // The list's own key navigation and Enter are reported through its signals, so keyboard moves
    // reach the editor without passing through the viewport's mouse filter.
    connect(entries, &EntryList::movedByKey, this, &PlaylistEditor::CatBoxMovedByKey);
    connect(entries, &EntryList::enterPressed, this, &PlaylistEditor::CatBoxEnterPressed);
    folderDropTarget = new DropTarget(CatBox->viewport(), "folderDropTarget");
    connect(folderDropTarget, &DropTarget::dropped, this, &PlaylistEditor::foldersDropped);
    column->addWidget(CatBox, 1);
    // Parenting the rename edit on the viewport lets it sit over a row's text when shown;
    // eventFilter swallows the scrolling keys so the list cannot move beneath it, and Return
    // commits the name.
    nameEdit = new QLineEdit(CatBox->viewport());
    nameEdit->setObjectName("nameEdit");
    nameEdit->setFrame(false);
    nameEdit->hide();
    nameEdit->installEventFilter(this);
    connect(nameEdit, &QLineEdit::returnPressed, this, &PlaylistEditor::commitNameEdit);

    categoryToolBar = new QWidget(categoryPanel);
    categoryToolBar->setObjectName("categoryToolBar");
    categoryToolBar->setPalette(lightPalette());
    categoryToolBar->setAutoFillBackground(true);
    auto tools = new QHBoxLayout(categoryToolBar);
    tools->setContentsMargins(2, 2, 2, 2);
    tools->setSpacing(2);
    // Each entry gives a button's object name, icon, tooltip and action; the loop below lays the
    // buttons out left to right in table order.
    struct Tool { const char* name; const char* icon; const char* hint; std::function<void()> action; };
    const Tool toolList[] = {
        {"newPlaylistButton", "new-playlist", "New Playlist", [this] { createPlaylist(); }},
        {"newFolderButton", "new-folder", "New Playlist Folder", [this] { createFolder(); }},
        {"moveUpLevelButton", "up-level", "Move Playlist Folder Back a Level", [this] { moveEntryUpOrToRoot(false); }},
        {"moveToRootButton", "to-root", "Move Playlist Folder Back to Root", [this] { moveEntryUpOrToRoot(true); }},
        {"deleteEntryButton", "delete", "Delete Item", [this] { deleteEntry(); }},
        {"recoverPlaylistsButton", "recover", "Recover Deleted Playlists", [this] { recoverDeletedPlaylists(); }},
        {"addFilesButton", "add-files", "Add Files...\n\nMedia files into the playlist shown", [this] { addFiles(); }},
        {"addFolderButton", "add-folder", "Add Folder...\n\nA new playlist of the media files in a folder and its subfolders",
         [this] { addFolder(); }},
        {"futureFeatureButton", "aspect", "Planned for a future update", [this] { futureFeatureButtonClicked(); }},
    };
    for (const Tool& tool : toolList) {
        QToolButton* button = iconButton(categoryToolBar, tool.name, tool.icon, IconColour, tool.hint);
        connect(button, &QToolButton::clicked, this, tool.action);
        tools->addWidget(button);
    }
    tools->addStretch(1);
    column->addWidget(categoryToolBar);
}

// Builds the right pane: a header whose sections are placed by hand, the file list and its model,
// a floating find bar, the chapter panel and the list's context menu. The model and delegate share
// one row-context callable, so both draw from the same current-file and file-type settings. Every
// moved item index is routed to fileBoxCurrentChanged, and a plain click on the current row
// reaches FileBoxClicked through the clickActed_ flag that eventFilter clears on each press.
void PlaylistEditor::buildFileList()
{
    auto pane = new QWidget(paneSplitter);
    pane->setObjectName("fileListPanel");
    auto column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    fileListHeader = new QWidget(pane);
    fileListHeader->setObjectName("fileListHeader");
    fileListHeader->setFixedHeight(18);
    fileListHeader->setPalette(lightPalette());
    fileListHeader->setAutoFillBackground(true);
    const char* headers[] = {"Filename", "Elapsed", "Duration", "Last Played"};   // placed over their columns on resize
    // The sections are children of the header but not in its layout; PlaceHeaderSections sets
    // their geometry whenever the header or the list's viewport is resized.
    for (int i = 0; i < 4; ++i) {
        auto section = new QToolButton(fileListHeader);
        section->setText(headers[i]);
        section->setAutoRaise(true);
        connect(section, &QToolButton::clicked, this, [this, i] { fileListHeaderSectionClicked(i); });
        fileListHeaderSections << section;
    }
    column->addWidget(fileListHeader);
    // Mouse tracking on the header and its sections delivers moves with no button held, which the
    // filter needs to swap in the Elapsed column's tooltip as the pointer passes over it.
    fileListHeader->setMouseTracking(true);
    fileListHeader->installEventFilter(this);
    for (QToolButton* section : std::as_const(fileListHeaderSections)) {
        section->setMouseTracking(true);
        section->installEventFilter(this);
    }

    // Each call reads the current file, the Show File Types check and the model anew rather than
    // taking a snapshot here. It dereferences ShowFileTypes and FileModel, which are only created
    // further down this method, so nothing may call it before both exist.
    const auto rowContext = [this] {
        FileRowContext context;
        context.currentFile = app_.state.CurrentFile;
        context.showFileTypes = ShowFileTypes->isChecked();
        context.monthNames = &app_.state.MonthNames;
        context.fileExists = [this](const QString& f) { return FileModel->fileExists(f); };
        return context;
    };
    FileModel = new FileListModel(this);
    FileModel->setRowContext(rowContext);
    FileBox = new QListView(pane);
    FileBox->setObjectName("FileBox");
    FileBox->setModel(FileModel);
    FileBox->setUniformItemSizes(true);
    FileBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FileBox->setFrameShape(QFrame::NoFrame);
    FileBox->setItemDelegate(new FileRowDelegate(rowContext, FileBox));
    FileBox->viewport()->installEventFilter(this);
    // With a custom policy the list emits customContextMenuRequested with a point in viewport
    // coordinates, which is why the popup maps through the viewport.
    FileBox->setContextMenuPolicy(Qt::CustomContextMenu);
    // Every move of the item index acts as a click: keys, type-ahead and the mouse alike.
    connect(FileBox->selectionModel(), &QItemSelectionModel::currentChanged, this, &PlaylistEditor::fileBoxCurrentChanged);
    connect(FileBox, &QListView::clicked, this, [this] {
        if (!std::exchange(clickActed_, false)) FileBoxClicked();   // a click on the row already at the item index
    });
    connect(FileBox, &QListView::doubleClicked, this, &PlaylistEditor::FileBoxDoubleClicked);
    DropFileTarget = new DropTarget(FileBox->viewport(), "DropFileTarget");
    connect(DropFileTarget, &DropTarget::dropped, this, &PlaylistEditor::filesDropped);
    column->addWidget(FileBox, 1);

    // The find bar is a child of the list, so it floats over the rows at a fixed 260 by 26 instead
    // of taking layout space, and it stays hidden until showFindPanel.
    findPanel = new QWidget(FileBox);
    findPanel->setObjectName("findPanel");
    findPanel->setAutoFillBackground(true);
    findPanel->setPalette(lightPalette());   // the count reads on the bar as on the headers
    auto find = new QHBoxLayout(findPanel);
    find->setContentsMargins(2, 2, 2, 2);
    findEdit = new QLineEdit(findPanel);
    findEdit->setObjectName("findEdit");
    auto close = new QToolButton(findPanel);
    close->setObjectName("closeFindButton");
    close->setIcon(Icon("close", IconColour));
    findCountLabel = new QLabel(findPanel);
    findCountLabel->setObjectName("findCountLabel");
    find->addWidget(findEdit);
    find->addWidget(findCountLabel);
    find->addWidget(close);
    findPanel->resize(260, 26);
    findPanel->hide();
    connect(findEdit, &QLineEdit::textChanged, this, &PlaylistEditor::findEditChanged);
    connect(findEdit, &QLineEdit::returnPressed, this, &PlaylistEditor::findNext);
    connect(close, &QToolButton::clicked, this, &PlaylistEditor::closeFindButtonClicked);
    findEdit->installEventFilter(this);   // Esc closes the bar
    // Built after FileBox exists because placeChapterPanel, run from the viewport's resize in
    // eventFilter, positions it against the list.
    buildChapterPanel();

    fileListMenu = new QMenu(this);
    addFilesAction = addMenuItem(fileListMenu, "addFilesAction", "Add Files...");
    addFolderAction = addMenuItem(fileListMenu, "addFolderAction", "Add Folder...");
    connect(addFilesAction, &QAction::triggered, this, &PlaylistEditor::addFiles);
    connect(addFolderAction, &QAction::triggered, this, &PlaylistEditor::addFolder);
    fileListMenu->addSeparator();
    QMenu* options = fileListMenu->addMenu("Options");
    // The toggled connections below mirror each option into app_.state. They are made after the
    // initial check states are set, so those starting values are not pushed into the state here;
    // only later changes are.
    ShowNewFiles = addCheckItem(options, "ShowNewFiles", "Only Show New Files in History", true);
    HideWatchedFiles = addCheckItem(options, "HideWatchedFiles", "Hide Watched Files", false);
    connect(HideWatchedFiles, &QAction::toggled, this, [this](bool on) { app_.state.HideWatchedFiles = on; });
    ClosePlaylist = addCheckItem(options, "ClosePlaylist", "Close Playlist on Full Screen", true);
    connect(ClosePlaylist, &QAction::toggled, this, [this](bool on) { app_.state.CloseEditorWhenMaximised = on; });
    SavetoHistory = addCheckItem(options, "SavetoHistory", "Save to History", true);
    IgnoreJump = addCheckItem(options, "IgnoreJump", "Ignore Jump", false);
    preserveMaxElapsed = addCheckItem(options, "preserveMaxElapsed", "Preserve Maximum Elapsed Time", true);
    resetElapsed = addCheckItem(options, "resetElapsed", "Reset Elapsed to Zero after File Viewed", true);
    connect(SavetoHistory, &QAction::toggled, this, [this](bool on) { app_.state.SaveToHistory = on; });
    connect(IgnoreJump, &QAction::toggled, this, [this](bool on) { app_.state.IgnoreJump = on; });
    connect(preserveMaxElapsed, &QAction::toggled, this, [this](bool on) { app_.state.PreserveMaxElapsed = on; });
    connect(resetElapsed, &QAction::toggled, this, [this](bool on) { app_.state.ResetElapsed = on; });
    ShowFileTypes = addCheckItem(options, "ShowFileTypes", "Show File Types", true);
    // Using triggered rather than toggled means only a user's pick refreshes the list through
    // CatBoxClicked, while a setChecked from code changes the check without a rebuild.
    connect(ShowNewFiles, &QAction::triggered, this, &PlaylistEditor::CatBoxClicked);
    connect(HideWatchedFiles, &QAction::triggered, this, &PlaylistEditor::CatBoxClicked);
    connect(ShowFileTypes, &QAction::triggered, this, &PlaylistEditor::CatBoxClicked);
    options->addSeparator();
    ResetSelectedtoNotViewed = addMenuItem(options, "ResetSelectedtoNotViewed", "Reset Selected to 'New Files'");
    SetSelectedFilesViewCount = addMenuItem(options, "SetSelectedFilesViewCount", "Set Selected Files View Count");
    newFilesThresholdAction = addMenuItem(options, "newFilesThresholdAction", "'New Files' are Files Viewed up to ?? Times");
    options->addSeparator();
    selectedToCurrentAspectAction = addMenuItem(options, "selectedToCurrentAspectAction", "Selected Files to Current Aspect Ratio");
    selectedToCurrentZoomAction = addMenuItem(options, "selectedToCurrentZoomAction", "Selected Files to Current Zoom Settings");
    // The flag picks between resetting the selection to new files (false) and setting an explicit
    // view count (true).
    connect(ResetSelectedtoNotViewed, &QAction::triggered, this, [this] { changeSelectedViewCounts(false); });
    connect(SetSelectedFilesViewCount, &QAction::triggered, this, [this] { changeSelectedViewCounts(true); });
    connect(newFilesThresholdAction, &QAction::triggered, this, &PlaylistEditor::askNewFilesThreshold);
    // The flag picks between pinning the current aspect ratio (false) and the current zoom (true)
    // to the selected files.
    connect(selectedToCurrentAspectAction, &QAction::triggered, this, [this] { pinAspectOrZoomToSelected(false); });
    connect(selectedToCurrentZoomAction, &QAction::triggered, this, [this] { pinAspectOrZoomToSelected(true); });
    fileListMenu->addSeparator();
    // The flag picks between playing the selection now (true) and only queueing it (false).
    playSelectedAction = fileListMenu->addAction("Play Selected", this, [this] { queueSelectedFiles(true); });
    queueSelectedAction = fileListMenu->addAction("Que Selected", this, [this] { queueSelectedFiles(false); });
    clearQueuedAction = fileListMenu->addAction("Clear Queued", this, &PlaylistEditor::clearQueuedFiles);
    removeSelectedAction = fileListMenu->addAction("Remove from", QKeySequence::Delete, this, &PlaylistEditor::removeSelectedFiles);
    fileListMenu->addSeparator();
    markWatchedAction = addMenuItem(fileListMenu, "markWatchedAction", "Mark Watched");
    markUnwatchedAction = addMenuItem(fileListMenu, "markUnwatchedAction", "Mark Unwatched");
    connect(markWatchedAction, &QAction::triggered, this, [this] { markSelectedWatched(true); });
    connect(markUnwatchedAction, &QAction::triggered, this, [this] { markSelectedWatched(false); });
    fileListMenu->addSeparator();
    linkSelectedAction = addMenuItem(fileListMenu, "linkSelectedAction", "Link Selected Files");
    unlinkSelectedAction = addMenuItem(fileListMenu, "unlinkSelectedAction", "Unlink Selected Files");
    pseudonym = addMenuItem(fileListMenu, "pseudonym", "Give selected a pseudonym");
    connect(linkSelectedAction, &QAction::triggered, this, &PlaylistEditor::linkSelectedFiles);
    connect(unlinkSelectedAction, &QAction::triggered, this, &PlaylistEditor::unlinkSelectedFiles);
    connect(pseudonym, &QAction::triggered, this, &PlaylistEditor::giveSelectedPseudonym);
    QAction* copySkipRanges = addMenuItem(fileListMenu, "copySkipRangesAction", "Copy Skip Ranges to Selected Files");
    connect(copySkipRanges, &QAction::triggered, this, &PlaylistEditor::copySkipRangesToSelected);
    fileListMenu->addSeparator();
    openContainingFolderAction = fileListMenu->addAction("Open Containing Folder", QKeySequence("Ctrl+O"), this,
                                                 &PlaylistEditor::openContainingFolder);
    findAction = fileListMenu->addAction("Find", QKeySequence("Ctrl+F"), this, &PlaylistEditor::showFindPanel);
    // A widget shortcut fires only while FileBox has focus, and the action must be added to
    // FileBox for its key to be live there at all.
    for (QAction* action : {removeSelectedAction, openContainingFolderAction, findAction}) {
        action->setShortcutContext(Qt::WidgetShortcut);   // the file list's keys, not the whole window's
        FileBox->addAction(action);
    }
    connect(fileListMenu, &QMenu::aboutToShow, this, &PlaylistEditor::fileListMenuAboutToShow);
    // The menu greys out what needs a selection only while it shows: the keys check the selection themselves.
    connect(fileListMenu, &QMenu::aboutToHide, this, [this] {
        // The Find action is left out because it needs no selection; these two are enabled again
        // when the menu closes, so their keys keep working between popups.
        for (QAction* keyed : {removeSelectedAction, openContainingFolderAction}) keyed->setEnabled(true);
    });
    connect(FileBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { fileListMenu->popup(FileBox->viewport()->mapToGlobal(at)); });
    // Shift+F10 opens the menu as the Menu key does, over the row that has the keyboard's focus.
    auto menuKey = new QAction(FileBox);
    menuKey->setObjectName("fileListMenuKey");
    menuKey->setShortcut(QKeySequence("Shift+F10"));
    menuKey->setShortcutContext(Qt::WidgetShortcut);
    FileBox->addAction(menuKey);
    connect(menuKey, &QAction::triggered, this, [this] {
        const QModelIndex row = FileBox->currentIndex();
        // With no current row the menu opens at the viewport's top left corner; otherwise it opens
        // at the centre of that row's rectangle, which is already in viewport coordinates as the
        // popup handler expects.
        emit FileBox->customContextMenuRequested(row.isValid() ? FileBox->visualRect(row).center() : QPoint(0, 0));
    });
}

// Builds the bottom control panel that mirrors the main window's transport, seek bar, volume,
// effects and subtitle controls. Widgets are placed at fixed pixel positions rather than in a
// layout, and clicks go straight to the same MainWindow slots its own controls use. Seek, volume,
// mute and font-size input does not use the widgets' own handling; eventFilter intercepts their
// mouse events and calls the shared helpers instead.
void PlaylistEditor::buildControls()
{
    controlPanel = new Panel(this, "controlPanel");
    controlPanel->setGradient(QColor(225, 225, 230), QColor(170, 170, 178));
    controlPanel->setFixedHeight(45);
    MainWindow& main = *app_.mainWindow;
    // Every button made this way sits on the lower row at y 23; the x values step by 22 pixels,
    // with a wider gap before the skip and jump group.
    auto button = [this](const QString& name, const QString& icon, const QString& hint, int x) {
        QToolButton* made = iconButton(controlPanel, name, icon, IconColour, hint);
        made->move(x, 23);
        return made;
    };
    playButton = button("playButton", "play", "Play", 4);
    pauseButton = button("pauseButton", "pause", "Pause", 26);
    previousButton = button("previousButton", "previous", "Previous file in playlist", 48);
    stopButton = button("stopButton", "stop", "Stop", 70);
    nextButton = button("nextButton", "next", "Next file in playlist", 92);
    skipBackButton = button("skipBackButton", "skip-back", "Skip backwards", 120);
    skipForwardButton = button("skipForwardButton", "skip-forward", "Skip forwards", 142);
    jumpBackButton = button("jumpBackButton", "jump-back", "Jump Back", 164);
    jumpForwardButton = button("jumpForwardButton", "jump-forward", "Jump Forward", 186);
    connect(playButton, &QToolButton::clicked, &main, &MainWindow::playButtonClicked);
    connect(pauseButton, &QToolButton::clicked, &main, &MainWindow::pauseButtonClicked);
    connect(previousButton, &QToolButton::clicked, &main, &MainWindow::previousButtonClicked);
    connect(stopButton, &QToolButton::clicked, &main, &MainWindow::stopButtonClicked);
    connect(nextButton, &QToolButton::clicked, &main, &MainWindow::nextButtonClicked);
    const QToolButton* skips[] = {skipBackButton, skipForwardButton, jumpBackButton, jumpForwardButton};
    // Tags 1 to 4 follow the array order: skip back, skip forward, jump back, jump forward. Each
    // button reports press, release and click, so MainWindow can act on a held button as well as
    // on a single click.
    for (int tag = 1; tag <= 4; ++tag) {
        // Capturing main by reference is tied to main's lifetime, since main is also the context
        // object that ends the connection.
        connect(skips[tag - 1], &QToolButton::pressed, &main, [&main, tag] { main.stepButtonPressed(tag); });
        connect(skips[tag - 1], &QToolButton::released, &main, &MainWindow::stepButtonReleased);
        connect(skips[tag - 1], &QToolButton::clicked, &main, [&main, tag] { main.stepButtonClicked(tag); });
    }
    framepos = makeSlider(controlPanel, "framepos", Qt::Horizontal, 0, 0, 0, {4, 3, 505, 18});
    // The hint is built with false when the button is first created.
    audioEffectsIcon = iconButton(controlPanel, "audioEffectsIcon", "speaker", IconColour, AudioEffectsHint(false));
    audioEffectsIcon->move(516, 2);
    connect(audioEffectsIcon, &QToolButton::clicked, &main, &MainWindow::audioEffectsIconClicked);
    audioEffectsMenu = new QMenu(this);
    audioEffectsMenu->setObjectName("audioEffectsMenu");
    audioControlsAction = addMenuItem(audioEffectsMenu, "audioControlsAction", "Audio Controls");
    connect(audioControlsAction, &QAction::triggered, this, [this] { app_.audioControls->bringUp(); });
    audioEffectsMenu->addSeparator();
    enableEffectsForSelectedAction = addMenuItem(audioEffectsMenu, "enableEffectsForSelectedAction", "Enable audio effects for selected media");
    disableEffectsForSelectedAction = addMenuItem(audioEffectsMenu, "disableEffectsForSelectedAction", "Disable audio effects for selected media");
    defaultEffectsForSelectedAction = addMenuItem(audioEffectsMenu, "defaultEffectsForSelectedAction", "Reset to default for selected files");
    // The enable, disable and default items pass "1", "2" and a null string; the night mode group
    // below uses the same three values.
    connect(enableEffectsForSelectedAction, &QAction::triggered, this, [this] { pinAudioEffectsToSelected("1"); });
    connect(disableEffectsForSelectedAction, &QAction::triggered, this, [this] { pinAudioEffectsToSelected("2"); });
    connect(defaultEffectsForSelectedAction, &QAction::triggered, this, [this] { pinAudioEffectsToSelected(QString()); });
    audioEffectsMenu->addSeparator();
    nightModeForSelectedAction = addMenuItem(audioEffectsMenu, "nightModeForSelectedAction", "Night Mode on for selected media");
    noNightModeForSelectedAction = addMenuItem(audioEffectsMenu, "noNightModeForSelectedAction", "Night Mode off for selected media");
    defaultNightModeForSelectedAction =
        addMenuItem(audioEffectsMenu, "defaultNightModeForSelectedAction", "Night Mode as it is for selected media");
    connect(nightModeForSelectedAction, &QAction::triggered, this, [this] { pinNightModeToSelected("1"); });
    connect(noNightModeForSelectedAction, &QAction::triggered, this, [this] { pinNightModeToSelected("2"); });
    connect(defaultNightModeForSelectedAction, &QAction::triggered, this, [this] { pinNightModeToSelected(QString()); });
    // Left click goes to MainWindow's audio effects handler, while right click opens this per-file
    // effects menu at the pointer.
    audioEffectsIcon->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(audioEffectsIcon, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { audioEffectsMenu->popup(audioEffectsIcon->mapToGlobal(at)); });
    videoEffectsIcon = iconButton(controlPanel, "videoEffectsIcon", "video-off", IconColour, VideoEffectsHint(false));
    videoEffectsIcon->move(516, 23);
    connect(videoEffectsIcon, &QToolButton::clicked, &main, &MainWindow::videoEffectsIconClicked);
    videoEffectsIcon->setContextMenuPolicy(Qt::CustomContextMenu);
    // The video icon has no menu; a right click just brings up the video controls window.
    connect(videoEffectsIcon, &QWidget::customContextMenuRequested, this, [this] { app_.videoControls->bringUp(); });
    // The mute label shows no text when built and is red; a press on it toggles mute through the
    // event filter.
    muteLabel = makeLabel(controlPanel, "muteLabel", QString(), {591, 25, 14, 16}, 11, true);
    muteLabel->setStyleSheet("color: red");
    VolBar = makeSlider(controlPanel, "VolBar", Qt::Horizontal, 0, 400, 400, {540, 3, 65, 18});
    outputDeviceButton = iconButton(controlPanel, "outputDeviceButton", "output-device", IconColour, "Select Audio Output Device..");
    outputDeviceButton->move(610, 2);
    connect(outputDeviceButton, &QToolButton::clicked, this, [this] { app_.devicePicker->ToggleNear(*this); });
    subtitlesIcon = iconButton(controlPanel, "subtitlesIcon", "subtitles", IconColour, "Toggle Subtitles On/Off");
    subtitlesIcon->move(654, 2);
    // The subtitle icon, font size bar and font size label all start hidden. The icon's click
    // triggers the main window's subtitle action, so toggling here and from the main menu run the
    // same code.
    subtitlesIcon->hide();
    connect(subtitlesIcon, &QToolButton::clicked, app_.mainWindow->subtitlesOnAction, &QAction::trigger);
    subtitlesIcon->installEventFilter(this);
    FontSizeBar = makeSlider(controlPanel, "FontSizeBar", Qt::Horizontal, 0, 2600, 400, {654, 26, 42, 14});
    FontSizeBar->hide();
    FontSizeLabel = makeLabel(controlPanel, "FontSizeLabel", "14", {630, 26, 20, 14});
    FontSizeLabel->hide();
    elapsedLabel = makeLabel(controlPanel, "elapsedLabel", "00:00:00", {214, 26, 52, 16});
    hundredthsLabel = makeLabel(controlPanel, "hundredthsLabel", ".00", {266, 26, 24, 16});
    durationLabel = makeLabel(controlPanel, "durationLabel", "00:00:00", {396, 26, 52, 16});
    remainingTimeLabel = makeLabel(controlPanel, "remainingTimeLabel", "00:00:00", {456, 26, 52, 16});
    // The filter makes a left press on the panel commit any open rename, and the custom policy
    // lets a right click open the main window's menu here.
    controlPanel->installEventFilter(this);
    controlPanel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(controlPanel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { app_.mainWindow->mainMenu->popup(controlPanel->mapToGlobal(at)); });
    // Mouse tracking delivers moves with no button held, which the seek bar needs for its hover
    // time; the filter then decides what each press or drag does.
    for (QWidget* watched : std::initializer_list<QWidget*>{framepos, VolBar, muteLabel, FontSizeBar}) {
        watched->installEventFilter(this);
        watched->setMouseTracking(true);
    }
}

void PlaylistEditor::mousePressEvent(QMouseEvent* event)
{
    // Records the button and screen position so a following move can decide whether to start a
    // drag of the window.
    drag_.pressed(event->button(), event->globalPosition().toPoint());
}

void PlaylistEditor::mouseMoveEvent(QMouseEvent* event)
{
    // When drag_ reports a move worth dragging, the window system takes over the move;
    // windowHandle is null until the window has a native handle, so the check stops a crash before
    // it is shown.
    if (drag_.moved(event->buttons(), event->globalPosition().toPoint()) && windowHandle()) windowHandle()->startSystemMove();
}

// The order of checks matters: resizes and key presses are handled first, the wheel next, then
// every remaining non-mouse event is handed to the base class before the mouse is cast. Returning
// true eats the event so the watched widget never sees it; returning false lets the widget handle
// it as usual.
bool PlaylistEditor::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Resizes can arrive from filtered widgets built before the file list, so FileBox is checked
    // for null first.
    if (type == QEvent::Resize && FileBox && watched == FileBox->viewport()) placeChapterPanel();   // bottom right of the list
    if (type == QEvent::Resize && FileBox && (watched == FileBox->viewport() || watched == fileListHeader))
        PlaceHeaderSections(fileListHeaderSections, FileBox->viewport()->width(), fileListHeader->width());
    if (type == QEvent::KeyPress && watched == nameEdit) {
        // Keys the edit leaves alone would reach the list and move it under the open edit.
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only these four keys are eaten; all others return false and reach the edit normally.
        return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    }
    if (type == QEvent::KeyPress && watched == findEdit && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        closeFindButtonClicked();
        return true;
    }
    const bool press = type == QEvent::MouseButtonPress;
    const bool mouseEvent = press || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease ||
                            type == QEvent::MouseButtonDblClick;
    // Both sliders eat every wheel event, so neither moves on its own; the volume steps by ten
    // times the wheel's direction.
    if (type == QEvent::Wheel && (watched == framepos || watched == VolBar)) {
        // As on the main window: the volume steps with its notice, the seek bar ignores the wheel.
        if (watched == VolBar) StepVolume(app_, 10 * WheelDirection(static_cast<QWheelEvent*>(event)->angleDelta()));
        return true;
    }
    if (!mouseEvent) return QWidget::eventFilter(watched, event);
    auto mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const bool left = mouse->buttons() & Qt::LeftButton;
    if (watched == CatBox->viewport()) {
        if (press && mouse->button() == Qt::LeftButton) keyHeldFolder_ = -1;   // a click decides again
        // Off any row, the row is worked out from the scroll bar's value plus the pointer's height
        // over ListRowHeight, taking the scroll value as a row count; for example, a value of 5
        // and y 130 with 26-pixel rows gives row 10. Rows past the last entry can reach the
        // handlers this way.
        const int row = CatBox->indexAt(at).isValid() ? CatBox->indexAt(at).row()
                                                        : CatBox->verticalScrollBar()->value() + at.y() / ListRowHeight;
        // The middle press is eaten so the list does not change its selection while
        // CatBoxMiddleClicked acts on the row under the pointer.
        if (press && mouse->button() == Qt::MiddleButton) {
            CatBoxMiddleClicked(row);
            return true;
        }
        if (type == QEvent::MouseButtonDblClick) {
            CatBoxDoubleClicked(row);
            return true;
        }
        // Acting on release means the press has already reached the list and moved its selection
        // before CatBoxClicked reads it; ignoreNextRelease_ skips exactly one release and then
        // clears itself.
        if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            if (ignoreNextRelease_) ignoreNextRelease_ = false;
            else CatBoxClicked();
        }
        // The tooltip appears only over the icon strip, under 18 pixels from the left edge, and is
        // cleared elsewhere.
        if (type == QEvent::MouseMove)
            CatBox->setToolTip(at.x() < 18 ? "Double-Click Icon to Rename Playlist or Playlist Folder.\n\nSingle-Click "
                                             "icon to select and then use middle mouse button to move."
                                           : QString());
        // Returning false lets the list still select, scroll and show the tooltip for every CatBox
        // event not eaten above.
        return false;
    }
    // Clearing on each press or double-click means the clicked handler only skips FileBoxClicked
    // when something set the flag after this press.
    if (watched == FileBox->viewport() && (press || type == QEvent::MouseButtonDblClick)) clickActed_ = false;
    if (watched == FileBox->viewport() && press && mouse->button() == Qt::MiddleButton) {
        const QModelIndex under = FileBox->indexAt(at);
        // An empty spot passes -1, and the press is eaten so the selection stays as it was.
        FileBoxMiddleClicked(under.isValid() ? under.row() : -1);
        return true;
    }
    // Every press and move on the seek and volume bars is eaten, so the slider's own dragging
    // never runs and the value changes only through these helpers. A right press does nothing at
    // all.
    if ((watched == framepos || watched == VolBar) && (press || type == QEvent::MouseMove)) {
        if (press && mouse->button() == Qt::RightButton) return true;
        if (watched == VolBar) {
            // A press sets the volume at once and a move only does so with the left button held;
            // the last argument is false for the press and true for the drag moves.
            if (press || left) SetVolumeAtPixel(app_, VolBar, at.x(), !press);
            return true;
        }
        // With no file loaded the seek bar swallows the mouse and shows nothing.
        if (!app_.state.FileLoaded) return true;
        // Moves show the time under the pointer in the duration and remaining labels; a press or a
        // left-button drag also seeks there.
        if (!press) ShowSeekHover(framepos, at.x(), durationLabel, remainingTimeLabel);
        if (press || left) SeekToPixel(app_, framepos, at.x());
        return true;
    }
    if (watched == muteLabel && press) {
        ToggleMute(app_);
        return true;
    }
    // The event is not eaten, so the press carries on to the later checks and then to the panel
    // itself.
    if (watched == controlPanel && press && mouse->button() == Qt::LeftButton) commitNameEdit();
    // A press, or a move with the left button held, sets the subtitle size at the pointer's x.
    if (watched == FontSizeBar && (press || (type == QEvent::MouseMove && left))) {
        SetSubtitleSizeAtPixel(app_, FontSizeBar, at.x());
        return true;
    }
    // Only non-left presses are eaten, so a left click still reaches the icon's clicked signal and
    // toggles subtitles.
    if (watched == subtitlesIcon && press && mouse->button() != Qt::LeftButton) {
        ChooseSubtitleFont(app_);
        return true;
    }
    if (type == QEvent::MouseMove && (watched == fileListHeader || fileListHeaderSections.contains(watched))) {
        // Between the left edges of "Elapsed" and "Duration" the header explains the column.
        const int x = static_cast<QWidget*>(watched)->mapTo(fileListHeader, at).x();
        const bool overElapsed = x >= fileListHeaderSections[1]->x() && x < fileListHeaderSections[2]->x();
        const QString hint = overElapsed ? QString("Double-clicking the file in this column will\nplay the file from the "
                                                   "elapsed time.\n\nClick to toggle 'Preserve Maximum Elapsed Time' "
                                                   "Currently ") + (preserveMaxElapsed->isChecked() ? "On" : "Off")
                                         : QString();
        // The same tooltip goes on the header and every section, so it shows whichever widget is
        // under the pointer; the On or Off text is read afresh on each move.
        fileListHeader->setToolTip(hint);
        for (QToolButton* section : std::as_const(fileListHeaderSections)) section->setToolTip(hint);
        return false;
    }
    // Only a right press is eaten here; a left click still reaches aspectButtonClicked through the
    // button's clicked signal.
    if (watched == aspectButton && press && mouse->button() == Qt::RightButton) {
        app_.mainWindow->fitWindowToPicture();
        return true;
    }
    if (watched == titleLabel && event->type() == QEvent::MouseButtonDblClick) {
        EditorTitleDoubleClicked(app_);
        return true;
    }
    // This mirrors the editor's own mousePressEvent and mouseMoveEvent so the title strip drags
    // the window too. Presses are eaten so the label and panel do nothing else with them, while
    // moves return false and still reach them.
    if ((watched == titlePanel || watched == titleLabel) && (press || type == QEvent::MouseMove)) {
        if (press) drag_.pressed(mouse->button(), mouse->globalPosition().toPoint());
        else if (drag_.moved(mouse->buttons(), mouse->globalPosition().toPoint()) && windowHandle()) windowHandle()->startSystemMove();
        return press;
    }
    return QWidget::eventFilter(watched, event);
}
