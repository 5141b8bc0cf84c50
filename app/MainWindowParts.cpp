// Builds the main window (its panels, timers and player events) and routes the panels' mouse events to the handlers.
#include "app/MainWindow.h"
#include "app/MainWindowStyle.h"

#include "app/HandOff.h"
#include "app/WindowFrame.h"
#include "app/Moravelle.h"
#include "app/SettingsBinding.h"
#include "app/WindowPlaces.h"
#include "app/flash/NoticeWindow.h"
#include "app/message/MessageDialog.h"
#include "app/AssociationPanel.h"
#include "effects/EffectsToggles.h"
#include "app/AudioControls.h"
#include "app/VideoControls.h"
#include "playback/Library.h"
#include "library/LibraryRecord.h"
#include "library/PlaylistStore.h"
#include "app/PlaylistEditor.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Icons.h"
#include "platform/MediaPlayer.h"
#include "platform/Panel.h"
#include "platform/Pointer.h"
#include "platform/ShadowLabel.h"
#include "platform/Widgets.h"
#include "app/DevicePicker.h"
#include "playback/PictureGeometry.h"
#include "playback/PlayRequest.h"
#include "playback/PlaybackTick.h"
#include "playback/TickPacer.h"
#include "playback/Transport.h"
#include "app/SubtitleWindow.h"
#include "app/WordReplaceEditor.h"
#include "subtitles/Subtitles.h"
#include "subtitles/WordReplace.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QWheelEvent>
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

// The edges of a window that a press at this point (window coordinates) would drag.
Qt::Edges edgesAt(const QPoint& at, const QSize& size)
{
    Qt::Edges edges;
    if (at.x() < SizingBorder) edges |= Qt::LeftEdge;
    if (at.x() >= size.width() - SizingBorder) edges |= Qt::RightEdge;
    if (at.y() < SizingBorder) edges |= Qt::TopEdge;
    if (at.y() >= size.height() - SizingBorder) edges |= Qt::BottomEdge;
    return edges;
}


} // namespace

// Builds a frameless top-level window, so moving and resizing come from the mouse handlers below
// rather than from a system title bar. The panels are built first, then the timers and player
// connections, and initialise runs last, once every member it may touch exists.
MainWindow::MainWindow(Moravelle& app) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), app_(app)
{
    setObjectName("mainWindow");
    setWindowTitle("Moravelle");
    setWindowIcon(Icon("moravelle", QColor(128, 0, 0), 64));
    setMinimumSize(300, 200);
    // The size matches the panels built below: a 1-pixel border round the title panel (y 1, 22
    // high), the picture area (y 25, 335 high) and the control panel (y 362, 45 high). That gives
    // 362 + 45 + 1 = 408 high and 712 + 2 = 714 wide.
    setGeometry(400, 260, 714, 408);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    QFont tahoma("Tahoma");
    tahoma.setPixelSize(11);
    setFont(tahoma);
    setFocusPolicy(Qt::StrongFocus);   // the keys reach the window when no edit box has the focus

    // The popup menu is built after the control panel. The subtitles icon's click handler only
    // reads subtitlesOnAction when it runs, so by then the pointer is set.
    buildTitlePanel();
    buildPictureArea();
    buildControlPanel();
    buildPopupMenu();

    tickTimer = new QTimer(this);
    tickTimer->setObjectName("tickTimer");
    tickTimer->setTimerType(Qt::PreciseTimer);
    // The pacer drives tickTimer itself. It is given onTick as the work and NothingToTickFor as
    // its test of whether anything can change. A precise timer keeps the 10 ms tick from being
    // coarsened by Qt's default timer accuracy.
    tickPacer = new TickPacer(*tickTimer, [this] { onTick(); }, [this] { return NothingToTickFor(app_); });
    // The hand-off receiver runs from the window's creation to the end of the run.
    handOffTimer = new QTimer(this);
    handOffTimer->setObjectName("handOffTimer");
    // One-second interval; the timer is started at once rather than by playback.
    handOffTimer->setInterval(1000);
    connect(handOffTimer, &QTimer::timeout, this, &MainWindow::onHandOffTick);
    handOffTimer->start();
    subtitleTimer = new QTimer(this);
    subtitleTimer->setObjectName("subtitleTimer");
    // Same 10 ms period as the playback tick, but left stopped here; its timeout draws subtitles
    // through SubtitleDisplayTick.
    subtitleTimer->setInterval(10);
    connect(subtitleTimer, &QTimer::timeout, this, [this] { SubtitleDisplayTick(app_); });   // started by the tick

    MediaPlayer& player = app_.player();
    // Player events come in as signals: the end of the media, and presses and double-clicks on its
    // picture.
    connect(&player, &MediaPlayer::ended, this, &MainWindow::mediaEnded);
    connect(&player, &MediaPlayer::mousePressed, this, &MainWindow::playerPressed);
    connect(&player, &MediaPlayer::mouseDoubleClicked, this, &MainWindow::playerDoubleClicked);

    // Called at the end of construction, so every panel, timer and action already exists when it
    // runs.
    initialise();
}

MainWindow::~MainWindow()
{
    // The picture belongs to the player, which outlives the windows.
    if (playerView) playerView->setParent(nullptr);
    // Hot keys are released here as well as by any explicit call during the run.
    unregisterHotKeys();
}

void MainWindow::buildTitlePanel()
{
    titlePanel = new Panel(this, "titlePanel");
    // Spans the window's width less its 1-pixel border on each side.
    titlePanel->setGeometry(1, 1, 712, 22);
    titlePanel->setGradient(QColor(70, 70, 78), QColor(25, 25, 30));
    programNameLabel = makeLabel(titlePanel, "programNameLabel", "Moravelle", {6, 3, 70, 16}, 12, true);
    programNameLabel->setStyleSheet("color: rgb(230, 200, 80)");
    // While this hint is non-empty, eventFilter takes presses on the label and calls
    // programNameLabelClicked on release instead of moving the window.
    programNameLabel->setToolTip("Please do not press this button.");
    statusLabel = makeLabel(titlePanel, "statusLabel", "If it doesn't exist, you have to create it.", {84, 3, 500, 16}, 12, true);
    statusLabel->setStyleSheet("color: white");
    lockButton = makeToolButton(titlePanel, "lockButton", Icon("lock", TitleIconColour), "Lock/Unlock the control panels");
    aspectButton = makeToolButton(titlePanel, "aspectButton", Icon("aspect", TitleIconColour),
                               "Set Default Aspect Ratio..\r\n\r\nRight-Click to fit window to current Aspect Ratio.");
    resetPositionsButton = makeToolButton(titlePanel, "resetPositionsButton", Icon("restore-places", TitleIconColour), "Reset to Stored Position");
    minimiseButton = makeToolButton(titlePanel, "minimiseButton", Icon("minimise", TitleIconColour), QString());
    fullScreenButton = makeToolButton(titlePanel, "fullScreenButton", Icon("fullscreen", TitleIconColour),
                              "Fullscreen/Normal\r\n\r\nShortcut: ESC");
    closeButton = makeToolButton(titlePanel, "closeButton", Icon("close", TitleIconColour), QString());
    connect(lockButton, &QToolButton::clicked, this, &MainWindow::lockButtonClicked);
    connect(aspectButton, &QToolButton::clicked, this, &MainWindow::aspectButtonClicked);
    connect(resetPositionsButton, &QToolButton::clicked, this, &MainWindow::resetToStoredPositions);
    connect(minimiseButton, &QToolButton::clicked, this, &MainWindow::minimiseButtonClicked);
    connect(fullScreenButton, &QToolButton::clicked, this, &MainWindow::fullScreenButtonClicked);
    connect(closeButton, &QToolButton::clicked, this, &MainWindow::closeButtonClicked);
    // These are watched so a press on the title's background or its labels can move or resize the
    // window, and so a right press on aspectButton can fit the window to the picture.
    for (QWidget* watched : std::initializer_list<QWidget*>{titlePanel, programNameLabel, statusLabel, aspectButton})
        watched->installEventFilter(this);
}

void MainWindow::buildPictureArea()
{
    MediaPanel = new Panel(this, "MediaPanel");
    MediaPanel->setGeometry(1, 25, 712, 335);
    MediaPanel->setColor(Qt::black);
    MediaPanel->installEventFilter(this);
    // The view comes from the player and is only reparented into the picture area. The destructor
    // detaches it again before the panel is destroyed.
    playerView = app_.player().view();
    playerView->setParent(MediaPanel);
    playerView->setObjectName("playerView");
    playerView->setGeometry(MediaPanel->rect());
    // Drops land on the view, so the window's event filter handles its DragEnter and Drop and
    // passes the local files to filesDropped.
    playerView->setAcceptDrops(true);
    playerView->installEventFilter(this);
    progressStripPanel = new Panel(MediaPanel, "progressStripPanel");
    progressStripPanel->setColor(QColor(20, 20, 20));
    // The strip starts hidden, and the fill panel is its child, so hiding the strip hides the fill
    // too.
    progressStripPanel->hide();
    progressFillPanel = new Panel(progressStripPanel, "progressFillPanel");
    progressFillPanel->setColor(QColor(40, 90, 220));
    remainingTimePanel = new Panel(MediaPanel, "remainingTimePanel");
    remainingTimePanel->hide();
    TimeLeftLabel = new ShadowLabel(remainingTimePanel);
    TimeLeftLabel->setObjectName("TimeLeftLabel");
    TimeLeftLabel->setTextColor(Qt::yellow);
    TimeLeftLabel->setShadow(Qt::black, {2, 2});
    TimeLeftLabel->setAlignment(Qt::AlignCenter);
    QFont bold("Tahoma");
    bold.setBold(true);
    bold.setPointSize(24);
    TimeLeftLabel->setFont(bold);
    TimeLeftLabel->setText("00:00:00");
    // Created last among the picture area's children, so it stacks above the view, the strip and
    // the time overlay.
    associationPanel = new AssociationPanel(app_, MediaPanel);
}

void MainWindow::buildControlPanel()
{
    controlPanel = new Panel(this, "controlPanel");
    controlPanel->setGeometry(1, 362, 712, 45);
    controlPanel->setGradient(QColor(225, 225, 230), QColor(170, 170, 178));
    controlPanel->installEventFilter(this);
    // Makes a 20 by 20 control-panel button with a panel-coloured named icon, tooltip and
    // position.
    auto button = [this](const QString& name, const QString& icon, const QString& hint, int x, int y) {
        QToolButton* made = makeToolButton(controlPanel, name, Icon(icon, PanelIconColour), hint);
        made->setGeometry(x, y, 20, 20);
        return made;
    };
    // The seek bar starts with an empty 0–0 range. Its value and maximum are mirrored into the
    // shared state on every change, whether the change comes from code or from the user, so
    // SeekPosition and SeekLength always follow the slider.
    framepos = makeSlider(controlPanel, "framepos", Qt::Horizontal, 0, 0, 0, {4, 3, 505, 18});
    connect(framepos, &QSlider::valueChanged, this, [this](int value) { app_.state.SeekPosition = value; });
    connect(framepos, &QSlider::rangeChanged, this, [this](int, int maximum) { app_.state.SeekLength = maximum; });
    audioEffectsIcon = button("audioEffectsIcon", "speaker", AudioEffectsHint(false), 516, 2);
    // Built without the helper because its icon comes from VideoEffectsIcon rather than a named
    // icon. It is only moved, so it keeps the size makeToolButton gives it.
    videoEffectsIcon = makeToolButton(controlPanel, "videoEffectsIcon", VideoEffectsIcon(false), VideoEffectsHint(false));
    videoEffectsIcon->move(516, 23);
    muteLabel = makeLabel(controlPanel, "muteLabel", QString(), {591, 25, 14, 16}, 11, true);
    muteLabel->setStyleSheet("color: red");
    // Range 0–400, starting at the top; each change is copied to app_.state.Volume.
    VolBar = makeSlider(controlPanel, "VolBar", Qt::Horizontal, 0, 400, 400, {540, 3, 65, 18});
    connect(VolBar, &QSlider::valueChanged, this, [this](int value) { app_.state.Volume = value; });
    outputDeviceButton = button("outputDeviceButton", "output-device", "Select Audio Output Device..", 610, 2);

    playButton = button("playButton", "play", "Play", 4, 23);
    pauseButton = button("pauseButton", "pause", "Pause", 26, 23);
    previousButton = button("previousButton", "previous", "Previous file in playlist", 48, 23);
    stopButton = button("stopButton", "stop", QString(), 70, 23);
    nextButton = button("nextButton", "next", "Next file in playlist", 92, 23);
    skipBackButton = button("skipBackButton", "skip-back", "Skip backwards\r\n\r\nHold down for 2+ secs to change.", 120, 23);
    skipForwardButton = button("skipForwardButton", "skip-forward", "Skip forwards\r\n\r\nHold down for 2+ secs to change.", 142, 23);
    jumpBackButton = button("jumpBackButton", "jump-back", "Jump Back\r\n\r\nHold down for 2+ secs to change.", 164, 23);
    jumpForwardButton = button("jumpForwardButton", "jump-forward", "Jump Forward\r\n\r\nHold down for 2+ secs to change.", 186, 23);
    playlistButton = button("playlistButton", "playlist", "Playlist", 632, 2);
    subtitlesIcon = button("subtitlesIcon", "subtitles", "Toggle Subtitles On/Off\r\n\r\nRight-Click to change font.", 654, 2);
    // The subtitle controls start hidden: the icon, the size bar and its label.
    subtitlesIcon->hide();
    connect(subtitlesIcon, &QToolButton::clicked, this, [this] { subtitlesOnAction->trigger(); });   // as the menu item does
    // Watched so a non-left press opens the subtitle font chooser, while a left press still
    // reaches the button and toggles subtitles.
    subtitlesIcon->installEventFilter(this);
    // Range 0–2600, starting at 400. Presses and left-button drags are caught by the filter and
    // sent to SetSubtitleSizeAtPixel, so the slider's own dragging is bypassed.
    FontSizeBar = makeSlider(controlPanel, "FontSizeBar", Qt::Horizontal, 0, 2600, 400, {654, 26, 42, 14});
    FontSizeBar->setToolTip("Subtitle Font Size");
    FontSizeBar->hide();
    FontSizeBar->installEventFilter(this);
    FontSizeBar->setMouseTracking(true);
    FontSizeLabel = makeLabel(controlPanel, "FontSizeLabel", "14", {630, 26, 20, 14});
    FontSizeLabel->hide();
    // A hidden editor holding "20"; pressing Return in it calls JumpEditEnter.
    JumpEdit = new QLineEdit("20", controlPanel);
    JumpEdit->setObjectName("JumpEdit");
    JumpEdit->setGeometry(0, 24, 31, 18);
    JumpEdit->hide();
    connect(JumpEdit, &QLineEdit::returnPressed, this, &MainWindow::JumpEditEnter);
    elapsedLabel = makeLabel(controlPanel, "elapsedLabel", "00:00:00", {214, 26, 52, 16});
    hundredthsLabel = makeLabel(controlPanel, "hundredthsLabel", ".00", {266, 26, 24, 16});
    durationLabel = makeLabel(controlPanel, "durationLabel", "00:00:00", {396, 26, 52, 16});
    remainingTimeLabel = makeLabel(controlPanel, "remainingTimeLabel", "00:00:00", {456, 26, 52, 16});

    connect(playButton, &QToolButton::clicked, this, &MainWindow::playButtonClicked);
    connect(pauseButton, &QToolButton::clicked, this, &MainWindow::pauseButtonClicked);
    connect(stopButton, &QToolButton::clicked, this, &MainWindow::stopButtonClicked);
    connect(previousButton, &QToolButton::clicked, this, &MainWindow::previousButtonClicked);
    connect(nextButton, &QToolButton::clicked, this, &MainWindow::nextButtonClicked);
    connect(playlistButton, &QToolButton::clicked, this, &MainWindow::playlistButtonClicked);
    connect(outputDeviceButton, &QToolButton::clicked, this, &MainWindow::outputDeviceButtonClicked);
    connect(audioEffectsIcon, &QToolButton::clicked, this, &MainWindow::audioEffectsIconClicked);
    connect(videoEffectsIcon, &QToolButton::clicked, this, &MainWindow::videoEffectsIconClicked);
    videoEffectsIcon->installEventFilter(this);
    // The tag of each button is its place in this array, 1 to 4. It must match the order in
    // StepButtonTag, or a press and a click would act on different buttons.
    const QToolButton* skips[] = {skipBackButton, skipForwardButton, jumpBackButton, jumpForwardButton};
    for (int tag = 1; tag <= 4; ++tag) {
        connect(skips[tag - 1], &QToolButton::clicked, this, [this, tag] { stepButtonClicked(tag); });
    }
    // Mouse tracking makes moves arrive even with no button held. frameposMouseMoved and
    // VolBarMouseMoved are then told whether the left button is down.
    for (QWidget* bar : std::initializer_list<QWidget*>{framepos, VolBar, muteLabel, audioEffectsIcon, skipBackButton,
                                                         skipForwardButton, jumpBackButton, jumpForwardButton}) {
        bar->installEventFilter(this);
        bar->setMouseTracking(true);
    }
}

namespace {
constexpr int VolumeWheelStep = 10;   // a notch moves the volume like F11/F12

// Returns 1–4 for the skip back, skip forward, jump back and jump forward buttons, and 0 for any
// other object.
int StepButtonTag(const MainWindow& form, const QObject* watched)
{
    const QObject* buttons[] = {form.skipBackButton, form.skipForwardButton, form.jumpBackButton, form.jumpForwardButton};
    for (int tag = 1; tag <= 4; ++tag)
        if (buttons[tag - 1] == watched) return tag;
    return 0;
}
} // namespace

void MainWindow::moveWindowByMouse()
{
    // No native window exists before the window is first shown, so the move is skipped then.
    if (windowHandle()) windowHandle()->startSystemMove();
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    // A left press within SizingBorder of any side hands a resize on those edges to the system.
    // Any other press is recorded by drag_ as the start of a possible move.
    const Qt::Edges edges = edgesAt(event->position().toPoint(), size());
    if (windowHandle() && event->button() == Qt::LeftButton && edges) windowHandle()->startSystemResize(edges);
    else drag_.pressed(event->button(), event->globalPosition().toPoint());
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    // drag_ decides whether the held buttons and the distance from the press make this a move.
    if (drag_.moved(event->buttons(), event->globalPosition().toPoint())) moveWindowByMouse();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The order of the tests below matters. The view's drag-and-drop and wheel come first, then
    // the sliders' wheel, then the specific controls, and last the plain panel backgrounds that
    // move or resize the window.
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress;
    const bool isMouse = press || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    auto mouse = isMouse ? static_cast<QMouseEvent*>(event) : nullptr;
    // A release anywhere among the watched widgets ends a pending drag, before any branch can
    // return.
    if (type == QEvent::MouseButtonRelease) drag_.released();
    if (watched == playerView) {
        // Only drags that carry URLs are accepted. The event is consumed either way, so the view
        // never handles drags itself.
        if (type == QEvent::DragEnter) {
            auto drag = static_cast<QDragEnterEvent*>(event);
            if (drag->mimeData()->hasUrls()) drag->acceptProposedAction();
            return true;
        }
        if (type == QEvent::Drop) {
            auto drop = static_cast<QDropEvent*>(event);
            QStringList files;
            // Non-local URLs are skipped, so filesDropped may receive an empty list.
            for (const QUrl& url : drop->mimeData()->urls())
                if (url.isLocalFile()) files << url.toLocalFile();
            drop->setDropAction(Qt::CopyAction);   // a move would let the source delete the dropped file
            drop->accept();
            filesDropped(files);
            return true;
        }
        if (type == QEvent::Wheel) {
            auto wheel = static_cast<QWheelEvent*>(event);
            WheelOverPicture(wheel->globalPosition().toPoint(), WheelDirection(wheel->angleDelta()), wheel->modifiers());
            return true;
        }
        // Dragging over the picture moves the window. Returning false still lets the view see
        // every mouse event.
        if (mouse && type == QEvent::MouseMove && drag_.moved(mouse->buttons(), mouse->globalPosition().toPoint()))
            moveWindowByMouse();
        return false;
    }
    if (type == QEvent::Wheel && (watched == framepos || watched == VolBar)) {
        // The volume bar steps as a drag would; the seek bar does not seek by wheel.
        if (watched == VolBar) StepVolume(app_, VolumeWheelStep * WheelDirection(static_cast<QWheelEvent*>(event)->angleDelta()));
        return true;
    }
    // Everything that is not a mouse event, other than the wheel cases above, goes to the default
    // filter.
    if (!mouse) return QWidget::eventFilter(watched, event);
    if (const int tag = StepButtonTag(*this, watched); tag && type != QEvent::MouseMove) {
        // Any mouse button holds a skip or jump button; only the left one clicks it.
        if (press) stepButtonPressed(tag);
        else stepButtonReleased();
        // Returning false lets the button still process the press and release, so its clicked
        // signal fires as usual.
        return false;
    }
    // The seek bar's presses and moves go to its handlers and are consumed, so the slider's
    // built-in dragging never runs. Releases fall through.
    if (watched == framepos && (press || type == QEvent::MouseMove)) {
        const int x = int(mouse->position().x());
        if (press) frameposPressed(x);
        else frameposMouseMoved(x, mouse->buttons() & Qt::LeftButton);
        return true;
    }
    if (watched == VolBar && (press || type == QEvent::MouseMove)) {
        const int x = int(mouse->position().x());
        if (press) VolBarPressed(x);
        else VolBarMouseMoved(x, mouse->buttons() & Qt::LeftButton);
        return true;
    }
    if (watched == muteLabel && press) {
        muteLabelClicked();
        return true;
    }
    // Moves without the left button held fall through to the default handling.
    if (watched == FontSizeBar && (press || (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)))) {
        SetSubtitleSizeAtPixel(app_, FontSizeBar, int(mouse->position().x()));
        return true;
    }
    // A left press falls through to the button, whose click triggers subtitlesOnAction.
    if (watched == subtitlesIcon && press && mouse->button() != Qt::LeftButton) {
        ChooseSubtitleFont(app_);
        return true;
    }
    // Acting on the right-button release rather than the press; left releases fall through so the
    // icons' clicked handlers run.
    if ((watched == audioEffectsIcon || watched == videoEffectsIcon) && type == QEvent::MouseButtonRelease &&
        mouse->button() == Qt::RightButton) {
        if (watched == audioEffectsIcon) app_.audioControls->bringUp();
        else app_.videoControls->bringUp();
        return true;
    }
    if (watched == aspectButton && press && mouse->button() == Qt::RightButton) {
        fitWindowToPicture();
        return true;
    }
    // Once the hint is empty, the label is handled only by the window-moving code below.
    if (watched == programNameLabel && !programNameLabel->toolTip().isEmpty() && (press || type == QEvent::MouseButtonRelease)) {
        if (!press) programNameLabelClicked();   // while its hint is on the title does not move the window
        return true;
    }
    // A press counts as on the panel itself only when no child lies under it. For the picture area
    // that means the black bars outside the view.
    const bool onPanelItself = (watched == titlePanel || watched == MediaPanel || watched == controlPanel) &&
                               !static_cast<QWidget*>(watched)->childAt(mouse->position().toPoint());
    const bool movesWindow = onPanelItself || watched == statusLabel || watched == programNameLabel;
    if (press && movesWindow) {
        if (watched == controlPanel) controlBackgroundClicked();
        if (watched == MediaPanel) setFocus();   // the black bars are the picture's: the keys come back to it
        // Mapping into window coordinates lets edgesAt use the same frame as mousePressEvent. For
        // example, a press at (0, 10) on the title panel becomes (1, 11), because that panel sits
        // at (1, 1).
        const QPoint at = static_cast<QWidget*>(watched)->mapTo(this, mouse->position().toPoint());
        const Qt::Edges edges = edgesAt(at, size());
        // A resize wins over everything else. Otherwise a right press on the picture's bars opens
        // the main menu, and any other press may start a move.
        if (edges && windowHandle() && mouse->button() == Qt::LeftButton) {
            windowHandle()->startSystemResize(edges);
        } else if (watched == MediaPanel && mouse->button() == Qt::RightButton) {
            app_.state.PopupOpen = false;   // the black bars belong to the picture
            mainMenu->popup(mouse->globalPosition().toPoint());
        } else {
            drag_.pressed(mouse->button(), mouse->globalPosition().toPoint());
        }
        // Presses on these backgrounds are always consumed.
        return true;
    }
    // A move on the same surfaces becomes a window move once drag_ accepts it.
    if (movesWindow && type == QEvent::MouseMove && drag_.moved(mouse->buttons(), mouse->globalPosition().toPoint())) {
        moveWindowByMouse();
        return true;
    }
    // Any mouse event not caught above gets the default handling.
    return QWidget::eventFilter(watched, event);
}
