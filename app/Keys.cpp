#include "app/Keys.h"

#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "platform/Utilities.h"
#include "desktop/Snapshot.h"
#include "app/PlaylistEditor.h"
#include "platform/HotKeys.h"
#include "platform/MediaPlayer.h"
#include "platform/Panel.h"
#include "platform/ShadowLabel.h"
#include "playback/ChapterMarks.h"
#include "playback/Transport.h"

#include <QAction>
#include <QHash>
#include <QLabel>

namespace {

// The step buttons' amounts by their tag: 1 skip back, 2 skip forward, 3 jump back, 4 jump forward.
constexpr int SkipBack = 1, SkipForward = 2, JumpBack = 3, JumpForward = 4;
constexpr int VolumeStep = 10;
constexpr int OverlayMargin = 12;

void upOrDown(Moravelle& app, bool up)
{
    if (app.mainWindow->UpDownArrows->isChecked()) StepVolume(app, up ? VolumeStep : -VolumeStep);
    else SkipBy(app, up ? JumpForward : JumpBack);
}

void announceRemaining(Moravelle& app)
{
    MediaPlayer& player = app.player();
    app.mainWindow->Flash("Remaining: " + SecsToTime((player.duration() - player.position()) / 1000));
}

} // namespace

QList<int> HotKeyList()
{
    return {Qt::Key_Space, Qt::Key_Left, Qt::Key_Right, Qt::Key_Escape, Qt::Key_Up,
            Qt::Key_Down,  Qt::Key_Print, Qt::Key_Return, Qt::Key_F1};
}

QString HotKeyName(int key)
{
    static const QHash<int, QString> names = {{Qt::Key_Space, "Space"}, {Qt::Key_Left, "Left"}, {Qt::Key_Right, "Right"},
                                              {Qt::Key_Escape, "Esc"},  {Qt::Key_Up, "Up"},     {Qt::Key_Down, "Down"},
                                              {Qt::Key_Print, "PrtScn"}, {Qt::Key_Return, "Enter"}, {Qt::Key_F1, "F1"}};
    return "Alt+" + names.value(key);
}

void GrabHotKeys(Moravelle& app, MainWindow& form)
{
    HotKeys* hotKeys = app.services.hotKeys;
    if (!hotKeys) return;
    const QList<int> missing = hotKeys->grab(HotKeyList());
    if (missing.isEmpty()) return;
    // A menu item names no hot key that does not work.
    QAction* snapshot = form.takeSnapshotAction;
    if (missing.contains(Qt::Key_Print)) snapshot->setText(snapshot->text().remove(HotKeyName(Qt::Key_Print)).trimmed());
    QStringList names;
    for (int key : missing) names << HotKeyName(key);
    app.state.WaitingNotice = "Hot keys held by another program: " + names.join(", ");
}

bool HandleKey(Moravelle& app, int key, Qt::KeyboardModifiers modifiers)
{
    MainWindow& form = *app.mainWindow;
    if (modifiers & Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_O: form.openFileAction->trigger(); return true;
        case Qt::Key_P: form.playlistEditorAction->trigger(); return true;
        case Qt::Key_F: app.playlistEditor->showFindPanel(); return true;
        // The command itself: the menu item is disabled when the menu last opened with nothing loaded.
        case Qt::Key_C: CreateChapterEntry(app, ChapterMark::Named); return true;
        default: return false;
        }
    }
    switch (key) {
    case Qt::Key_R:
        if (app.state.FileLoaded) form.aspectButtonClicked();
        return true;
    case Qt::Key_Left: SkipBy(app, SkipBack); return true;
    case Qt::Key_Right: SkipBy(app, SkipForward); return true;
    case Qt::Key_Up: upOrDown(app, true); return true;
    case Qt::Key_Down: upOrDown(app, false); return true;
    case Qt::Key_Space:
        if (app.state.FileLoaded) TogglePause(app);
        return true;
    case Qt::Key_Escape: form.playerDoubleClicked(); return true;
    case Qt::Key_F9: form.audioControlsAction->trigger(); return true;
    case Qt::Key_F10: form.videoControlsAction->trigger(); return true;
    case Qt::Key_F11: StepVolume(app, -VolumeStep); return true;
    case Qt::Key_F12: StepVolume(app, VolumeStep); return true;
    case Qt::Key_T: form.ToggleLayout(); return true;
    case Qt::Key_F1: announceRemaining(app); return true;
    default: return false;
    }
}

void HandleHotKey(Moravelle& app, int id)
{
    MainWindow& form = *app.mainWindow;
    switch (id) {
    case 1: form.pauseButtonClicked(); break;
    case 2: form.stepButtonClicked(SkipBack); break;
    case 3: form.stepButtonClicked(SkipForward); break;
    case 4: form.playerDoubleClicked(); break;
    case 5: upOrDown(app, true); break;
    case 6: upOrDown(app, false); break;
    case 7: Snapshot(app); break;
    case 8: form.playerDoubleClicked(); break;
    case 9: ToggleRemainingTimeOverlay(app); break;
    default: break;
    }
}

void ToggleRemainingTimeOverlay(Moravelle& app)
{
    MainWindow& form = *app.mainWindow;
    form.TimeLeftLabel->setText(form.remainingTimeLabel->text());
    PlaceRemainingTimeOverlay(app);
    form.remainingTimePanel->setVisible(!form.remainingTimePanel->isVisible());
    form.remainingTimePanel->raise();
}

void PlaceRemainingTimeOverlay(Moravelle& app)
{
    MainWindow& form = *app.mainWindow;
    const QSize size = form.TimeLeftLabel->sizeHint();
    form.TimeLeftLabel->resize(size);
    // Anchored to the picture area's right and bottom edges.
    form.remainingTimePanel->setGeometry(form.MediaPanel->width() - size.width() - OverlayMargin,
                                         form.MediaPanel->height() - size.height() - OverlayMargin, size.width(), size.height());
}
