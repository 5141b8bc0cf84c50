#include "app/FullScreen.h"

#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "platform/Panel.h"

bool IsFullScreen(const QWidget& window) { return window.isFullScreen() || window.isMaximized(); }

void LeaveFullScreen(Moravelle& app)
{
    MainWindow& form = *app.mainWindow;
    form.showNormal();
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
    form.showFullScreen();
    if (app.state.PanelsLocked) form.lockButtonClicked();
}

void TogglePictureFullScreen(Moravelle& app)
{
    MainWindow& form = *app.mainWindow;
    if (IsFullScreen(form) || form.isMinimized()) {
        LeaveFullScreen(app);
        return;
    }
    form.showFullScreen();
    if (form.MediaPanel->Tag != 1) {
        form.ToggleLayout();   // covers and unlocks
    } else if (app.state.PanelsLocked) {
        app.state.PanelsLocked = false;
        form.SetLockGlyphs();
    }
}
