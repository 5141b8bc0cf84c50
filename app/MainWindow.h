#pragma once
// The player window: title panel, picture area and control panel.

#include "app/WindowFrame.h"

#include <QWidget>

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QSlider;
class QSystemTrayIcon;
class QTimer;
class TickPacer;
class QToolButton;
class AssociationPanel;
class Panel;
class ShadowLabel;
struct Moravelle;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(Moravelle& app);
    ~MainWindow() override;

    // Start and end of the run.
    void initialise();
    void restoreState();
    void finishRun();
    void SaveConfig();
    void unregisterHotKeys();

    // Keyboard.
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void hotKeyPressed(int id);

    // Timers.
    void onTick();   // the 10 ms playback tick
    void onHandOffTick();   // the hand-off receiver, once a second

    // Playing.
    void PlayFile(const QString& f);
    void RePlay();
    void showOpenFileDialog();
    void filesDropped(const QStringList& files);
    void playButtonClicked();
    void stopButtonClicked();
    void previousButtonClicked();
    void nextButtonClicked();
    void playlistButtonClicked();
    void mediaEnded();
    void playerPressed(Qt::MouseButton button, int x, int y);
    void playerDoubleClicked();
    void attachSubtitleFile(const QString& droppedFile);
    void subtitleWindowPressed(Qt::MouseButton button, QPoint global);

    // Transport.
    void stepButtonClicked(int tag);   // the four skip and jump buttons, by their step 1-4
    void stepButtonPressed(int tag);
    void stepButtonReleased();
    void JumpEditEnter();
    void pauseButtonClicked();
    void frameposPressed(int x);
    void frameposMouseMoved(int x, bool leftHeld);
    void VolBarPressed(int x);
    void VolBarMouseMoved(int x, bool leftHeld);
    void muteLabelClicked();
    void outputDeviceButtonClicked();   // output device picker
    void audioEffectsIconClicked();         // audio effects on/off
    void videoEffectsIconClicked();         // video effects on/off

    // Picture geometry and aspect.
    void layoutPicture(bool fromWindow = false);
    void chooseAspectMode(int mode);
    void aspectButtonClicked();
    void fitWindowToPicture();
    void setStartupAspect();
    void pinAspectToFile();
    void unpinAspectFromFile();
    void WheelOverPicture(const QPoint& globalPosition, int delta, Qt::KeyboardModifiers modifiers);

    // Window frame.
    void closeButtonClicked();
    void minimiseButtonClicked();
    void fullScreenButtonClicked();    // full screen / normal
    void lockButtonClicked();
    void ToggleLayout();
    // The layout change shared by the toggle and the hover: the picture covers the panels or not.
    void CoverPanels(bool cover);
    void programNameLabelClicked();
    void controlBackgroundClicked();
    void storeWindowPositions();
    void resetToStoredPositions();
    void resetToDesktop();
    void mainMenuAboutToShow();
    void SetLockGlyphs();
    void ShowTrayIcon();

    // Notices and dialogs.
    void Flash(const QString& s);
    bool MsgDlg(const QString& q, const QString& t);

    // Title panel.
    Panel* titlePanel;
    QLabel* programNameLabel;
    QLabel* statusLabel;
    QToolButton* lockButton;
    QToolButton* aspectButton;
    QToolButton* resetPositionsButton;          // reset to stored positions
    QToolButton* minimiseButton;
    QToolButton* fullScreenButton;
    QToolButton* closeButton;
    // Picture area.
    Panel* MediaPanel;
    QWidget* playerView;                  // the player's picture
    Panel* progressStripPanel;
    Panel* progressFillPanel;                // its bar
    Panel* remainingTimePanel;                // remaining-time overlay
    ShadowLabel* TimeLeftLabel;   // yellow on a black shadow, over the picture
    AssociationPanel* associationPanel;       // file types, over the picture
    // Control panel.
    Panel* controlPanel;
    QToolButton* playButton;
    QToolButton* pauseButton;
    QToolButton* stopButton;
    QToolButton* previousButton;
    QToolButton* nextButton;
    QToolButton* playlistButton;
    QToolButton* skipBackButton;
    QToolButton* skipForwardButton;
    QToolButton* jumpBackButton;
    QToolButton* jumpForwardButton;
    QLineEdit* JumpEdit;          // amount editor of a held button
    QSlider* framepos;            // hundredths of a second
    QToolButton* audioEffectsIcon;         // speaker: audio effects
    QToolButton* videoEffectsIcon;         // film: video effects
    QLabel* muteLabel;               // mute mark
    QSlider* VolBar;              // 0-400
    QToolButton* outputDeviceButton;
    QToolButton* subtitlesIcon;
    QSlider* FontSizeBar;         // subtitle size, 0-2600
    QLabel* FontSizeLabel;
    QLabel* elapsedLabel;
    QLabel* hundredthsLabel;              // hundredths of the elapsed second
    QLabel* durationLabel;
    QLabel* remainingTimeLabel;

    QTimer* tickTimer;
    TickPacer* tickPacer;   // ten ticks at a time while nothing can change
    QTimer* handOffTimer;
    QTimer* subtitleTimer;
    QSystemTrayIcon* TrayIcon = nullptr;

    QMenu* mainMenu;
    QAction* openFileAction;
    QAction* playlistEditorAction;
    QAction* resetToDesktopAction;
    QList<QAction*> aspectActions;  // by mode, 0-5
    QAction* SetasDefault;
    QAction* pinAspectAction;
    QAction* unpinAspectAction;
    QAction* ShowProgressBaronFullscreen;
    QAction* repeatAction;
    QAction* resumeOpenedFilesAction;   // a file opened from outside goes on where it was left
    QAction* playThroughListAction;     // the editor's list plays on after a file of it ends
    QAction* UpDownArrows;
    QAction* takeSnapshotAction;
    QAction* OpenImageAfter;
    QAction* SnapshotAtFilmSize;   // snapshots at the film's own size
    QAction* skipRangesAutomaticallyAction;   // else a Skip button offers each skip range
    QAction* storeWindowPositionsAction;
    QAction* resetToStoredPositionsAction;
    QAction* fileAssociationsAction;
    QAction* ShutDownWindows;
    QAction* ShutDownMinutes;
    QAction* changeUserNameAction;
    QAction* subtitlesOnAction;
    QAction* attachSubtitleFileAction;
    QAction* removeSubtitleFileAction;
    QAction* searchSubtitlesOnlineAction;
    QAction* subtitleFontAction;
    QAction* SubtitlesUpHigh;
    QAction* subtitleWindowModeAction;
    QAction* applyWordReplaceAction;
    QAction* editWordReplaceAction;
    QAction* topLeft;
    QAction* topRight;
    QAction* BotLeft;
    QAction* BotRight;
    QAction* Outline;
    QAction* audioControlsAction;
    QAction* nightModeAction;   // loud passages evened out against quiet ones
    QAction* videoControlsAction;
    QAction* createChapterEntryAction;
    QAction* checkForUpdatesAction;
    QAction* Daily;
    QAction* Weekly;
    QAction* Monthly;
    QAction* Never;
    QAction* installDisplayFiltersAction;
    QAction* aboutAction;
    QAction* keysAction;   // the window listing every key and mouse action

signals:
    // The window has closed and saved; the program ends.
    void closed();
    // A playback tick has run; what follows playback from outside the tick looks now.
    void ticked();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTitlePanel();
    void buildPictureArea();
    void buildControlPanel();
    void buildPopupMenu();
    void layoutPanels();
    void moveWindowByMouse();
    // The keys go back where they were in this window, as a notice shows.
    void keepKeys();

    Moravelle& app_;
    bool shown_ = false;
    MoveOnDrag drag_;   // a press that may become a window move
};
