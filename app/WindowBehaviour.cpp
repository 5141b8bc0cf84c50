/*
 * Tick helpers that keep the main window's strip, panels, pointer and picture in step with the
 * shared PlayerState. Each helper returns early when nothing needs to change, so it can run on
 * every tick and calls layoutPicture only on a real change. The pointer helper counts idle ticks
 * in the state between calls and uses the application's override cursor as its only record of
 * whether the pointer is hidden.
 */
#include "app/WindowBehaviour.h"

#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "app/WindowFrame.h"
#include "platform/Panel.h"
#include "platform/Pointer.h"

#include <QAction>
#include <QApplication>

namespace {
// The idle count stops growing at 400. The pointer hides once the count passes 300.
constexpr int IdleTicksMax = 400;
constexpr int IdleTicksToHide = 300;
} // namespace

void UpdateProgressStrip(Moravelle& app)
{
    MainWindow& form = *app.mainWindow;
    // The strip is wanted only when MediaPanel's Tag is 1 and the fullscreen progress option is
    // checked.
    const bool wanted = form.MediaPanel->Tag == 1 && form.ShowProgressBaronFullscreen->isChecked();
    // Layout runs only when the strip's visibility actually flips.
    if (wanted == form.progressStripPanel->isVisible()) return;
    form.progressStripPanel->setVisible(wanted);
    form.layoutPicture();
}

void SlidePanelsByHover(Moravelle& app)
{
    PlayerState& state = app.state;
    if (state.PanelsLocked) return;
    MainWindow& form = *app.mainWindow;
    const bool nearEdge = NearPanelEdge(QPoint(state.CursorX, state.CursorY), form.size());
    // Near an edge, the panels change only if they are not already shown by hover. Away from an
    // edge, they change only while MediaPanel's Tag is not 1.
    const bool change = nearEdge ? !state.PanelsHoverShown : form.MediaPanel->Tag != 1;
    if (!change) return;
    form.CoverPanels(!nearEdge);
    state.PanelsHoverShown = nearEdge;
    form.layoutPicture();
}

void HideIdlePointer(Moravelle& app)
{
    PlayerState& state = app.state;
    // Any override cursor counts as a hidden pointer, so restoring it shows the pointer again.
    const bool pointerHidden = QApplication::overrideCursor() != nullptr;
    if (!state.FileLoaded) {
        if (pointerHidden) QApplication::restoreOverrideCursor();
        return;
    }
    // Any pointer movement restarts the idle count and shows the pointer.
    if (state.CursorX != state.LastCursorX || state.CursorY != state.LastCursorY) {
        state.LastCursorX = quint16(state.CursorX);
        state.LastCursorY = quint16(state.CursorY);
        state.IdleTicks = 0;
        if (pointerHidden) QApplication::restoreOverrideCursor();
        return;
    }
    const QRect player = app.mainWindow->playerView->geometry();
    // The comparisons are strict, so the picture's outermost pixels count as outside: with left 0
    // and width 640, only x from 1 to 639 is over the picture.
    const bool overPicture = player.left() < state.CursorX && state.CursorX < player.left() + player.width() &&
                             player.top() < state.CursorY && state.CursorY < player.top() + player.height();
    // While a popup is open or the pointer is off the picture, the idle count neither grows nor
    // restarts.
    if (state.PopupOpen || !overPicture) return;
    if (state.IdleTicks < IdleTicksMax) ++state.IdleTicks;
    // The pointer is hidden only while the main window is active, and only once the count passes
    // 300.
    if (app.mainWindow->isActiveWindow() && !pointerHidden && state.IdleTicks > IdleTicksToHide)
        QApplication::setOverrideCursor(Qt::BlankCursor);
}

void ShowPictureAfterResize(Moravelle& app)
{
    MainWindow& form = *app.mainWindow;
    // This acts only while the player view is hidden and no left button is held anywhere, so the
    // picture comes back only once a held button is let go.
    if (!form.playerView->isHidden() || app.services.pointer->leftButtonHeldAnywhere()) return;
    form.layoutPicture();
    form.RePlay();
    form.playerView->show();
}

void ShowHiddenPanels(Moravelle& app)
{
    MainWindow& form = *app.mainWindow;
    if (form.MediaPanel->isHidden()) form.MediaPanel->show();
    // The control panel is shown together with the title panel.
    if (form.titlePanel->isHidden()) {
        form.titlePanel->show();
        form.controlPanel->show();
    }
}
