#include "app/MainForm.h"

#include "app/HandOff.h"
#include "app/Moravelle.h"
#include "app/flash/FlashForm.h"
#include "app/message/MessageForm.h"
#include "library/editor/PlaylistForm.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "platform/Panel.h"
#include "platform/ShadowLabel.h"
#include "platform/Widgets.h"
#include "playback/PlayRequest.h"
#include "playback/PlaybackTick.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {

QToolButton* makeButton(QWidget* parent, const QString& name, const QIcon& icon, const QString& hint)
{
    auto button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The padlock (panels locked) or the key (panels unlocked) of the lock button.
QIcon lockPicture(bool locked)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(230, 200, 80), 2));
    if (locked) {
        painter.drawArc(QRectF(4, 1, 8, 10), 0, 180 * 16);
        painter.fillRect(QRectF(3, 7, 10, 8), QColor(230, 200, 80));
    } else {
        painter.drawEllipse(QRectF(1.5, 4.5, 6, 6));
        painter.drawLine(QPointF(7.5, 7.5), QPointF(14.5, 7.5));
        painter.drawLine(QPointF(12.5, 7.5), QPointF(12.5, 11));
    }
    return QIcon(picture);
}

QAction* addCheckItem(QMenu* menu, const QString& name, const QString& caption, bool checked)
{
    auto action = menu->addAction(caption);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

} // namespace

TForm1::TForm1(Moravelle& app) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), app_(app)
{
    setObjectName("Form1");
    setWindowTitle("Moravelle");
    setMinimumSize(300, 200);
    setGeometry(400, 260, 714, 408);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    QFont tahoma("Tahoma");
    tahoma.setPixelSize(11);
    setFont(tahoma);

    buildTitlePanel();
    buildPictureArea();
    buildControlPanel();
    buildPopupMenu();

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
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

    MediaPlayer& player = app_.mp();
    connect(&player, &MediaPlayer::OnStop, this, &TForm1::mpStop);
    connect(&player, &MediaPlayer::OnMouseDown, this, &TForm1::mpMouseDown);
    connect(&player, &MediaPlayer::OnMouseDoubleClick, this, &TForm1::mpMouseDoubleClick);

    FormCreate();
}

TForm1::~TForm1()
{
    // The picture belongs to the player, which outlives the windows.
    if (mp) mp->setParent(nullptr);
}

void TForm1::buildTitlePanel()
{
    Panel1 = new Panel(this, "Panel1");
    Panel1->setGeometry(1, 1, 712, 22);
    Panel1->setGradient(QColor(70, 70, 78), QColor(25, 25, 30));
    Label3 = makeLabel(Panel1, "Label3", "Moravelle", {6, 3, 70, 16}, 12, true);
    Label3->setStyleSheet("color: rgb(230, 200, 80)");
    Label3->setToolTip("Please do not press this button.");
    Label5 = makeLabel(Panel1, "Label5", "If it doesn't exist, you have to create it.", {84, 3, 500, 16}, 12, true);
    Label5->setStyleSheet("color: white");
    const QStyle* look = style();
    SpeedButton12 = makeButton(Panel1, "SpeedButton12", lockPicture(true), "Lock/Unlock the control panels");
    SpeedButton10 = makeButton(Panel1, "SpeedButton10", look->standardIcon(QStyle::SP_TitleBarMinButton), QString());
    SpeedButton3 = makeButton(Panel1, "SpeedButton3", look->standardIcon(QStyle::SP_TitleBarMaxButton),
                              "Fullscreen/Normal\r\n\r\nShortcut: ESC");
    SpeedButton1 = makeButton(Panel1, "SpeedButton1", look->standardIcon(QStyle::SP_TitleBarCloseButton), QString());
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(SpeedButton10, &QToolButton::clicked, this, &TForm1::SpeedButton10Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TForm1::mpMouseDoubleClick);
    for (QWidget* mover : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label5)})
        mover->installEventFilter(this);
}

void TForm1::buildPictureArea()
{
    MediaPanel = new Panel(this, "MediaPanel");
    MediaPanel->setGeometry(1, 25, 712, 335);
    MediaPanel->setColor(Qt::black);
    mp = app_.mp().view();
    mp->setParent(MediaPanel);
    mp->setObjectName("mp");
    mp->setGeometry(MediaPanel->rect());
    mp->setAcceptDrops(true);
    mp->installEventFilter(this);
    Panel5 = new Panel(MediaPanel, "Panel5");
    Panel5->setColor(QColor(20, 20, 20));
    Panel5->hide();
    Panel7 = new Panel(Panel5, "Panel7");
    Panel7->setColor(QColor(40, 90, 220));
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
    SpeedButton5 = makeButton(Panel3, "SpeedButton5", style()->standardIcon(QStyle::SP_MediaPlay), "Play");
    SpeedButton5->setGeometry(4, 2, 24, 22);
    connect(SpeedButton5, &QToolButton::clicked, this, &TForm1::SpeedButton5Click);
    framepos = makeSlider(Panel3, "framepos", Qt::Horizontal, 0, 0, 0, {32, 4, 520, 18});
    framepos->setFocusPolicy(Qt::NoFocus);
    VolBar = makeSlider(Panel3, "VolBar", Qt::Horizontal, 0, 400, 400, {600, 4, 100, 18});
    VolBar->setFocusPolicy(Qt::NoFocus);
    Label1 = makeLabel(Panel3, "Label1", "00:00:00", {32, 25, 52, 16});
    Label16 = makeLabel(Panel3, "Label16", ".00", {84, 25, 24, 16});
    Label4 = makeLabel(Panel3, "Label4", "00:00:00", {440, 25, 52, 16});
    Label2 = makeLabel(Panel3, "Label2", "00:00:00", {500, 25, 52, 16});
    Panel3->installEventFilter(this);
}

void TForm1::buildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    NewFile1 = PopupMenu1->addAction("Open File", QKeySequence("Ctrl+O"), this, &TForm1::NewFile1Click);
    NewFile1->setObjectName("NewFile1");
    PlaylistEditor1 = PopupMenu1->addAction("Playlist Editor", QKeySequence("Ctrl+P"));
    PlaylistEditor1->setObjectName("PlaylistEditor1");
    QMenu* actions = PopupMenu1->addMenu("Actions");
    ShowProgressBaronFullscreen =
        addCheckItem(actions, "ShowProgressBaronFullscreen", "Show Progress Bar when Toolbars Hidden", true);
    actions->addSeparator();
    Repeat1 = addCheckItem(actions, "Repeat1", "Repeat", false);
    actions->addSeparator();
    ShutDownWindows = addCheckItem(actions, "ShutDownWindows", "Shut Down Windows", false);
    LoadSubtitleFile1 = PopupMenu1->addAction("Load/Attach Subtitle File");
    LoadSubtitleFile1->setObjectName("LoadSubtitleFile1");
    RemoveSubtitleFile = PopupMenu1->addAction("Remove Subtitle File");
    RemoveSubtitleFile->setObjectName("RemoveSubtitleFile");
    RemoveSubtitleFile->setVisible(false);
    PopupMenu1->addSeparator();
    QMenu* update = PopupMenu1->addMenu("Update Moravelle");
    QMenu* autoCheck = update->addMenu("Auto Check");
    auto schedule = new QActionGroup(this);
    Daily = addCheckItem(autoCheck, "Daily", "Daily", false);
    Weekly = addCheckItem(autoCheck, "Weekly", "Weekly", true);
    Monthly = addCheckItem(autoCheck, "Monthly", "Monthly", false);
    Never = addCheckItem(autoCheck, "Never", "Never", false);
    for (QAction* item : {Daily, Weekly, Monthly, Never}) schedule->addAction(item);
    addActions(PopupMenu1->actions());   // so the shortcuts work without the menu open
}

void TForm1::setLockGlyph(bool locked) { SpeedButton12->setIcon(lockPicture(locked)); }

void TForm1::FormCreate()
{
    PlayerState& state = app_.state;
    state.DataFolder = app_.services.dataFolder;
    state.ProgramFolder = app_.services.programFolder;
    state.LibraryList.clear();
    state.QueuedList.clear();
    state.SkipList.clear();
    app_.mp().setScreen_Video_Renderer_Deinterlace_UseDefault(true);
    state.MonthNames = {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    state.SubtitleList.clear();
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TForm1::FormShow()
{
    PlayerState& state = app_.state;
    Timer1->stop();
    TPlaylistForm& editor = *app_.PlaylistForm;
    editor.CatBox->clear();
    for (const char* name : {"History", "Queued", "My First Playlist"})
        editor.CatBox->addItem(FieldSeparator + QString(name) + FieldSeparator + "0" + FieldSeparator + "0" +
                               FieldSeparator);
    state.LastUpdateCheckDay = DayNumberOf(app_.services.clock->now().date());
    Label5->setText("No media loaded..");
    if (editor.CatBox->currentRow() < 0) editor.CatBox->setCurrentRow(0);
    editor.CatBoxClick();
    if (!app_.services.arguments.isEmpty()) state.PendingFile = app_.services.arguments.first();
    FormResize();
    Timer1->start();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
    emit closed();
}

void TForm1::FormClose()
{
    if (isMaximized()) mpMouseDoubleClick();
    if (isMaximized()) showNormal();
    Timer1->stop();
    app_.mp().Stop();
}

void TForm1::Timer1Timer() { RunPlaybackTick(app_); }

void TForm1::Timer2Timer() { ReceiveHandOff(app_); }

void TForm1::PlayFile(const QString& f) { ::PlayFile(app_, f); }

void TForm1::RePlay()
{
    if (app_.state.FileLoaded) app_.mp().Screen_Update();
}

void TForm1::FormResize()
{
    // The panels stretch with the window; the picture fills its area.
    const int w = width() - 2;
    Panel1->setGeometry(1, 1, w, 22);
    Label5->setFixedWidth(qMax(0, w - 84 - 4 * 24 - 8));
    const int right = w - 4;
    SpeedButton1->setGeometry(right - 20, 1, 20, 20);
    SpeedButton3->setGeometry(right - 42, 1, 20, 20);
    SpeedButton10->setGeometry(right - 64, 1, 20, 20);
    SpeedButton12->setGeometry(right - 86, 1, 20, 20);
    const int mediaHeight = height() - MediaPanel->y() - (MediaPanel->Tag == 1 ? 1 : 48);
    MediaPanel->setGeometry(1, MediaPanel->y(), w, qMax(0, mediaHeight));
    Panel3->setGeometry(1, height() - 46, w, 45);
    VolBar->move(w - 110, 4);
    framepos->setFixedWidth(qMax(40, w - 32 - 130));
    Label4->move(framepos->geometry().right() - 110, 25);
    Label2->move(framepos->geometry().right() - 52, 25);
    mp->setGeometry(MediaPanel->rect());
    Panel5->setGeometry(0, MediaPanel->height() - 3, MediaPanel->width(), 3);
    Panel7->setFixedHeight(3);
    MediaPanel->raise();
    if (MediaPanel->Tag == 0) {
        Panel1->raise();
        Panel3->raise();
    }
}

void TForm1::resizeEvent(QResizeEvent*) { FormResize(); }

void TForm1::NewFile1Click()
{
    const PlayerState& state = app_.state;
    const QString chosen =
        app_.dialogs().openFile(OpenDialogFilter(state.VideoExtensions, state.AudioExtensions), QString());
    if (!chosen.isEmpty()) app_.state.PendingFile = chosen;
}

void TForm1::DropFileTargetDrop(const QStringList& files) { DropFiles(app_, files); }

void TForm1::LoadSubtitleFile1Click(const QString&) {}

void TForm1::SpeedButton5Click() { PlayOrResume(app_); }

void TForm1::mpStop() { EndOfMedia(app_); }

void TForm1::mpMouseDown(Qt::MouseButton button, int x, int y)
{
    app_.state.PopupOpen = false;
    if (button == Qt::LeftButton && windowHandle()) windowHandle()->startSystemMove();
    if (button == Qt::RightButton) PopupMenu1->popup(mp->mapToGlobal(QPoint(x, y)));
}

void TForm1::mpMouseDoubleClick()
{
    if (windowState() & Qt::WindowMaximized)
        showNormal();
    else
        showMaximized();
    ToggleLayout();
}

void TForm1::ToggleLayout()
{
    PlayerState& state = app_.state;
    MediaPanel->hide();
    if (MediaPanel->Tag == 1) {
        Panel1->hide();
        Panel3->hide();
        MediaPanel->setGeometry(MediaPanel->x(), 25, MediaPanel->width(), MediaPanel->height() - 71);
        MediaPanel->Tag = 0;
        state.PanelsLocked = true;
    } else {
        MediaPanel->setGeometry(MediaPanel->x(), MediaPanel->y() - 24, MediaPanel->width(), MediaPanel->height() + 71);
        MediaPanel->Tag = 1;
        state.PanelsLocked = false;
        state.PanelsHoverShown = false;
    }
    setLockGlyph(state.PanelsLocked);
    FormResize();
}

void TForm1::Flash(const QString& s)
{
    setFocus();
    TFlashForm& notice = *app_.FlashForm;
    notice.FlashLabel->setText(s);
    const int noticeWidth = qMin(notice.FlashLabel->sizeHint().width() + 20, width() - 40);
    const QRect frame = geometry();
    notice.showAt(QRect(frame.left() + frame.width() - noticeWidth - 30, frame.top() + MediaPanel->y() + 30,
                        noticeWidth, notice.height()));
    setFocus();
    app_.state.NoticeAge = 0;
}

bool TForm1::MsgDlg(const QString& q, const QString& t)
{
    TMessageForm& dialog = *app_.MessageForm;
    dialog.prepare(q, t);
    app_.dialogs().exec(dialog);
    return dialog.Answer == 1;
}

void TForm1::SpeedButton1Click() { close(); }

void TForm1::SpeedButton10Click() { showMinimized(); }

void TForm1::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && windowHandle()) windowHandle()->startSystemMove();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mp) {
        if (event->type() == QEvent::DragEnter) {
            auto drag = static_cast<QDragEnterEvent*>(event);
            if (drag->mimeData()->hasUrls()) drag->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto drop = static_cast<QDropEvent*>(event);
            QStringList files;
            for (const QUrl& url : drop->mimeData()->urls())
                if (url.isLocalFile()) files << url.toLocalFile();
            // A move would let the source delete the dropped file.
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            DropFileTargetDrop(files);
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton && windowHandle()) windowHandle()->startSystemMove();
    }
    return QWidget::eventFilter(watched, event);
}
