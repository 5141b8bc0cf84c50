/*
 * Builds and runs the player's frameless main window. The constructor makes the title panel,
 * picture area, control panel and popup menu in code and wires them to TForm1's handlers. It also
 * creates three timers: a 10 ms playback tick that FormShow starts, a 1 s hand-off receiver and a
 * 10 ms subtitle tick. Most handlers forward to free functions on the shared app_.state, and a
 * file is requested by setting state.PendingFile. eventFilter routes the children's mouse, drag,
 * drop and wheel events, and presses on bare areas move or resize the window. The first show loads
 * settings and library; closing saves them.
 */
#include "app/MainForm.h"

#include "app/HandOff.h"
#include "app/Moravelle.h"
#include "app/SettingsBinding.h"
#include "app/WindowPlaces.h"
#include "app/flash/FlashForm.h"
#include "app/message/MessageForm.h"
#include "effects/AudioEffectsToggle.h"
#include "effects/AudioForm.h"
#include "effects/VideoForm.h"
#include "library/Library.h"
#include "library/LibraryRecord.h"
#include "library/PlaylistStore.h"
#include "library/editor/PlaylistForm.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Icons.h"
#include "platform/MediaPlayer.h"
#include "platform/Panel.h"
#include "platform/Pointer.h"
#include "platform/ShadowLabel.h"
#include "platform/Widgets.h"
#include "playback/DevicePickerForm.h"
#include "playback/PictureGeometry.h"
#include "playback/PlayRequest.h"
#include "playback/PlaybackTick.h"
#include "playback/Transport.h"
#include "subtitles/SubtitleForm.h"
#include "subtitles/SubLibraryForm.h"
#include "subtitles/Subtitles.h"
#include "subtitles/WordReplace.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {

// Icon tints: light on the dark title gradient, dark on the light control panel gradient.
const QColor TitleIconColour(225, 225, 225);
const QColor PanelIconColour(40, 40, 48);
constexpr int SizingBorder = 4;   // pixels along the frameless window's edges that resize it

// Radio items of one group: choosing one checks it and clears the others.
void makeRadioGroup(QObject* owner, std::initializer_list<QAction*> items)
{
    // The group is parented to owner, so it lives as long as the window without being kept in a
    // member; a QActionGroup is exclusive by default.
    auto group = new QActionGroup(owner);
    for (QAction* item : items) group->addAction(item);
}

// The edges of a window that a press at this point (window coordinates) would drag.
Qt::Edges edgesAt(const QPoint& at, const QSize& size)
{
    // A press in a corner yields two edges: in a 714 by 408 window, (2, 406) gives the left and
    // bottom edges, since 406 is at least 408 - 4.
    Qt::Edges edges;
    if (at.x() < SizingBorder) edges |= Qt::LeftEdge;
    if (at.x() >= size.width() - SizingBorder) edges |= Qt::RightEdge;
    if (at.y() < SizingBorder) edges |= Qt::TopEdge;
    if (at.y() >= size.height() - SizingBorder) edges |= Qt::BottomEdge;
    return edges;
}

} // namespace

TForm1::TForm1(Moravelle& app) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), app_(app)
{
    setObjectName("Form1");
    setWindowTitle("Moravelle");
    setWindowIcon(Icon("moravelle", QColor(128, 0, 0), 64));
    setMinimumSize(300, 200);
    // Start place and size; the panels below are laid out for this 714 by 408 client area until
    // resizeEvent moves them.
    setGeometry(400, 260, 714, 408);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // Auto-filled with the black window colour, so the gaps between the panels show black.
    setAutoFillBackground(true);
    QFont tahoma("Tahoma");
    tahoma.setPixelSize(11);
    setFont(tahoma);

    // Image34's click lambda in buildControlPanel triggers Subtitles1, which only buildPopupMenu
    // creates. This works because the member is read at click time, after all four builders have
    // run.
    buildTitlePanel();
    buildPictureArea();
    buildControlPanel();
    buildPopupMenu();

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // The playback tick is created stopped; FormShow starts it once settings and library are
    // loaded, and FormClose stops it.
    Timer1->setInterval(10);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    // The hand-off receiver runs from the window's creation to the end of the run.
    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    Timer2->start();
    SubTimer = new QTimer(this);
    SubTimer->setObjectName("SubTimer");
    SubTimer->setInterval(10);
    // Subtitles are drawn from their own 10 ms timer, running from construction and independent of
    // the playback tick.
    connect(SubTimer, &QTimer::timeout, this, [this] { SubtitleDisplayTick(app_); });
    SubTimer->start();

    MediaPlayer& player = app_.mp();
    // The player's end-of-media, mouse-down and double-click signals come to this window;
    // eventFilter does not take mp's mouse presses, so they reach the player.
    connect(&player, &MediaPlayer::OnStop, this, &TForm1::mpStop);
    connect(&player, &MediaPlayer::OnMouseDown, this, &TForm1::mpMouseDown);
    connect(&player, &MediaPlayer::OnMouseDoubleClick, this, &TForm1::mpMouseDoubleClick);

    // Called last, once every widget and timer exists.
    FormCreate();
}

TForm1::~TForm1()
{
    // The picture belongs to the player, which outlives the windows.
    if (mp) mp->setParent(nullptr);
}

void TForm1::buildTitlePanel()
{
    // Children are placed at fixed coordinates here; layoutPanels later moves the buttons to the
    // panel's right end as its width changes.
    Panel1 = new Panel(this, "Panel1");
    Panel1->setGeometry(1, 1, 712, 22);
    Panel1->setGradient(QColor(70, 70, 78), QColor(25, 25, 30));
    Label3 = makeLabel(Panel1, "Label3", "Moravelle", {6, 3, 70, 16}, 12, true);
    Label3->setStyleSheet("color: rgb(230, 200, 80)");
    Label3->setToolTip("Please do not press this button.");
    Label5 = makeLabel(Panel1, "Label5", "If it doesn't exist, you have to create it.", {84, 3, 500, 16}, 12, true);
    Label5->setStyleSheet("color: white");
    SpeedButton12 = makeToolButton(Panel1, "SpeedButton12", Icon("lock", TitleIconColour), "Lock/Unlock the control panels");
    SpeedButton13 = makeToolButton(Panel1, "SpeedButton13", Icon("aspect", TitleIconColour),
                               "Set Default Aspect Ratio..\r\n\r\nRight-Click to fit window to current Aspect Ratio.");
    Image3 = makeToolButton(Panel1, "Image3", Icon("restore-places", TitleIconColour), "Reset to Stored Position");
    SpeedButton10 = makeToolButton(Panel1, "SpeedButton10", Icon("minimise", TitleIconColour), QString());
    SpeedButton3 = makeToolButton(Panel1, "SpeedButton3", Icon("fullscreen", TitleIconColour),
                              "Fullscreen/Normal\r\n\r\nShortcut: ESC");
    SpeedButton1 = makeToolButton(Panel1, "SpeedButton1", Icon("close", TitleIconColour), QString());
    connect(SpeedButton12, &QToolButton::clicked, this, &TForm1::SpeedButton12Click);
    connect(SpeedButton13, &QToolButton::clicked, this, &TForm1::SpeedButton13Click);
    connect(Image3, &QToolButton::clicked, this, &TForm1::ResettoStoredPositions1Click);
    connect(SpeedButton10, &QToolButton::clicked, this, &TForm1::SpeedButton10Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TForm1::SpeedButton3Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    // Filtered so presses on the title bar and its labels move or resize the window, Label3 gets
    // its click, and the aspect button gets its right-click.
    for (QWidget* watched : std::initializer_list<QWidget*>{Panel1, Label3, Label5, SpeedButton13})
        watched->installEventFilter(this);
}

void TForm1::buildPictureArea()
{
    MediaPanel = new Panel(this, "MediaPanel");
    MediaPanel->setGeometry(1, 25, 712, 335);
    MediaPanel->setColor(Qt::black);
    MediaPanel->installEventFilter(this);
    mp = app_.mp().view();
    // The player's own view is reparented into the picture panel; the destructor takes it out
    // again before the panel is deleted.
    mp->setParent(MediaPanel);
    mp->setObjectName("mp");
    mp->setGeometry(MediaPanel->rect());
    mp->setAcceptDrops(true);
    mp->installEventFilter(this);
    // Panel5 is the thin progress strip along the picture's bottom, placed by layoutPanels, with
    // Panel7 inside it; while Panel5 shows, FormResize keeps the picture 5 pixels above the
    // bottom.
    Panel5 = new Panel(MediaPanel, "Panel5");
    Panel5->setColor(QColor(20, 20, 20));
    Panel5->hide();
    Panel7 = new Panel(Panel5, "Panel7");
    Panel7->setColor(QColor(40, 90, 220));
    // Panel4 is the hidden holder of the large TimeLeftLabel.
    Panel4 = new Panel(MediaPanel, "Panel4");
    Panel4->hide();
    TimeLeftLabel = makeLabel(Panel4, "TimeLeftLabel", "00:00:00", {0, 0, 80, 20}, 16, true);
    TimeLeftLabel->setStyleSheet("color: yellow");
}

void TForm1::buildControlPanel()
{
    Panel3 = new Panel(this, "Panel3");
    Panel3->setGeometry(1, 362, 712, 45);
    Panel3->setGradient(QColor(225, 225, 230), QColor(170, 170, 178));
    Panel3->installEventFilter(this);
    // Each control panel button is 20 by 20 at the given place, tinted with the panel colour.
    auto button = [this](const QString& name, const QString& icon, const QString& hint, int x, int y) {
        QToolButton* made = makeToolButton(Panel3, name, Icon(icon, PanelIconColour), hint);
        made->setGeometry(x, y, 20, 20);
        return made;
    };
    // The seek bar is made with an empty range, 0 to 0; presses and moves on it go through
    // eventFilter to SeekToPixel, not to the slider's own dragging.
    framepos = makeSlider(Panel3, "framepos", Qt::Horizontal, 0, 0, 0, {4, 3, 505, 18});
    Image55 = button("Image55", "speaker", "Turn audio effects on.\n\nMay cause problems with some media, if so, "
                                           "turn off again.\n\nRight-Click to access audio controls", 516, 2);
    Label6 = makeLabel(Panel3, "Label6", QString(), {520, 4, 14, 16}, 11, true);
    Label6->setStyleSheet("color: red");
    VolBar = makeSlider(Panel3, "VolBar", Qt::Horizontal, 0, 400, 400, {540, 3, 65, 18});
    SpeedButton15 = button("SpeedButton15", "output-device", "Select Audio Output Device..", 610, 2);

    SpeedButton5 = button("SpeedButton5", "play", "Play", 4, 23);
    SpeedButton7 = button("SpeedButton7", "pause", "Pause", 26, 23);
    SpeedButton8 = button("SpeedButton8", "previous", "Previous file in playlist", 48, 23);
    SpeedButton11 = button("SpeedButton11", "stop", QString(), 70, 23);
    SpeedButton9 = button("SpeedButton9", "next", "Next file in playlist", 92, 23);
    SpeedButton4 = button("SpeedButton4", "skip-back", "Skip backwards\r\n\r\nHold down for 2+ secs to change.", 120, 23);
    SpeedButton6 = button("SpeedButton6", "skip-forward", "Skip forwards\r\n\r\nHold down for 2+ secs to change.", 142, 23);
    SpeedButton16 = button("SpeedButton16", "jump-back", "Jump Back\r\n\r\nHold down for 2+ secs to change.", 164, 23);
    SpeedButton17 = button("SpeedButton17", "jump-forward", "Jump Forward\r\n\r\nHold down for 2+ secs to change.", 186, 23);
    SpeedButton14 = button("SpeedButton14", "playlist", "Playlist", 632, 2);
    Image34 = button("Image34", "subtitles", "Toggle Subtitles On/Off\r\n\r\nRight-Click to change font.", 654, 2);
    Image34->hide();
    connect(Image34, &QToolButton::clicked, this, [this] { Subtitles1->trigger(); });   // as the menu item does
    Image34->installEventFilter(this);
    // The volume and font size bars are also driven from eventFilter by pixel position rather than
    // by their own dragging.
    FontSizeBar = makeSlider(Panel3, "FontSizeBar", Qt::Horizontal, 0, 2600, 400, {654, 26, 42, 14});
    FontSizeBar->setToolTip("Subtitle Font Size");
    FontSizeBar->hide();
    FontSizeBar->installEventFilter(this);
    FontSizeBar->setMouseTracking(true);
    FontSizeBar->setFocusPolicy(Qt::NoFocus);
    FontSizeLabel = makeLabel(Panel3, "FontSizeLabel", "14", {630, 26, 20, 14});
    FontSizeLabel->hide();
    // The jump amount editor starts hidden with the text 20; Enter commits it through
    // CommitJumpEdit, and a press on the bare control panel hides it again.
    JumpEdit = new QLineEdit("20", Panel3);
    JumpEdit->setObjectName("JumpEdit");
    JumpEdit->setGeometry(0, 24, 31, 18);
    JumpEdit->hide();
    connect(JumpEdit, &QLineEdit::returnPressed, this, &TForm1::JumpEditEnter);
    Label1 = makeLabel(Panel3, "Label1", "00:00:00", {214, 26, 52, 16});
    Label16 = makeLabel(Panel3, "Label16", ".00", {266, 26, 24, 16});
    Label4 = makeLabel(Panel3, "Label4", "00:00:00", {396, 26, 52, 16});
    Label2 = makeLabel(Panel3, "Label2", "00:00:00", {456, 26, 52, 16});

    connect(SpeedButton5, &QToolButton::clicked, this, &TForm1::SpeedButton5Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TForm1::SpeedButton7Click);
    connect(SpeedButton11, &QToolButton::clicked, this, &TForm1::SpeedButton11Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TForm1::SpeedButton8Click);
    connect(SpeedButton9, &QToolButton::clicked, this, &TForm1::SpeedButton9Click);
    connect(SpeedButton14, &QToolButton::clicked, this, &TForm1::SpeedButton14Click);
    connect(SpeedButton15, &QToolButton::clicked, this, &TForm1::SpeedButton15Click);
    connect(Image55, &QToolButton::clicked, this, &TForm1::Image55Click);
    const QToolButton* skips[] = {SpeedButton4, SpeedButton6, SpeedButton16, SpeedButton17};
    // Tags 1-4 follow the button order: back and forward skips, then back and forward jumps, the
    // same tags Keys.cpp passes to SkipBy.
    for (int tag = 1; tag <= 4; ++tag) {
        // pressed records the held tag, released clears it and clicked skips; Qt emits released
        // before clicked, so HeldButton is already 0 when SkipClick runs.
        connect(skips[tag - 1], &QToolButton::pressed, this, [this, tag] { SpeedButton6MouseDown(tag); });
        connect(skips[tag - 1], &QToolButton::released, this, &TForm1::SpeedButton6MouseUp);
        connect(skips[tag - 1], &QToolButton::clicked, this, [this, tag] { SkipClick(tag); });
    }
    // Mouse tracking lets moves without a button held reach eventFilter too, which the seek bar's
    // hover times need.
    for (QWidget* bar : std::initializer_list<QWidget*>{framepos, VolBar, Label6, Image55}) {
        bar->installEventFilter(this);
        bar->setMouseTracking(true);
    }
    // No focus for the bars, so clicking them does not take keyboard focus from the window.
    framepos->setFocusPolicy(Qt::NoFocus);
    VolBar->setFocusPolicy(Qt::NoFocus);
}

void TForm1::buildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TForm1::PopupMenu1Popup);
    NewFile1 = addMenuItem(PopupMenu1, "NewFile1", "Open File", "Ctrl+O");
    connect(NewFile1, &QAction::triggered, this, &TForm1::NewFile1Click);
    PlaylistEditor1 = addMenuItem(PopupMenu1, "PlaylistEditor1", "Playlist Editor", "Ctrl+P");
    connect(PlaylistEditor1, &QAction::triggered, this, [this] { app_.PlaylistForm->show(); });   // nothing else changes
    ResettoDesktop1 = addMenuItem(PopupMenu1, "ResettoDesktop1", "Reset to Desktop");
    connect(ResettoDesktop1, &QAction::triggered, this, &TForm1::ResettoDesktop1Click);

    QMenu* aspect = PopupMenu1->addMenu("Aspect Ratio");
    const char* aspectItems[][2] = {{"N16x9HDVideoStandard1", "16x9 (HD Video Standard)"},
                                    {"N4x3OldTVStandard1", "4x3 (Old T.V. Standard)"},
                                    {"N14x9Compromise1", "14x9 (Compromise)"},
                                    {"Derived1", "Derived (As Recorded)"},
                                    {"FreeFittoWindow1", "Free (Fit to Window)"},
                                    {"N22x9Cinematic1", "22x9 (Cinematic)"}};
    // Only modes 0-4 are exclusive; AspectItems keeps every item in mode order for
    // PopupMenu1Popup.
    auto radio = new QActionGroup(this);
    for (int mode = 0; mode < AspectModeCount; ++mode) {
        QAction* item = addCheckItem(aspect, aspectItems[mode][0], aspectItems[mode][1], mode == 0);
        if (mode < 5) radio->addAction(item);   // the cinematic item stands outside the group
        // Each item captures its mode index, so choosing it passes that index to
        // FreeFittoWindow1Click.
        connect(item, &QAction::triggered, this, [this, mode] { FreeFittoWindow1Click(mode); });
        AspectItems << item;
    }
    aspect->addSeparator();
    SetasDefault = addMenuItem(aspect, "SetasDefault", "Set as Startup Aspect Ratio");
    connect(SetasDefault, &QAction::triggered, this, &TForm1::SetasDefaultClick);
    aspect->addSeparator();
    StoreAspectRatioforthisFile1 = addMenuItem(aspect, "StoreAspectRatioforthisFile1", "Pin Current Aspect Ratio to this File");
    connect(StoreAspectRatioforthisFile1, &QAction::triggered, this, &TForm1::StoreAspectRatioforthisFile1Click);
    ClearAspectRatioforthisFile1 = addMenuItem(aspect, "ClearAspectRatioforthisFile1", "Unpin Aspect Ratio from this File");
    connect(ClearAspectRatioforthisFile1, &QAction::triggered, this, &TForm1::ClearAspectRatioforthisFile1Click);

    QMenu* actions = PopupMenu1->addMenu("Actions");
    ShowProgressBaronFullscreen =
        addCheckItem(actions, "ShowProgressBaronFullscreen", "Show Progress Bar when Toolbars Hidden", true);
    actions->addSeparator();
    Repeat1 = addCheckItem(actions, "Repeat1", "Repeat", false);
    UpDownArrows = addCheckItem(actions, "UpDownArrows", "Up/Down Arrows Control Volume", false);
    actions->addSeparator();
    TakeSnapshot1 = addMenuItem(actions, "TakeSnapshot1", "Take Snapshot        Alt+PrtScn");
    OpenImageAfter = addCheckItem(actions, "OpenImageAfter", "Open Dazirezida Folder After", true);
    actions->addSeparator();
    StoreWindowPositions1 = addMenuItem(actions, "StoreWindowPositions1", "Store Window Positions");
    connect(StoreWindowPositions1, &QAction::triggered, this, &TForm1::StoreWindowPositions1Click);
    ResettoStoredPositions1 = addMenuItem(actions, "ResettoStoredPositions1", "Reset to Stored Positions");
    connect(ResettoStoredPositions1, &QAction::triggered, this, &TForm1::ResettoStoredPositions1Click);
    actions->addSeparator();
    SetManageFileAssociations1 = addMenuItem(actions, "SetManageFileAssociations1", "Set/Manage File Associations");
    ShutDownWindows = addCheckItem(actions, "ShutDownWindows", "Shut Down Windows", false);
    ShutDownIn1 = addMenuItem(actions, "ShutDownIn1", "Shut Down Windows in ?? Minutes");
    actions->addSeparator();
    ChangeUsername1 = addMenuItem(actions, "ChangeUsername1", "Change Username");

    PopupMenu1->addSeparator();
    Subtitles1 = addCheckItem(PopupMenu1, "Subtitles1", "Subtitles on/off", false);
    QMenu* subtitles = PopupMenu1->addMenu("Configure Subtitles");
    connect(Subtitles1, &QAction::triggered, this, [this] { ToggleSubtitles(app_); });
    LoadSubtitleFile1 = addMenuItem(subtitles, "LoadSubtitleFile1", "Load/Attach Subtitle File");
    connect(LoadSubtitleFile1, &QAction::triggered, this, [this] { LoadSubtitleFile1Click(QString()); });
    RemoveSubtitleFile = addMenuItem(subtitles, "RemoveSubtitleFile", "Remove Subtitle File");
    RemoveSubtitleFile->setVisible(false);
    connect(RemoveSubtitleFile, &QAction::triggered, this, [this] { ::RemoveSubtitleFile(app_); });
    SearchOnline1 = addMenuItem(subtitles, "SearchOnline1", "Search online for Subtitles");
    connect(SearchOnline1, &QAction::triggered, this, [this] { SearchSubtitlesOnline(app_); });
    subtitles->addSeparator();
    Font1 = addMenuItem(subtitles, "Font1", "Font");
    connect(Font1, &QAction::triggered, this, [this] { ChooseSubtitleFont(app_); });
    SubtitlesUpHigh = addCheckItem(subtitles, "SubtitlesUpHigh", "Subtitles Up High", false);
    SubtitleWindow = addCheckItem(subtitles, "SubtitleWindow", "Show Subtitle Window", false);
    connect(SubtitleWindow, &QAction::triggered, this, [this] { SubtitleWindowClick(app_); });
    subtitles->addSeparator();
    ApplyWordReplace1 = addMenuItem(subtitles, "ApplyWordReplace1", "Apply 'Word Replace' Library to Subtitle File");
    connect(ApplyWordReplace1, &QAction::triggered, this, [this] { ConvertSubstoUKEnglish1Click(app_); });
    EditWordReplace1 = addMenuItem(subtitles, "EditWordReplace1", "Edit 'Word Replace' Library");
    connect(EditWordReplace1, &QAction::triggered, this, [this] { app_.SubLibraryForm->AddtoLibrary1Click(); });
    subtitles->addSeparator();
    QMenu* shadow = subtitles->addMenu("Shadow");
    topLeft = addCheckItem(shadow, "topLeft", "Top Left", false);
    topRight = addCheckItem(shadow, "topRight", "Top Right", false);
    BotLeft = addCheckItem(shadow, "BotLeft", "Bottom Left", false);
    BotRight = addCheckItem(shadow, "BotRight", "Bottom Right", true);
    Outline = addCheckItem(shadow, "Outline", "Outline", false);
    // The five shadow positions form one exclusive group, starting on bottom right.
    makeRadioGroup(this, {topLeft, topRight, BotLeft, BotRight, Outline});

    PopupMenu1->addSeparator();
    AudioControls1 = addMenuItem(PopupMenu1, "AudioControls1", "Audio Controls", "F9");
    connect(AudioControls1, &QAction::triggered, this, [this] { app_.AudioForm->show(); });
    VideoControls1 = addMenuItem(PopupMenu1, "VideoControls1", "Video Controls", "F10");
    connect(VideoControls1, &QAction::triggered, this, [this] { app_.VideoForm->show(); });
    PopupMenu1->addSeparator();
    CreateChapterEntry1 = addMenuItem(PopupMenu1, "CreateChapterEntry1", "Create Chapter Entry", "Ctrl+C");
    PopupMenu1->addSeparator();
    QMenu* update = PopupMenu1->addMenu("Update Moravelle");
    CheckForUpdates1 = addMenuItem(update, "CheckForUpdates1", "Check for updates now");
    update->addSeparator();
    QMenu* autoCheck = update->addMenu("Auto Check");
    Daily = addCheckItem(autoCheck, "Daily", "Daily", false);
    Weekly = addCheckItem(autoCheck, "Weekly", "Weekly", true);
    Monthly = addCheckItem(autoCheck, "Monthly", "Monthly", false);
    Never = addCheckItem(autoCheck, "Never", "Never", false);
    // The auto check frequencies form one exclusive group, starting on weekly.
    makeRadioGroup(this, {Daily, Weekly, Monthly, Never});
    InstallDisplayFilters1 = addMenuItem(PopupMenu1, "InstallDisplayFilters1", "Install Display Filters");
    PopupMenu1->addSeparator();
    About1 = addMenuItem(PopupMenu1, "About1", "About");

    // The shortcuts work without the menu open.
    for (QAction* item : {NewFile1, PlaylistEditor1, AudioControls1, VideoControls1, CreateChapterEntry1}) addAction(item);
}

void TForm1::SetLockGlyphs()
{
    // Both lock buttons follow PanelsLocked: a lock when locked, a key otherwise, each in its own
    // window's tint.
    const bool locked = app_.state.PanelsLocked;
    SpeedButton12->setIcon(Icon(locked ? "lock" : "key", TitleIconColour));
    app_.PlaylistForm->SpeedButton12->setIcon(Icon(locked ? "lock" : "key", PanelIconColour));
}

void TForm1::ShowTrayIcon()
{
    // Makes the icon once, and only where a system tray exists; it reuses PopupMenu1 as its menu.
    if (TrayIcon || !QSystemTrayIcon::isSystemTrayAvailable()) return;
    TrayIcon = new QSystemTrayIcon(windowIcon(), this);
    TrayIcon->setToolTip("Moravelle");
    TrayIcon->setContextMenu(PopupMenu1);
    TrayIcon->show();
}

void TForm1::FormCreate()
{
    // Write failures of the settings store and of the background library writer both surface as
    // information dialogs naming the path.
    app_.store.writeFailed = [this](const QString& path) { app_.dialogs().showInfo("Cannot write " + path + "."); };
    connect(&app_.libraryWriter, &BackgroundWriter::failed, this,
            [this](const QString& path) { app_.dialogs().showInfo("Cannot write the library file " + path + "."); });
    PlayerState& state = app_.state;
    state.DataFolder = app_.services.dataFolder;
    state.ProgramFolder = app_.services.programFolder;
    QDir().mkpath(state.DataFolder);   // a failure shows later, when a file cannot be written
    state.LibraryList.clear();
    state.QueuedList.clear();
    state.SkipList.clear();
    app_.mp().setScreen_Video_Renderer_Deinterlace_UseDefault(true);
    // Index 0 is left empty so a month number indexes its name directly: 1 gives "Jan", 12 "Dec".
    state.MonthNames = {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    state.SubtitleList.clear();
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Later shows, such as a restore from minimised, skip FormShow; only the first one loads.
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TForm1::FormShow()
{
    PlayerState& state = app_.state;
    // The tick is held during loading and started again at the end, so it never runs on half-read
    // state.
    Timer1->stop();
    TPlaylistForm& editor = *app_.PlaylistForm;
    app_.store.setDataFolder(state.DataFolder);
    app_.store.entries = FirstRunEntries();   // shown once the settings say which folder is in view
    state.LastUpdateCheckDay = DayNumberOf(app_.services.clock->now().date());
    // Without a readable config, ApplySettings is skipped and the values set so far stay.
    if (app_.settings.read(state.DataFolder + "config")) ApplySettings(app_, app_.settings);
    editor.SpeedButton14Click(true);
    app_.store.setFolderPath(state.PlaylistFolderPath);
    if (!app_.store.load()) {   // a folder that is gone leaves the root in view
        app_.store.setFolderPath(QString());
        app_.store.load();
    }
    editor.ShowEntries();
    ApplySelectedCategory(app_, app_.settings);
    state.AspectMode = state.StartupAspectMode;
    if (SubtitleWindow->isChecked()) SubtitleWindowClick(app_);
    ShowSubtitleSize(app_);
    Label5->setText("No media loaded..");
    LoadLibrary(app_);
    if (!state.LibraryList.isEmpty()) {
        // Any negative result from the name search becomes 0, so the first record is shown as the
        // last played.
        state.CurrentRecord = qMax(0, FindRecordByName(state.LibraryList, state.CurrentFile));
        ShowLastPlayed(app_);
    }
    // A category is selected before CatBoxClick, row 0 when none was.
    if (editor.CatBox->currentRow() < 0) editor.CatBox->setCurrentRow(0);
    editor.CatBoxClick();
    // Only the first command-line argument is taken, as the pending file; it is not played here.
    if (!app_.services.arguments.isEmpty()) state.PendingFile = app_.services.arguments.first();
    // Called with fromWindow false, so the picture is fitted even if a mouse button is down.
    FormResize();
    if (state.OpenEditorOnStart) SpeedButton14Click();
    Timer1->start();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
    // closed is emitted after the settings are saved and the player stopped.
    emit closed();
}

void TForm1::FormClose()
{
    // The maximised state and normal place are read before the steps below change them.
    const bool wasMaximized = isMaximized();
    const QRect normalPlace = normalGeometry();
    // Leaving maximised through SpeedButton3Click also locks the panels again if they were
    // unlocked.
    if (isMaximized()) SpeedButton3Click();
    // The subtitle window's place is kept only while it is in window mode.
    if (app_.Subtitle->windowMode()) app_.state.SubtitleWindowPlace = app_.Subtitle->geometry();
    if (isMaximized()) showNormal();
    if (wasMaximized && normalPlace.isValid()) setGeometry(normalPlace);   // the window manager answers later
    Timer1->stop();
    SaveConfig();
    FinishLibraryWork(app_);   // the program ends next: nothing may still be waiting
    QCoreApplication::sendPostedEvents(&app_.libraryWriter);   // a failure is still shown
    // The player stops only after config and library are written.
    app_.mp().Stop();
}

void TForm1::SaveConfig()
{
    Settings& settings = app_.settings;
    CollectSettings(app_, settings);
    const QString path = app_.state.DataFolder + "config";
    // A failed settings write shows its path and skips the library save as well.
    if (!settings.write(path)) {
        app_.dialogs().showInfo("Cannot write the settings file " + path + ".");
        return;
    }
    // An empty library list is not saved at all.
    if (!app_.state.LibraryList.isEmpty()) SaveLibrary(app_);
}

void TForm1::Timer1Timer()
{
    // A duty that fails ends this tick only; the next tick starts again from the first duty.
    try {
        RunPlaybackTick(app_);
    } catch (const std::exception& failure) {
        qWarning("playback tick: %s", failure.what());
    }
}

void TForm1::Timer2Timer() { ReceiveHandOff(app_); }

void TForm1::PlayFile(const QString& f) { ::PlayFile(app_, f); }

void TForm1::RePlay()
{
    // Redraws only with a loaded file.
    if (app_.state.FileLoaded) app_.mp().Screen_Update();
}

void TForm1::layoutPanels()
{
    const int w = Panel1->width();
    // The title text fills what the six right-hand buttons leave: at a panel width of 712 that is
    // 712 - 84 - 120 - 8 = 500, the width it was made with.
    Label5->setFixedWidth(qMax(0, w - 84 - 6 * 20 - 8));
    QToolButton* rightToLeft[] = {SpeedButton1, SpeedButton3, SpeedButton10, Image3, SpeedButton13, SpeedButton12};
    // Buttons go right to left from the close button at w - 22, 20 pixels apart: at 712 the close
    // button sits at 690 and the lock button at 590.
    for (int i = 0; i < 6; ++i) rightToLeft[i]->setGeometry(w - 22 - 20 * i, 1, 20, 20);
    const int p = Panel3->width();
    // The seek bar takes the panel width less 207, at least 20, and the controls to its right keep
    // fixed offsets from the panel's right edge: at 712 the seek bar is 505 wide and Image55 sits
    // at 516.
    framepos->setFixedWidth(qMax(20, p - 207));
    Image55->move(p - 196, Image55->y());
    Label6->move(p - 192, Label6->y());
    VolBar->move(p - 172, VolBar->y());
    SpeedButton15->move(p - 102, SpeedButton15->y());
    SpeedButton14->move(p - 80, SpeedButton14->y());
    Image34->move(p - 58, Image34->y());
    FontSizeBar->move(p - 58, FontSizeBar->y());
    FontSizeLabel->move(p - 80, FontSizeLabel->y());
    // The progress strip spans the picture area's bottom 3 pixels.
    Panel5->setGeometry(0, MediaPanel->height() - 3, MediaPanel->width(), 3);
    Panel7->setFixedHeight(3);
}

void TForm1::FormResize(bool fromWindow)
{
    PlayerState& state = app_.state;
    layoutPanels();
    // Only a resize from the window, with a file loaded and the left button held, hides the
    // picture instead of fitting it.
    if (state.FileLoaded && fromWindow && app_.services.pointer->leftButtonDown()) {
        mp->hide();   // the tick shows it again, fitted, once the edge is let go
        return;
    }
    PictureInput in;
    in.mode = state.AspectMode;
    in.areaWidth = MediaPanel->width();
    // The fit leaves out the 5 pixels kept for the progress strip while it shows.
    in.areaHeight = MediaPanel->height() - (Panel5->isVisible() ? 5 : 0);
    in.zoomX = app_.VideoForm->ZoomX->value();
    in.zoomY = app_.VideoForm->ZoomY->value();
    in.videoWidth = state.VideoWidth;
    in.videoHeight = state.VideoHeight;
    // When PictureRect reports no place, the view keeps its old geometry.
    if (QRect place; PictureRect(in, place)) mp->setGeometry(place);
    RePlay();
    state.AspectName = AspectName(state.AspectMode);
    // The aspect button's hint in both windows names the mode now in use.
    const QString hint = "Set Aspect Ratio..\n\nCurrently " + state.AspectName +
                         "\n\nRight-Click to fit Window to current Aspect Ratio..";
    SpeedButton13->setToolTip(hint);
    app_.PlaylistForm->SpeedButton13->setToolTip(hint);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    // The panels keep their distances to the window's edges, as anchored controls do.
    if (event->oldSize().isValid()) {
        // A resize from 714 by 408 to 814 by 508 widens the title panel to 812 and makes the
        // picture area 812 by 435. It also moves the control panel down to 462 and makes it 812
        // wide. The first resize, with no valid old size, moves nothing.
        const QSize delta = event->size() - event->oldSize();
        Panel1->resize(Panel1->width() + delta.width(), Panel1->height());
        MediaPanel->resize(MediaPanel->width() + delta.width(), MediaPanel->height() + delta.height());
        Panel3->setGeometry(Panel3->x(), Panel3->y() + delta.height(), Panel3->width() + delta.width(),
                            Panel3->height());
    }
    FormResize(true);
}

void TForm1::NewFile1Click()
{
    const PlayerState& state = app_.state;
    const QString chosen =
        app_.dialogs().openFile(OpenDialogFilter(state.VideoExtensions, state.AudioExtensions), QString());
    // A cancelled dialog returns an empty name and changes nothing; a chosen file is only queued
    // as PendingFile.
    if (!chosen.isEmpty()) app_.state.PendingFile = chosen;
}

void TForm1::DropFileTargetDrop(const QStringList& files) { DropFiles(app_, files); }

void TForm1::LoadSubtitleFile1Click(const QString& droppedFile) { AttachSubtitleFile(app_, droppedFile); }

void TForm1::SpeedButton5Click() { PlayOrResume(app_); }

void TForm1::SpeedButton11Click()
{
    app_.state.FileLoaded = false;
    app_.mp().Stop();
    // After stopping, the last played file is shown again.
    ShowLastPlayed(app_);
}

void TForm1::SpeedButton8Click()
{
    TPlaylistForm& editor = *app_.PlaylistForm;
    const QStringList rows = editor.rows();
    // With no rows nothing happens; at the first row, or with none selected (index -1), a notice
    // says so instead.
    if (rows.isEmpty()) return;
    const int row = editor.itemIndex();
    if (row <= 0) {
        Flash("Start of Playlist..");
        return;
    }
    // With row 3 selected, this queues row 2's file name and moves the selection there.
    app_.state.PendingFile = SplitRecord(rows[row - 1])[Field::FileName];
    editor.setItemIndex(row - 1);
    editor.FileBoxClick();
    editor.CatBoxClick();
}

void TForm1::SpeedButton9Click()
{
    TPlaylistForm& editor = *app_.PlaylistForm;
    // The editor's Timer2 is held while the selection moves and restarted on every path.
    editor.Timer2->stop();
    const QStringList rows = editor.rows();
    const int row = editor.itemIndex();
    // With five rows, row 4 is the last and only flashes a notice; with no selection, index -1,
    // the next row is 0, the first.
    if (!rows.isEmpty() && row + 1 >= rows.size()) {
        Flash("End of Playlist..");
    } else if (!rows.isEmpty()) {
        app_.state.PendingFile = SplitRecord(rows[row + 1])[Field::FileName];
        editor.setItemIndex(row + 1);
        editor.FileBoxClick();
        editor.CatBoxClick();
    }
    editor.Timer2->start();
}

void TForm1::SpeedButton14Click()
{
    TPlaylistForm& editor = *app_.PlaylistForm;
    if (editor.CatBox->currentRow() < 0) editor.CatBox->setCurrentRow(0);
    editor.CatBoxClick();
    editor.show();
}

void TForm1::mpStop() { EndOfMedia(app_); }

void TForm1::mpMouseDown(Qt::MouseButton button, int x, int y)
{
    // PopupOpen is cleared here and set again by PopupMenu1Popup only if the right-click opens the
    // menu.
    app_.state.PopupOpen = false;
    if (button == Qt::LeftButton) moveWindowByMouse();
    if (button == Qt::RightButton) PopupMenu1->popup(mp->mapToGlobal(QPoint(x, y)));
}

void TForm1::mpMouseDoubleClick()
{
    // Maximised, minimised or full screen goes back to normal, and anything else maximises; the
    // panels are then covered or given back.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        showNormal();
    else
        showMaximized();
    ToggleLayout();
}

void TForm1::SkipClick(int tag) { SkipBy(app_, tag); }

void TForm1::SpeedButton6MouseDown(int tag)
{
    // The held tag and a zeroed tick count record which step button is down.
    app_.state.HeldButton = quint16(tag);
    app_.state.HoldTicks = 0;
}

void TForm1::SpeedButton6MouseUp() { app_.state.HeldButton = 0; }

void TForm1::JumpEditEnter() { CommitJumpEdit(app_); }

void TForm1::SpeedButton7Click() { TogglePause(app_); }

void TForm1::frameposMouseDown(int x)
{
    // Seeks only with a file loaded, to the pressed pixel of the seek bar.
    if (app_.state.FileLoaded) SeekToPixel(app_, framepos, x);
}

void TForm1::frameposMouseMove(int x, bool leftHeld)
{
    if (!app_.state.FileLoaded) return;
    // Hover times show under the pointer whenever a file is loaded; holding the left button also
    // seeks.
    ShowSeekHover(framepos, x, Label4, Label2, TimeLeftLabel);
    if (leftHeld) SeekToPixel(app_, framepos, x);
}

void TForm1::VolBarMouseDown(int x)
{
    // A press clears the mute mark's text before setting the volume.
    Label6->clear();
    SetVolumeAtPixel(app_, VolBar, x, false);
}

void TForm1::VolBarMouseMove(int x, bool leftHeld)
{
    if (leftHeld) SetVolumeAtPixel(app_, VolBar, x, true);
}

void TForm1::Label6Click() { ToggleMute(app_, Label6, VolBar); }

void TForm1::SpeedButton15Click() { app_.Form5->ToggleNear(*this); }

void TForm1::Image55Click() { ToggleAudioEffects(app_); }

void TForm1::FreeFittoWindow1Click(int mode)
{
    // The menu's mode is applied, the picture refitted and the mode's name flashed.
    app_.state.AspectMode = quint16(mode);
    FormResize();
    RePlay();
    Flash(AspectName(mode));
}

void TForm1::SpeedButton13Click()
{
    PlayerState& state = app_.state;
    // Steps to the next mode; the last, AspectModeCount - 1, wraps to 0.
    state.AspectMode = state.AspectMode >= AspectModeCount - 1 ? 0 : state.AspectMode + 1;
    FormResize(true);
    RePlay();
    Flash(AspectName(state.AspectMode));
}

void TForm1::SpeedButton13RightClick()
{
    // A maximised window keeps its size.
    if (isMaximized()) return;
    // Frameless: the window is its client area, so there is no border allowance.
    const int border = quint16(2 * (frameGeometry().width() - width()));
    const int panels = app_.state.PanelsLocked ? Panel1->height() + Panel3->height() : 0;
    // Width shrinks to the picture only when the picture is more than 20 pixels narrower, and
    // height only when picture and locked panels fall more than 5 short. With border 0 and both
    // panels locked (22 + 45 = 67), a 300 pixel picture in a 408 window gives 372 < 408, so the
    // height becomes 300 + 67 - 5 = 362.
    if (mp->width() + border + 20 < width()) resize(mp->width() + border, height());
    if (mp->height() + panels + border + 5 < height()) resize(width(), mp->height() + panels + border - 5);
}

void TForm1::SetasDefaultClick()
{
    app_.state.StartupAspectMode = app_.state.AspectMode;
    Flash("Moravelle will now start with: " + AspectName(app_.state.AspectMode));
}

void TForm1::StoreAspectRatioforthisFile1Click()
{
    PlayerState& state = app_.state;
    // Only with a file loaded; the mode is stored as text in the current record's AspectPin field.
    if (!state.FileLoaded) return;
    RewriteRecord(state.LibraryList, state.CurrentRecord,
                  [&](QStringList& f) { f[Field::AspectPin] = IntToText(state.AspectMode); });
    Flash("This Files Aspect Now " + AspectName(state.AspectMode));
}

void TForm1::ClearAspectRatioforthisFile1Click()
{
    PlayerState& state = app_.state;
    if (!state.FileLoaded) return;
    // Unpinning empties that field of the current record.
    RewriteRecord(state.LibraryList, state.CurrentRecord, [](QStringList& f) { f[Field::AspectPin].clear(); });
    Flash("Aspect Ratio for this file now Default.");
}

void TForm1::WheelOverPicture(const QPoint& globalPosition, int delta, Qt::KeyboardModifiers modifiers)
{
    // Wheel events outside the drawn picture, or with nothing loaded, do nothing; the filter has
    // already consumed them.
    if (!app_.state.FileLoaded || !mp->rect().contains(mp->mapFromGlobal(globalPosition))) return;
    const int step = delta > 0 ? 1 : -1;
    QSlider* zoomX = app_.VideoForm->ZoomX;
    QSlider* zoomY = app_.VideoForm->ZoomY;
    // Each notch steps wheelScrollLines times, so with three lines, Shift and one notch up raise
    // both zooms by 3. Ctrl moves only ZoomY, Alt only ZoomX, and no modifier moves neither,
    // though the picture is still refitted.
    for (int i = 0; i < QApplication::wheelScrollLines(); ++i) {
        if (modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) zoomY->setValue(zoomY->value() + step);
        if (modifiers & (Qt::AltModifier | Qt::ShiftModifier)) zoomX->setValue(zoomX->value() + step);
    }
    FormResize();
}

void TForm1::SpeedButton1Click() { close(); }

void TForm1::SpeedButton10Click() { showMinimized(); }

// Maximising and locking go opposite ways: going maximised unlocks the panels if locked, and going
// normal locks them if not.
void TForm1::SpeedButton3Click()
{
    const bool locked = app_.state.PanelsLocked;
    if (isMaximized()) {
        showNormal();
        if (!locked) SpeedButton12Click();
    } else {
        showMaximized();
        if (locked) SpeedButton12Click();
    }
}

void TForm1::SpeedButton12Click()
{
    PlayerState& state = app_.state;
    state.PanelsLocked = !state.PanelsLocked;
    if (!state.PanelsLocked) state.PanelsHoverShown = true;   // the panels are on screen now
    SetLockGlyphs();
}

void TForm1::ToggleLayout()
{
    PlayerState& state = app_.state;
    // Tag 1 on the picture panel means the panels are covered; this flips that state.
    const bool cover = MediaPanel->Tag != 1;
    CoverPanels(cover);
    // Covering unlocks the panels and marks them not hover-shown; giving them back locks them.
    state.PanelsLocked = !cover;
    if (cover) state.PanelsHoverShown = false;
    SetLockGlyphs();
    FormResize();
}

void TForm1::CoverPanels(bool cover)
{
    // The picture area grows over both panels (24 up, 71 taller) or gives them back; the
    // tick shows what is hidden here again.
    MediaPanel->hide();
    if (cover) {
        // A 712 by 335 area at y 25 becomes y 1 and 406 tall, reaching the bottom rim of a 408
        // high window.
        MediaPanel->setGeometry(MediaPanel->x(), MediaPanel->y() - 24, MediaPanel->width(), MediaPanel->height() + 71);
    } else {
        Panel1->hide();
        Panel3->hide();
        // Uncovering hides the panels first and puts the area back at y 25, 71 shorter.
        MediaPanel->setGeometry(MediaPanel->x(), 25, MediaPanel->width(), MediaPanel->height() - 71);
    }
    // Tag records the state for ToggleLayout.
    MediaPanel->Tag = cover ? 1 : 0;
}

void TForm1::Label3Click()
{
    app_.dialogs().showInfo("Please do not press this button again.");
    // With the hint cleared, eventFilter no longer takes Label3's presses, and the label then
    // moves the window like the rest of the title.
    Label3->setToolTip(QString());
}

// Called for a press on the bare control panel.
void TForm1::Image4Click() { JumpEdit->hide(); }

void TForm1::StoreWindowPositions1Click()
{
    const QWidget& editor = *app_.PlaylistForm;
    // Both windows' places go into slot 0 as one string.
    app_.state.StoredPositions[0] = FormatPositions(QRect(pos(), size()), QRect(editor.pos(), editor.size()));
    Flash("Window Positions Stored..");
}

void TForm1::ResettoStoredPositions1Click()
{
    std::array<QString, 2>& stored = app_.state.StoredPositions;
    if (stored[0].isEmpty()) {
        Flash("Nothing Stored..");
        return;
    }
    QWidget& editor = *app_.PlaylistForm;
    QRect main, editorPlace;
    ParsePositions(stored[0], main, editorPlace);
    const QRect currentMain(pos(), size()), currentEditor(editor.pos(), editor.size());
    // Clicking alternates. Away from the stored places, it first keeps the current ones in slot 1
    // and then moves to slot 0. Standing exactly on slot 0, it moves back to slot 1 when that is
    // set, else stays.
    if (currentMain == main && currentEditor == editorPlace) {
        if (!stored[1].isEmpty()) ParsePositions(stored[1], main, editorPlace);
    } else {
        stored[1] = FormatPositions(currentMain, currentEditor);
    }
    move(main.topLeft());
    resize(main.size());
    editor.move(editorPlace.topLeft());
    editor.resize(editorPlace.size());
}

void TForm1::ResettoDesktop1Click()
{
    // Maximised is left through the button first; then the three windows go to x 0, at y 0, 100
    // and 120.
    if (isMaximized()) SpeedButton3Click();
    move(0, 0);
    app_.PlaylistForm->move(0, 100);
    app_.Subtitle->move(0, 120);
}

void TForm1::PopupMenu1Popup()
{
    const PlayerState& state = app_.state;
    // These items need a loaded file and are enabled or disabled at each opening.
    for (QAction* item : {StoreAspectRatioforthisFile1, ClearAspectRatioforthisFile1, LoadSubtitleFile1,
                          CreateChapterEntry1, TakeSnapshot1})
        item->setEnabled(state.FileLoaded);
    // The cinematic mode stands outside the radio group, so the group keeps its previous mark.
    for (int mode = 0; mode < AspectModeCount; ++mode)
        if (mode == state.AspectMode) AspectItems[mode]->setChecked(true);
    // Mode 5 is the item outside the group, so it is cleared by hand whenever another mode is in
    // use.
    if (state.AspectMode != 5) AspectItems[5]->setChecked(false);
    // Word replace needs a loaded file and subtitle lines.
    ApplyWordReplace1->setEnabled(state.FileLoaded && !state.SubtitleList.isEmpty());
    app_.state.PopupOpen = true;
}

void TForm1::Flash(const QString& s)
{
    setFocus();
    TFlashForm& notice = *app_.FlashForm;
    notice.FlashLabel->setText(s);
    // The notice is its text's width plus 20, at most the window width less 40. It is
    // right-aligned 30 pixels inside the window and 30 below the picture area's top. For a window
    // at (400, 260), 714 wide, a 180 pixel text gives a 200 wide notice at (884, 315).
    const int noticeWidth = qMin(notice.FlashLabel->sizeHint().width() + 20, width() - 40);
    const QRect frame = geometry();
    notice.showAt(QRect(frame.left() + frame.width() - noticeWidth - 30, frame.top() + MediaPanel->y() + 30,
                        noticeWidth, notice.height()));
    // Focus is set again after showing the notice, so keys keep reaching the main window.
    setFocus();
    // NoticeAge starts over for each message.
    app_.state.NoticeAge = 0;
}

bool TForm1::MsgDlg(const QString& q, const QString& t)
{
    TMessageForm& dialog = *app_.MessageForm;
    dialog.prepare(q, t);
    app_.dialogs().exec(dialog);
    // True only when the dialog's Answer is 1.
    return dialog.Answer == 1;
}

void TForm1::moveWindowByMouse()
{
    // The window manager moves the window; without a native window nothing happens.
    if (windowHandle()) windowHandle()->startSystemMove();
}

void TForm1::mousePressEvent(QMouseEvent* event)
{
    // Presses on the window itself, such as the one-pixel rim around the panels, resize near the
    // edges and move the window elsewhere.
    if (windowHandle() && event->button() == Qt::LeftButton) {
        if (const Qt::Edges edges = edgesAt(event->position().toPoint(), size()))
            windowHandle()->startSystemResize(edges);
        else
            moveWindowByMouse();
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress;
    const bool isMouse = press || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    auto mouse = isMouse ? static_cast<QMouseEvent*>(event) : nullptr;
    // mp gets only drag, drop and wheel handling here; its other events, mouse presses included,
    // pass on.
    if (watched == mp) {
        if (type == QEvent::DragEnter) {
            auto drag = static_cast<QDragEnterEvent*>(event);
            // A drag is consumed either way but accepted only when it carries URLs.
            if (drag->mimeData()->hasUrls()) drag->acceptProposedAction();
            return true;
        }
        if (type == QEvent::Drop) {
            auto drop = static_cast<QDropEvent*>(event);
            QStringList files;
            for (const QUrl& url : drop->mimeData()->urls())
                if (url.isLocalFile()) files << url.toLocalFile();
            drop->setDropAction(Qt::CopyAction);   // a move would let the source delete the dropped file
            drop->accept();
            DropFileTargetDrop(files);
            return true;
        }
        if (type == QEvent::Wheel) {
            auto wheel = static_cast<QWheelEvent*>(event);
            WheelOverPicture(wheel->globalPosition().toPoint(), wheel->angleDelta().y(), wheel->modifiers());
            return true;
        }
        return false;
    }
    // Any other non-mouse event goes to the base filter.
    if (!mouse) return QWidget::eventFilter(watched, event);
    // Presses and moves on the two bars are consumed; releases pass to the slider.
    if (watched == framepos && (press || type == QEvent::MouseMove)) {
        const int x = int(mouse->position().x());
        if (press) frameposMouseDown(x);
        else frameposMouseMove(x, mouse->buttons() & Qt::LeftButton);
        return true;
    }
    if (watched == VolBar && (press || type == QEvent::MouseMove)) {
        const int x = int(mouse->position().x());
        if (press) VolBarMouseDown(x);
        else VolBarMouseMove(x, mouse->buttons() & Qt::LeftButton);
        return true;
    }
    if (watched == Label6 && press) {
        Label6Click();
        return true;
    }
    if (watched == FontSizeBar && (press || (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)))) {
        SetSubtitleSizeAtPixel(app_, FontSizeBar, int(mouse->position().x()));
        return true;
    }
    // A left press passes on to the button's click, the subtitle toggle; any other button opens
    // the font chooser.
    if (watched == Image34 && press && mouse->button() != Qt::LeftButton) {
        ChooseSubtitleFont(app_);
        return true;
    }
    // The right release opens the audio controls; left clicks pass to the button.
    if (watched == Image55 && type == QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton) {
        app_.AudioForm->show();
        return true;
    }
    if (watched == SpeedButton13 && press && mouse->button() == Qt::RightButton) {
        SpeedButton13RightClick();
        return true;
    }
    if (watched == Label3 && !Label3->toolTip().isEmpty() && (press || type == QEvent::MouseButtonRelease)) {
        if (!press) Label3Click();   // while its hint is on the title does not move the window
        return true;
    }
    // A press on a panel counts only where no child lies under the point, such as the picture
    // panel around a letterboxed picture.
    const bool onPanelItself = (watched == Panel1 || watched == MediaPanel || watched == Panel3) &&
                               !static_cast<QWidget*>(watched)->childAt(mouse->position().toPoint());
    if (press && (onPanelItself || watched == Label5 || watched == Label3)) {
        if (watched == Panel3) Image4Click();
        // Mapped to window coordinates so edgesAt tests against the window's edges, not the
        // panel's.
        const QPoint at = static_cast<QWidget*>(watched)->mapTo(this, mouse->position().toPoint());
        if (const Qt::Edges edges = edgesAt(at, size()); edges && windowHandle())
            windowHandle()->startSystemResize(edges);
        else
            moveWindowByMouse();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
