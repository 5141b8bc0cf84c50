#pragma once
// The player window: title panel, picture area and control panel.

#include <QWidget>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QSlider;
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

    // Timers.
    void Timer1Timer();   // the 10 ms playback tick
    void Timer2Timer();   // the hand-off receiver, once a second

    // Playing.
    void PlayFile(const QString& f);
    void RePlay();
    void FormResize();
    void NewFile1Click();
    void DropFileTargetDrop(const QStringList& files);
    void SpeedButton5Click();
    void mpStop();
    void mpMouseDown(Qt::MouseButton button, int x, int y);
    void mpMouseDoubleClick();
    // Shows or covers the control panels.
    void ToggleLayout();
    void LoadSubtitleFile1Click(const QString& droppedFile);

    // Notices and dialogs.
    void Flash(const QString& s);
    bool MsgDlg(const QString& q, const QString& t);

    // Window buttons.
    void SpeedButton1Click();
    void SpeedButton10Click();

    // Title panel.
    Panel* Panel1;
    QLabel* Label3;
    QLabel* Label5;
    QToolButton* SpeedButton12;   // lock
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
    QSlider* framepos;            // hundredths of a second
    QSlider* VolBar;              // 0-400
    QLabel* Label1;               // elapsed
    QLabel* Label16;              // hundredths of the elapsed second
    QLabel* Label4;               // duration
    QLabel* Label2;               // remaining

    QTimer* Timer1;
    QTimer* Timer2;
    QTimer* SubTimer;

    QMenu* PopupMenu1;
    QAction* NewFile1;
    QAction* PlaylistEditor1;
    QAction* ShowProgressBaronFullscreen;
    QAction* Repeat1;
    QAction* ShutDownWindows;
    QAction* LoadSubtitleFile1;
    QAction* RemoveSubtitleFile;
    QAction* Daily;
    QAction* Weekly;
    QAction* Monthly;
    QAction* Never;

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
    void setLockGlyph(bool locked);

    Moravelle& app_;
    bool shown_ = false;
};
