#include "app/FullScreen.h"

#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "platform/DesktopWindows.h"
#include "platform/Panel.h"

#include <QScreen>

namespace {

// Without a window manager nobody answers the full-screen state (Qt soon reads the window as
// normal again): the window covers its screen itself and goes back to its place itself, as mpv
// does there; the place it left says that it covers the screen.
QRect placeBeforeCovering;

void coverScreen(QWidget& form)
{
    const QRect place = form.geometry();
    form.showFullScreen();
    if (windowManagerRunning() || !form.screen()) return;
    placeBeforeCovering = place;
    form.setGeometry(form.screen()->geometry());
}

void uncoverScreen(QWidget& form)
{
    form.showNormal();
    if (placeBeforeCovering.isValid()) form.setGeometry(placeBeforeCovering);
    placeBeforeCovering = QRect();
}

} // namespace

bool IsFullScreen(const QWidget& window)
{
    return window.isFullScreen() || window.isMaximized() || placeBeforeCovering.isValid();
}

void LeaveFullScreen(Moravelle& app)
{
    MainWindow& form = *app.mainWindow;
    uncoverScreen(form);
    if (form.MediaPanel->Tag == 1) form.ToggleLayout();   // uncovers and locks
    else if (!app.state.PanelsLocked) form.lockButtonClicked();
    form.layoutPicture();
}

void ToggleFullScreen(Moravelle& app)
{
    MainWindow& form = *app.mainWindow;
    if (IsFullScreen(form)) {
        LeaveFullScreen(app);
        return;
    }
    coverScreen(form);
    if (app.state.PanelsLocked) form.lockButtonClicked();
}

void TogglePictureFullScreen(Moravelle& app)
{
    MainWindow& form = *app.mainWindow;
    if (IsFullScreen(form) || form.isMinimized()) {
        LeaveFullScreen(app);
        return;
    }
    coverScreen(form);
    if (form.MediaPanel->Tag != 1) {
        form.ToggleLayout();   // covers and unlocks
    } else if (app.state.PanelsLocked) {
        app.state.PanelsLocked = false;
        form.SetLockGlyphs();
    }
}
