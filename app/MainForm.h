#pragma once
// The player window: title panel, picture area and control panel.

#include <QWidget>

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QSlider;
class QSystemTrayIcon;
class QTimer;
class QToolButton;
class Panel;
struct Moravelle;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(Moravelle& app);
    ~TForm1() override;

    // Start and end of the run.
    void FormCreate();
    void FormShow();
    void FormClose();
    void SaveConfig();

    // Timers.
    void Timer1Timer();   // the 10 ms playback tick
    void Timer2Timer();   // the hand-off receiver, once a second

    // Playing.
    void PlayFile(const QString& f);
    void RePlay();
    void NewFile1Click();
    void DropFileTargetDrop(const QStringList& files);
    void SpeedButton5Click();    // Play
    void SpeedButton11Click();   // Stop
    void SpeedButton8Click();    // Previous
    void SpeedButton9Click();    // Next
    void SpeedButton14Click();   // Playlist
    void mpStop();
    void mpMouseDown(Qt::MouseButton button, int x, int y);
    void mpMouseDoubleClick();
    void LoadSubtitleFile1Click(const QString& droppedFile);

    // Transport.
    void SkipClick(int tag);   // the four skip and jump buttons, by their Tag 1-4
    void SpeedButton6MouseDown(int tag);
    void SpeedButton6MouseUp();
    void JumpEditEnter();
    void SpeedButton7Click();   // Pause
    void frameposMouseDown(int x);
    void frameposMouseMove(int x, bool leftHeld);
    void VolBarMouseDown(int x);
    void VolBarMouseMove(int x, bool leftHeld);
    void Label6Click();          // mute
    void SpeedButton15Click();   // output device picker
    void Image55Click();         // audio effects on/off

    // Picture geometry and aspect.
    void FormResize(bool fromWindow = false);
    void FreeFittoWindow1Click(int mode);
    void SpeedButton13Click();
    void SpeedButton13RightClick();
    void SetasDefaultClick();
    void StoreAspectRatioforthisFile1Click();
    void ClearAspectRatioforthisFile1Click();
    void WheelOverPicture(const QPoint& globalPosition, int delta, Qt::KeyboardModifiers modifiers);

    // Window frame.
    void SpeedButton1Click();    // close
    void SpeedButton10Click();   // minimise
    void SpeedButton3Click();    // full screen / normal
    void SpeedButton12Click();   // lock
    void ToggleLayout();
    // The layout change shared by the toggle and the hover: the picture covers the panels or not.
    void CoverPanels(bool cover);
    void Label3Click();
    void Image4Click();
    void StoreWindowPositions1Click();
    void ResettoStoredPositions1Click();
    void ResettoDesktop1Click();
    void PopupMenu1Popup();
    void SetLockGlyphs();
    void ShowTrayIcon();

    // Notices and dialogs.
    void Flash(const QString& s);
    bool MsgDlg(const QString& q, const QString& t);

    // Title panel.
    Panel* Panel1;
    QLabel* Label3;
    QLabel* Label5;
    QToolButton* SpeedButton12;   // lock
    QToolButton* SpeedButton13;   // aspect
    QToolButton* Image3;          // reset to stored positions
    QToolButton* SpeedButton10;   // minimise
    QToolButton* SpeedButton3;    // full screen
    QToolButton* SpeedButton1;    // close
    // Picture area.
    Panel* MediaPanel;
    QWidget* mp;                  // the player's picture
    Panel* Panel5;                // progress strip
    Panel* Panel7;                // its bar
    Panel* Panel4;                // remaining-time overlay
    QLabel* TimeLeftLabel;
    // Control panel.
    Panel* Panel3;
    QToolButton* SpeedButton5;    // play
    QToolButton* SpeedButton7;    // pause
    QToolButton* SpeedButton11;   // stop
    QToolButton* SpeedButton8;    // previous
    QToolButton* SpeedButton9;    // next
    QToolButton* SpeedButton14;   // playlist
    QToolButton* SpeedButton4;    // skip back
    QToolButton* SpeedButton6;    // skip forward
    QToolButton* SpeedButton16;   // jump back
    QToolButton* SpeedButton17;   // jump forward
    QLineEdit* JumpEdit;          // amount editor of a held button
    QSlider* framepos;            // hundredths of a second
    QToolButton* Image55;         // speaker: audio effects
    QLabel* Label6;               // mute mark
    QSlider* VolBar;              // 0-400
    QToolButton* SpeedButton15;   // output device
    QToolButton* Image34;         // subtitles on/off
    QSlider* FontSizeBar;         // subtitle size, 0-2600
    QLabel* FontSizeLabel;
    QLabel* Label1;               // elapsed
    QLabel* Label16;              // hundredths of the elapsed second
    QLabel* Label4;               // duration
    QLabel* Label2;               // remaining

    QTimer* Timer1;
    QTimer* Timer2;
    QTimer* SubTimer;
    QSystemTrayIcon* TrayIcon = nullptr;

    QMenu* PopupMenu1;
    QAction* NewFile1;
    QAction* PlaylistEditor1;
    QAction* ResettoDesktop1;
    QList<QAction*> AspectItems;  // by mode, 0-5
    QAction* SetasDefault;
    QAction* StoreAspectRatioforthisFile1;
    QAction* ClearAspectRatioforthisFile1;
    QAction* ShowProgressBaronFullscreen;
    QAction* Repeat1;
    QAction* UpDownArrows;
    QAction* TakeSnapshot1;
    QAction* OpenImageAfter;
    QAction* StoreWindowPositions1;
    QAction* ResettoStoredPositions1;
    QAction* SetManageFileAssociations1;
    QAction* ShutDownWindows;
    QAction* ShutDownIn1;
    QAction* ChangeUsername1;
    QAction* Subtitles1;
    QAction* LoadSubtitleFile1;
    QAction* RemoveSubtitleFile;
    QAction* SearchOnline1;
    QAction* Font1;
    QAction* SubtitlesUpHigh;
    QAction* SubtitleWindow;
    QAction* ApplyWordReplace1;
    QAction* EditWordReplace1;
    QAction* topLeft;
    QAction* topRight;
    QAction* BotLeft;
    QAction* BotRight;
    QAction* Outline;
    QAction* AudioControls1;
    QAction* VideoControls1;
    QAction* CreateChapterEntry1;
    QAction* CheckForUpdates1;
    QAction* Daily;
    QAction* Weekly;
    QAction* Monthly;
    QAction* Never;
    QAction* InstallDisplayFilters1;
    QAction* About1;

signals:
    // The window has closed and saved; the program ends.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTitlePanel();
    void buildPictureArea();
    void buildControlPanel();
    void buildPopupMenu();
    void layoutPanels();
    void moveWindowByMouse();

    Moravelle& app_;
    bool shown_ = false;
};
