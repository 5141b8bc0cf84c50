#include "app/WindowsView.h"

#include "app/MainWindow.h"
#include "app/Moravelle.h"

void WindowsView::flash(const QString& text) { app_.mainWindow->Flash(text); }

bool WindowsView::ask(const QString& title, const QString& text) { return app_.mainWindow->MsgDlg(title, text); }

// ----- the tick, the transport and the window behaviour -----

// ----- opening a file, recording it, the effects -----

// ----- subtitles, snapshots, the shutdown timer, the update check -----
