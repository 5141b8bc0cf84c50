#pragma once
// The playlist editor: categories, the file list and a second set of transport controls.

#include <QWidget>

class QAction;
class QLabel;
class QListWidget;
class QSlider;
class QToolButton;
struct Moravelle;

class TPlaylistForm : public QWidget {
    Q_OBJECT
public:
    explicit TPlaylistForm(Moravelle& app);

    // Refills the file list for the selected category.
    void CatBoxClick();

    QListWidget* CatBox;
    QWidget* Panel4;       // transport row
    QSlider* framepos;     // hundredths of a second
    QLabel* Label1;        // elapsed
    QLabel* Label16;       // hundredths of the elapsed second
    QLabel* Label4;        // duration
    QLabel* Label3;        // remaining
    QLabel* Label2;        // status line
    QSlider* VolBar;       // 0-400, mirrors the main window's
    QLabel* Label6;        // mute mark
    QToolButton* SpeedButton12;   // lock: the main window's layout toggle
    QToolButton* SpeedButton13;   // aspect
    QToolButton* Image55;         // speaker: audio effects
    // Options of the editor's menu.
    QAction* SaveToHistory;
    QAction* ShowFileTypes;
    QAction* OnlyNewFiles;
    QAction* IgnoreJump;
    QAction* resetElapsed;
    QAction* elapsed;
    QAction* ClosePlaylist;

private:
    Moravelle& app_;
};
