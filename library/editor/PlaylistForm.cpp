#include "library/editor/PlaylistForm.h"
#include "app/Moravelle.h"
#include "platform/Widgets.h"

#include <QAction>
#include <QListWidget>
#include <QToolButton>

namespace {
QAction* option(QWidget* owner, const QString& name, const QString& caption, bool checked)
{
    auto action = new QAction(caption, owner);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}
} // namespace

TPlaylistForm::TPlaylistForm(Moravelle& app) : QWidget(nullptr, Qt::Window), app_(app)
{
    setObjectName("PlaylistForm");
    setWindowTitle("Playlist Editor");
    setGeometry(0, 0, 764, 348);
    CatBox = new QListWidget(this);
    CatBox->setObjectName("CatBox");
    CatBox->setGeometry(4, 30, 180, 258);
    Label2 = makeLabel(this, "Label2", QString(), {4, 4, 690, 20}, 12, true);
    Panel4 = new QWidget(this);
    Panel4->setObjectName("Panel4");
    Panel4->setGeometry(0, 293, 764, 55);
    framepos = makeSlider(Panel4, "framepos", Qt::Horizontal, 0, 0, 0, {4, 4, 692, 18});
    Label1 = makeLabel(Panel4, "Label1", "00:00:00", {4, 28, 60, 20});
    Label16 = makeLabel(Panel4, "Label16", ".00", {64, 28, 30, 20});
    Label4 = makeLabel(Panel4, "Label4", "00:00:00", {560, 28, 60, 20});
    Label3 = makeLabel(Panel4, "Label3", "00:00:00", {630, 28, 60, 20});
    VolBar = makeSlider(Panel4, "VolBar", Qt::Horizontal, 0, 400, 400, {420, 28, 65, 18});
    Label6 = makeLabel(Panel4, "Label6", QString(), {400, 28, 14, 16}, 11, true);
    Label6->setStyleSheet("color: red");
    SpeedButton12 = new QToolButton(Panel4);
    SpeedButton12->setObjectName("SpeedButton12");
    SpeedButton12->setToolTip("Lock/Unlock the control panels");
    SpeedButton12->setGeometry(300, 28, 20, 20);
    SpeedButton13 = new QToolButton(Panel4);
    SpeedButton13->setObjectName("SpeedButton13");
    SpeedButton13->setGeometry(324, 28, 20, 20);
    Image55 = new QToolButton(Panel4);
    Image55->setObjectName("Image55");
    Image55->setGeometry(376, 28, 20, 20);
    SaveToHistory = option(this, "SaveToHistory", "Save to History", true);
    ShowFileTypes = option(this, "ShowFileTypes", "Show File Types", true);
    OnlyNewFiles = option(this, "OnlyNewFiles", "Only Show New Files in History", true);
    IgnoreJump = option(this, "IgnoreJump", "Ignore Jump", false);
    resetElapsed = option(this, "resetElapsed", "Reset Elapsed to Zero after File Viewed", true);
    elapsed = option(this, "elapsed", "Preserve Maximum Elapsed Time", true);
    ClosePlaylist = option(this, "ClosePlaylist", "Close Playlist on Full Screen", true);
}

void TPlaylistForm::CatBoxClick() {}
